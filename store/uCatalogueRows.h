#pragma once

#include "uCatalogueFailure.h"
#include "uDataModule.h"
#include "uResult.h"
#include "uShortCut.h"
#include "uSqlite.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The catalogue's tables and the statements that read and change their rows. They run on the
// connection they are given, inside whatever transaction its holder keeps.

inline constexpr const char* CreateShortCutTable =
    "CREATE TABLE IF NOT EXISTS t_sc (ShortCutGroupName TEXT, SCTEXT TEXT,"
    " FileName TEXT NOT NULL PRIMARY KEY, Parameters TEXT, FICON BLOB)";

inline constexpr const char* CreateCategoryTable =
    "CREATE TABLE IF NOT EXISTS t_scg (groupindex INTEGER,"
    " groupname TEXT NOT NULL PRIMARY KEY, imageindex INTEGER)";

// VELMO's own table beside the two older copies know: one row for each start, or for older
// starts of a program folded into one count dated at the last of them.
inline constexpr const char* CreateStartTableSql =
    "CREATE TABLE IF NOT EXISTS t_starts (FileName TEXT NOT NULL, StartedAt INTEGER NOT NULL,"
    " Starts INTEGER NOT NULL)";
inline constexpr const char* CreateStartIndexSql =
    "CREATE INDEX IF NOT EXISTS t_starts_by_program ON t_starts (FileName, StartedAt)";

// The categories' table: all the first window reads.
inline constexpr const char* CategoryTable = "t_scg";
inline constexpr const char* SelectTableExists =
    "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1";

// A category's shortcuts are read far more often than they are written.
inline constexpr const char* CreateShortCutGroupIndex =
    "CREATE INDEX IF NOT EXISTS t_sc_by_group ON t_sc (ShortCutGroupName, FileName)";

// Every value below is a bound parameter: no stored text ever becomes part of a statement.
// "=" compares with the BINARY collation: exact bytes, letter case counting.
inline constexpr const char* SelectShortCutExists = "SELECT 1 FROM t_sc WHERE FileName = ?1";
inline constexpr const char* InsertShortCut =
    "INSERT INTO t_sc (ShortCutGroupName, SCTEXT, FileName,"
    " Parameters, FICON) VALUES (?1, ?2, ?3, ?4, ?5)";
inline constexpr const char* SelectShortCuts =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " WHERE ShortCutGroupName = ?1 ORDER BY FileName, rowid LIMIT ?2 OFFSET ?3";
inline constexpr const char* SelectAllShortCuts =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " ORDER BY FileName";
// The categories (kind 0) with their positions, and the shortcuts (kind 1), their columns side by
// side: kind, position, category, imageindex, rowid. Only the categories are sorted here: the
// rows are put together in memory (uShortCutTree).
inline constexpr const char* SelectShortCutTree =
    "SELECT 0, row_number() OVER (ORDER BY groupindex, groupname), groupname, imageindex, rowid"
    " FROM t_scg UNION ALL SELECT 1, NULL, ShortCutGroupName, NULL, rowid FROM t_sc";
// The shortcuts of the rows ?1 names, a JSON list of rowids.
inline constexpr const char* SelectShortCutsOfRows =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " WHERE rowid IN (SELECT value FROM json_each(?1)) ORDER BY FileName";
inline constexpr const char* SelectShortCutGroups =
    "SELECT groupname, imageindex, rowid FROM t_scg ORDER BY groupindex, groupname";
inline constexpr const char* SelectShortCutGroupExists = "SELECT 1 FROM t_scg WHERE groupname = ?1";
// Reading the last position and inserting after it in one statement leaves nothing half done.
inline constexpr const char* InsertShortCutGroup =
    "INSERT INTO t_scg (groupindex, groupname, imageindex)"
    " SELECT coalesce(max(groupindex), 0) + 1, ?1, ?2 FROM t_scg";

inline constexpr const char* InsertStart =
    "INSERT INTO t_starts (FileName, StartedAt, Starts) VALUES (?1, ?2, 1)";
// A program's rows after its newest ?2 ones: the older starts, that fold into one.
inline constexpr const char* OlderStarts =
    "SELECT rowid, StartedAt, Starts FROM t_starts WHERE FileName = ?1"
    " ORDER BY StartedAt DESC, rowid DESC LIMIT -1 OFFSET ?2";
inline constexpr const char* DeleteStartRow = "DELETE FROM t_starts WHERE rowid = ?1";
inline constexpr const char* InsertFoldedStarts =
    "INSERT INTO t_starts (FileName, StartedAt, Starts) VALUES (?1, ?2, ?3)";
