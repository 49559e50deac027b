#pragma once

#include "uResult.h"
#include "uShortCut.h"
#include "uSqlite.h"

#include <QString>
#include <exception>
#include <functional>

// Why another catalogue (a backup, an export, another stick's) is not read.
enum class TOtherCatalogueProblem {
    NotAFile,      // nothing there, or a folder, a link, a pipe or a device
    Unfinished,    // its journal lies beside it: a change to it is under way or was cut short
    NotSqlite,     // it is no SQLite database
    Damaged,       // the engine finds it damaged
    NotACatalogue, // a database without the catalogue's two tables and their columns
    TooLarge,      // more categories or shortcuts than a catalogue holds
    FileTooLarge,  // a file larger than any catalogue VELMO writes
    TooMuchToAdd,  // more bytes than one merge adds, or enough to make the open catalogue
                   // too large to back up
    OpenCatalogue, // it is the catalogue VELMO has open
    Unreadable,    // its drive failed to read it
};

struct TOtherCatalogueRefusal {
    TOtherCatalogueProblem Problem = TOtherCatalogueProblem::NotAFile;
    QString FilePath;
    // What is missing for NotACatalogue ("t_scg", "t_sc.FICON"; empty when its tables are there
    // but unreadable), the journal's path for Unfinished, the engine's own words otherwise.
    QString Detail;

    bool operator==(const TOtherCatalogueRefusal&) const = default;
};

// What a merge of another catalogue did: rows added, rows already there (a category of the
// same name, a shortcut to the same stored path), rows left out as unreadable.
struct TMergeSummary {
    int CategoriesAdded = 0;
    int CategoriesPresent = 0;
    int CategoriesUnreadable = 0;
    int ShortCutsAdded = 0;
    int ShortCutsPresent = 0;
    int ShortCutsUnreadable = 0;

    bool operator==(const TMergeSummary&) const = default;
};

// Raised while the other catalogue is read, for a failure of its file.
class EOtherCatalogueRefused : public std::exception {
public:
    explicit EOtherCatalogueRefused(TOtherCatalogueRefusal reason)
        : m_reason(std::move(reason))
    {
    }
    const TOtherCatalogueRefusal& Reason() const { return m_reason; }
    const char* what() const noexcept override { return "EOtherCatalogueRefused"; }

private:
    TOtherCatalogueRefusal m_reason;
};

// Another catalogue, read as untrusted input like any stick: opened read-only and as a file
// nobody changes (the engine writes nothing beside it, no journal, no lock), checked for the
// catalogue's tables and columns, and read a row at a time within bounds, so that no file can
// exhaust memory or hold the window; a file larger than any catalogue is not opened at all. A
// row that breaks a bound or holds a value of the wrong type is unreadable and left out; the
// rest is read.
class TOtherCatalogue {
public:
    static constexpr int MostCategories = 1000;
    static constexpr int MostShortCuts = 20000;
    static constexpr qsizetype LongestText = 4096;       // characters: a path, a name, parameters
    static constexpr int MostPictureBytes = 1024 * 1024; // a 256 x 256 PNG fits many times
    // The largest catalogue file merged, and the most bytes one merge adds to the open
    // catalogue: the engine reads the whole file while the window waits, and the merge holds
    // what it adds in memory before writing it.
    static constexpr qint64 LargestFileBytes = 64LL * 1024 * 1024;

    static TResult<TOtherCatalogue, TOtherCatalogueRefusal> Open(const QString& filePath);

    // Each readable row in the catalogue's order: categories by position, shortcuts by path.
    // Returns how many rows were unreadable. A failure of the file raises
    // EOtherCatalogueRefused.
    int ReadCategories(const std::function<void(const TQShortCutGroup&)>& each);
    int ReadShortCuts(const std::function<void(const TQShortCut&)>& each);

private:
    explicit TOtherCatalogue(QString filePath);
    TOtherCatalogueRefusal Refusal(TOtherCatalogueProblem problem,
                                   const QString& detail = {}) const;
    TOtherCatalogueRefusal RefusalOf(const ESqliteError& error) const;
    void Check(); // raises ESqliteError or EOtherCatalogueRefused
    // The rows' numbers, at most `most` of them.
    QList<qint64> RowsOf(const char* sql, int most);
    // Reads one row through `parse`; false when the row is unreadable.
    bool ReadRow(const char* sql, qint64 rowNumber,
                 const std::function<bool(const TSqliteStatement&)>& parse);

    QString m_filePath;
    TSqliteDatabase m_database;
};
