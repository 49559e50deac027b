#pragma once

#include <QString>

struct sqlite3;

// Whether the catalogue's place can be trusted with VELMO's writes. A stick can hold a data
// folder or a catalogue that is a link to a folder or file of the computer; writing there would
// change the computer's files, so such a place is not used at all.
enum class TCataloguePlace {
    Usable,
    DataFolderIsLink,    // data/ is a symbolic link
    CatalogueIsLink,     // the catalogue file is a symbolic link
    CatalogueIsNotAFile, // the catalogue is a folder, a pipe or a device
    ForeignDatabase,     // a database of another program: tables, none of them VELMO's, or
                         // statements of its own to run (HoldsCodeOfItsOwn)
};

// Checks data/ in the program's folder and the catalogue file in it (either may be missing).
TCataloguePlace CheckCataloguePlace(const QString& programFolder, const QString& dataFolderName,
                                    const QString& catalogueName);

// The engine keeps the catalogue's journal by this name beside it while it writes, and finds
// it there after a pulled stick to undo a half-done change. A link, pipe or device by that name
// was never written by the engine and would send its reads and writes elsewhere or stall
// them: it is removed (the name only, never what a link names). A regular file stays.
void RemoveStrayJournal(const QString& catalogueFilePath);

// Whether the database holds what would run statements of its own as VELMO reads or writes it:
// a trigger, a view, a virtual table, an index on an expression or with a condition. A catalogue
// VELMO made holds none. Raises ESqliteError when its schema cannot be read.
bool HoldsCodeOfItsOwn(sqlite3* database);

// Checks an open database before VELMO makes its tables in it.
TCataloguePlace CheckCatalogueTables(sqlite3* database);