inline constexpr const char* SelectStarts = "SELECT FileName, StartedAt, Starts FROM t_starts";
inline constexpr const char* SelectStartedShortCuts =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " WHERE FileName IN (SELECT FileName FROM t_starts) ORDER BY FileName";
inline constexpr const char* DeleteStartsOf = "DELETE FROM t_starts WHERE FileName = ?1";
inline constexpr const char* DeleteAllStarts = "DELETE FROM t_starts";
inline constexpr const char* MoveStarts = "UPDATE t_starts SET FileName = ?2 WHERE FileName = ?1";

// A read or change of one row, in two forms: for a record read from the catalogue, by the row
// it came from (its stored key may be NULL or not text, which no QString gives back); otherwise
// by its key. Either way the row is ?1.
struct TKeyedChange {
    const char* ByRow;
    const char* ByKey;
};
inline constexpr TKeyedChange SelectStoredPicture{"SELECT FICON FROM t_sc WHERE rowid = ?1",
                                                  "SELECT FICON FROM t_sc WHERE FileName = ?1"};
inline constexpr TKeyedChange DeleteShortCutRow{"DELETE FROM t_sc WHERE rowid = ?1",
                                                "DELETE FROM t_sc WHERE FileName = ?1"};
inline constexpr TKeyedChange UpdateShortCutRow{
    "UPDATE t_sc SET ShortCutGroupName = ?2, SCTEXT = ?3, Parameters = ?4 WHERE rowid = ?1",
    "UPDATE t_sc SET ShortCutGroupName = ?2, SCTEXT = ?3, Parameters = ?4 WHERE FileName = ?1"};
inline constexpr TKeyedChange UpdateShortCutFileName{
    "UPDATE t_sc SET FileName = ?2 WHERE rowid = ?1",
    "UPDATE t_sc SET FileName = ?2 WHERE FileName = ?1"};
inline constexpr TKeyedChange UpdateShortCutGroupIndex{
    "UPDATE t_scg SET groupindex = ?2 WHERE rowid = ?1",
    "UPDATE t_scg SET groupindex = ?2 WHERE groupname = ?1"};
inline constexpr TKeyedChange DeleteShortCutGroupRow{"DELETE FROM t_scg WHERE rowid = ?1",
                                                     "DELETE FROM t_scg WHERE groupname = ?1"};

// Whether the statement, its key bound to ?1, gives a row.
bool HasRow(TSqliteDatabase& database, const char* sql, const QString& key);

// Every key names one row or, when the row is gone, none. Runs inside a transaction, so a
// change that touched other than one row is undone with the rest of it.
template <typename Key, typename... Values>
void ChangeOneRow(TSqliteDatabase& database, const char* sql, const Key& key,
                  const Values&... values)
{
    TSqliteStatement change(database.Handle(), sql);
    change.BindAll(key, values...).Run();
    if (database.Changes() != 1)
        throw ECatalogueFailure(TCatalogueFailure(TCatalogueProblem::NotOneRow));
}

template <typename... Values>
void ChangeKeyedRow(TSqliteDatabase& database, const TKeyedChange& change,
                    const std::optional<qint64>& storedRow, const QString& key,
                    const Values&... values)
{
    if (storedRow)
        ChangeOneRow(database, change.ByRow, *storedRow, values...);
    else
        ChangeOneRow(database, change.ByKey, key, values...);
}

// A change to any number of rows, the values bound to ?1, ?2 ...
template <typename... Values>
void RunWith(TSqliteDatabase& database, const char* sql, const Values&... values)
{
    TSqliteStatement(database.Handle(), sql).BindAll(values...).Run();
}

// The bytes a record's picture is stored as: PNG, which keeps its transparency; none for a
// record without a picture.
TResult<QByteArray, TCatalogueFailure> PictureBytes(const TQShortCut& shortCut);
// A shortcut from a row of the columns ShortCutGroupName, SCTEXT, FileName, Parameters, FICON,
// rowid; and every row of such a query.
TQShortCut ReadShortCut(const TSqliteStatement& row, Tdm::TPictures pictures);
QList<TQShortCut> ReadShortCuts(TSqliteStatement& query, Tdm::TPictures pictures);
// A program's starts beyond its newest ones become one row: their count, dated at the last
// of them.
void FoldOlderStarts(TSqliteDatabase& database, const QString& fileName);
