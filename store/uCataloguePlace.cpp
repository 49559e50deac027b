#include "uCataloguePlace.h"

#include "uPath.h"
#include "uSqlite.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tables VELMO makes; a catalogue that holds either is VELMO's, whatever else it holds.
const char* const SelectOwnAndOtherTables =
    "SELECT count(*), coalesce(sum(name IN ('t_sc', 't_scg')), 0) FROM sqlite_master"
    " WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

// What runs statements of the file's own when VELMO reads or writes it: triggers, views,
// virtual tables, and indexes on expressions or with a condition. VELMO makes none of them.
const char* const SelectObjectsRunningCode =
    "SELECT count(*) FROM sqlite_schema AS o WHERE o.type IN ('trigger', 'view')"
    " OR (o.type = 'table' AND o.rootpage = 0)"
    " OR (o.type = 'index' AND (EXISTS (SELECT 1 FROM pragma_index_xinfo(o.name) WHERE cid = -2)"
    " OR EXISTS (SELECT 1 FROM pragma_index_list(o.tbl_name) AS i"
    " WHERE i.name = o.name AND i.partial)))";

enum class TEntry { Missing, Link, Folder, File, Other };

TEntry EntryAt(const QString& path)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return TEntry::Missing;
    if (S_ISLNK(info.st_mode))
        return TEntry::Link;
    if (S_ISDIR(info.st_mode))
        return TEntry::Folder;
    return S_ISREG(info.st_mode) ? TEntry::File : TEntry::Other;
}

} // namespace

TCataloguePlace CheckCataloguePlace(const QString& programFolder, const QString& dataFolderName,
                                    const QString& catalogueName)
{
    const TPath dataFolder = TPath(programFolder) / dataFolderName;
    // A file, pipe or device by that name is told where data/ is made (CannotCreateFolder).
    const TEntry data = EntryAt(dataFolder.Text());
    if (data == TEntry::Link)
        return TCataloguePlace::DataFolderIsLink;
    if (data != TEntry::Folder)
        return TCataloguePlace::Usable;
    switch (EntryAt((dataFolder / catalogueName).Text())) {
    case TEntry::Missing:
    case TEntry::File:
        return TCataloguePlace::Usable;
    case TEntry::Link:
        return TCataloguePlace::CatalogueIsLink;
    case TEntry::Folder:
    case TEntry::Other:
        return TCataloguePlace::CatalogueIsNotAFile;
    }
    return TCataloguePlace::Usable;
}

void RemoveStrayJournal(const QString& catalogueFilePath)
{
    const QString journal = catalogueFilePath + "-journal";
    const TEntry entry = EntryAt(journal);
    if (entry == TEntry::Link || entry == TEntry::Other)
        unlink(QFile::encodeName(journal).constData());
}

bool HoldsCodeOfItsOwn(sqlite3* database)
{
    TSqliteStatement objects(database, SelectObjectsRunningCode);
    return objects.Step() && objects.Integer(0) > 0;
}

TCataloguePlace CheckCatalogueTables(sqlite3* database)
{
    TSqliteStatement tables(database, SelectOwnAndOtherTables);
    tables.Step();
    const bool hasTables = tables.Integer(0) > 0;
    const bool hasOwnTables = tables.Integer(1) > 0;
    return (hasTables && !hasOwnTables) || HoldsCodeOfItsOwn(database)
               ? TCataloguePlace::ForeignDatabase
               : TCataloguePlace::Usable;
}
