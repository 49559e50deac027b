#include "uDataModule.h"

#include "uBackupFolder.h"
#include "uCatalogueIdentity.h"
#include "uEnvironment.h"
#include "uError.h"
#include "uFileKind.h"
#include "uFrecency.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uProgramIcon.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace {

// Rollback journal and full sync: a stick pulled mid-write must leave a sound catalogue.
const char* const OpenPragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";

const char* const CreateShortCutTable =
    "CREATE TABLE IF NOT EXISTS t_sc (ShortCutGroupName TEXT, SCTEXT TEXT,"
    " FileName TEXT NOT NULL PRIMARY KEY, Parameters TEXT, FICON BLOB)";

const char* const CreateCategoryTable = "CREATE TABLE IF NOT EXISTS t_scg (groupindex INTEGER,"
                                        " groupname TEXT NOT NULL PRIMARY KEY, imageindex INTEGER)";

// VELMO's own table beside the two older copies know: one row for each start, or for older
// starts of a program folded into one count dated at the last of them.
const char* const CreateStartTableSql =
    "CREATE TABLE IF NOT EXISTS t_starts (FileName TEXT NOT NULL, StartedAt INTEGER NOT NULL,"
    " Starts INTEGER NOT NULL)";
const char* const CreateStartIndexSql =
    "CREATE INDEX IF NOT EXISTS t_starts_by_program ON t_starts (FileName, StartedAt)";

// The categories' table: all the first window reads.
const char* const CategoryTable = "t_scg";
const char* const SelectTableExists =
    "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1";

// A category's shortcuts are read far more often than they are written.
const char* const CreateShortCutGroupIndex =
    "CREATE INDEX IF NOT EXISTS t_sc_by_group ON t_sc (ShortCutGroupName, FileName)";

// Every value below is a bound parameter: no stored text ever becomes part of a statement.
// "=" compares with the BINARY collation: exact bytes, letter case counting.
const char* const SelectShortCutExists = "SELECT 1 FROM t_sc WHERE FileName = ?1";
const char* const InsertShortCut = "INSERT INTO t_sc (ShortCutGroupName, SCTEXT, FileName,"
                                   " Parameters, FICON) VALUES (?1, ?2, ?3, ?4, ?5)";
const char* const SelectShortCuts =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " WHERE ShortCutGroupName = ?1 ORDER BY FileName, rowid LIMIT ?2 OFFSET ?3";
const char* const SelectAllShortCuts =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " ORDER BY FileName";
// The categories (kind 0) with their positions, and the shortcuts (kind 1), their columns side by
// side: kind, position, category, imageindex, rowid. Only the categories are sorted here: the
// rows are put together in memory (uShortCutTree).
const char* const SelectShortCutTree =
    "SELECT 0, row_number() OVER (ORDER BY groupindex, groupname), groupname, imageindex, rowid"
    " FROM t_scg UNION ALL SELECT 1, NULL, ShortCutGroupName, NULL, rowid FROM t_sc";
// The shortcuts of the rows ?1 names, a JSON list of rowids.
const char* const SelectShortCutsOfRows =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " WHERE rowid IN (SELECT value FROM json_each(?1)) ORDER BY FileName";
const char* const SelectShortCutGroups =
    "SELECT groupname, imageindex, rowid FROM t_scg ORDER BY groupindex, groupname";
const char* const SelectShortCutGroupExists = "SELECT 1 FROM t_scg WHERE groupname = ?1";
// Reading the last position and inserting after it in one statement leaves nothing half done.
const char* const InsertShortCutGroup =
    "INSERT INTO t_scg (groupindex, groupname, imageindex)"
    " SELECT coalesce(max(groupindex), 0) + 1, ?1, ?2 FROM t_scg";

const char* const InsertStart =
    "INSERT INTO t_starts (FileName, StartedAt, Starts) VALUES (?1, ?2, 1)";
// A program's rows after its newest ?2 ones: the older starts, that fold into one.
const char* const OlderStarts = "SELECT rowid, StartedAt, Starts FROM t_starts WHERE FileName = ?1"
                                " ORDER BY StartedAt DESC, rowid DESC LIMIT -1 OFFSET ?2";
const char* const DeleteStartRow = "DELETE FROM t_starts WHERE rowid = ?1";
const char* const InsertFoldedStarts =
    "INSERT INTO t_starts (FileName, StartedAt, Starts) VALUES (?1, ?2, ?3)";
const char* const SelectStarts = "SELECT FileName, StartedAt, Starts FROM t_starts";
const char* const SelectStartedShortCuts =
    "SELECT ShortCutGroupName, SCTEXT, FileName, Parameters, FICON, rowid FROM t_sc"
    " WHERE FileName IN (SELECT FileName FROM t_starts) ORDER BY FileName";
const char* const DeleteStartsOf = "DELETE FROM t_starts WHERE FileName = ?1";
const char* const DeleteAllStarts = "DELETE FROM t_starts";
const char* const MoveStarts = "UPDATE t_starts SET FileName = ?2 WHERE FileName = ?1";

// The newest starts of a program kept apart; the older ones fold into one count.
constexpr qint64 KeptStartsApart = 8;

// A read or change of one row, in two forms: for a record read from the catalogue, by the row
// it came from (its stored key may be NULL or not text, which no QString gives back); otherwise
// by its key. Either way the row is ?1.
struct TKeyedChange {
    const char* ByRow;
    const char* ByKey;
};
const TKeyedChange SelectStoredPicture{"SELECT FICON FROM t_sc WHERE rowid = ?1",
                                       "SELECT FICON FROM t_sc WHERE FileName = ?1"};
const TKeyedChange DeleteShortCutRow{"DELETE FROM t_sc WHERE rowid = ?1",
                                     "DELETE FROM t_sc WHERE FileName = ?1"};
const TKeyedChange UpdateShortCutRow{
    "UPDATE t_sc SET ShortCutGroupName = ?2, SCTEXT = ?3, Parameters = ?4 WHERE rowid = ?1",
    "UPDATE t_sc SET ShortCutGroupName = ?2, SCTEXT = ?3, Parameters = ?4 WHERE FileName = ?1"};
const TKeyedChange UpdateShortCutFileName{"UPDATE t_sc SET FileName = ?2 WHERE rowid = ?1",
                                          "UPDATE t_sc SET FileName = ?2 WHERE FileName = ?1"};
const TKeyedChange UpdateShortCutGroupIndex{
    "UPDATE t_scg SET groupindex = ?2 WHERE rowid = ?1",
    "UPDATE t_scg SET groupindex = ?2 WHERE groupname = ?1"};
const TKeyedChange DeleteShortCutGroupRow{"DELETE FROM t_scg WHERE rowid = ?1",
                                          "DELETE FROM t_scg WHERE groupname = ?1"};

// Whether two paths name one file, through links and steps such as "..".
bool IsSameFile(const QString& path, const QString& otherPath)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    return !file.isEmpty() && file == QFileInfo(otherPath).canonicalFilePath();
}

// A stored picture larger than this is shown as none: decoding it could exhaust memory.
constexpr int LargestPictureSide = 256;

bool HasRow(TSqliteDatabase& database, const char* sql, const QString& key)
{
    TSqliteStatement query(database.Handle(), sql);
    return query.Bind(1, key).Step();
}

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

// PNG keeps the picture's transparency; a record without a picture stores no bytes.
TResult<QByteArray, TCatalogueFailure> PictureBytes(const TQShortCut& shortCut)
{
    QByteArray bytes;
    if (shortCut.Icon.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!shortCut.Icon.save(&buffer, "PNG")) {
        TCatalogueFailure failure(TCatalogueProblem::PictureNotKept);
        failure.Subject = shortCut.FileName;
        return Failed(failure);
    }
    return bytes;
}

TQShortCut ReadShortCut(const TSqliteStatement& row, Tdm::TPictures pictures)
{
    TQShortCut shortCut;
    shortCut.GroupName = row.Text(0);
    shortCut.SCText = row.Text(1);
    shortCut.FileName = row.Text(2);
    shortCut.Parameters = row.Text(3);
    if (pictures == Tdm::TPictures::Decoded)
        shortCut.Icon = Tdm::DecodedPicture(row.Blob(4));
    else if (pictures == Tdm::TPictures::AsStored)
        shortCut.StoredPicture = row.Blob(4); // Unread: its bytes are not even fetched
    shortCut.StoredRow = row.Integer(5);
    return shortCut;
}

QList<TQShortCut> ReadShortCuts(TSqliteStatement& query, Tdm::TPictures pictures)
{
    QList<TQShortCut> shortCuts;
    while (query.Step())
        shortCuts.append(ReadShortCut(query, pictures));
    return shortCuts;
}

// A program's starts beyond its newest ones become one row: their count, dated at the last
// of them.
void FoldOlderStarts(TSqliteDatabase& database, const QString& fileName)
{
    TSqliteStatement older(database.Handle(), OlderStarts);
    older.BindAll(fileName, KeptStartsApart);
    QList<qint64> rows;
    qint64 lastStart = 0;
    qint64 starts = 0;
    while (older.Step()) {
        rows.append(older.Integer(0));
        lastStart = std::max(lastStart, older.Integer(1));
        starts = StartsAdded(starts, older.Integer(2));
    }
    if (rows.size() < 2)
        return;
    for (const qint64 row : std::as_const(rows))
        ChangeOneRow(database, DeleteStartRow, row);
    ChangeOneRow(database, InsertFoldedStarts, fileName, lastStart, starts);
}

// Runs work that adds VELMO's own tables to an older catalogue: false, with nothing added, for
// a catalogue that cannot be written to, which goes on without them.
template <typename Work> bool AddedUnlessReadOnly(Work&& work)
{
    try {
        work();
        return true;
    } catch (const ESqliteError& error) {
        if ((error.Code() & 0xff) != SQLITE_READONLY)
            throw;
        return false;
    }
}

// A change to any number of rows, the values bound to ?1, ?2 ...
template <typename... Values>
void RunWith(TSqliteDatabase& database, const char* sql, const Values&... values)
{
    TSqliteStatement(database.Handle(), sql).BindAll(values...).Run();
}

// A record of a table or an index takes, besides its values, the engine's bytes around them:
// its header, its cell's, its row number, a share of the pages left unfilled. One too long to
// keep in its page goes on in pages of its own, the last of them partly filled. (The catalogue
// is made with the engine's default page.)
constexpr qint64 RecordOverheadBytes = 32;
constexpr qint64 LongestInPageBytes = 1000;
constexpr qint64 PageBytes = 4096;

qint64 RecordBytes(qint64 values)
{
    return values + RecordOverheadBytes + (values > LongestInPageBytes ? PageBytes : 0);
}

qint64 Utf8Bytes(const QString& text)
{
    return text.toUtf8().size();
}

// A picture the catalogue can show is kept as stored; any other bytes would show nothing.
QByteArray ShownPicture(const QByteArray& stored)
{
    return Tdm::DecodedPicture(stored).isNull() ? QByteArray() : stored;
}

// What a merge adds, read whole before anything is written, so that a merge past its bounds
// leaves the catalogue as it was: the rows new to it, each picture that could not be shown left
// out. Its rows are bounded as the other catalogue is read (uOtherCatalogue); the bytes they take
// in the file (Tdm::StoredBytes) are at most what the largest file merged holds, and no more than
// leaves the catalogue small enough to be backed up (LargestBackupBytes), its bytes being what a
// copy of it weighs.
class TMergeRows {
public:
    TMergeRows(TSqliteDatabase& database, const QString& otherPath)
        : m_database(database)
        , m_otherPath(otherPath)
        , m_bytesLeft(std::min(TOtherCatalogue::LargestFileBytes,
                               LargestBackupBytes - DatabaseBytes(database.Handle())))
    {
    }

    // Raises EOtherCatalogueRefused for a failure of the other file, or as soon as what it
    // adds does not fit.
    void Read(TOtherCatalogue& other)
    {
        m_summary.CategoriesUnreadable = other.ReadCategories([&](const TQShortCutGroup& group) {
            if (!IsNew(m_categoryNames, SelectShortCutGroupExists, group.GroupName)) {
                ++m_summary.CategoriesPresent;
                return;
            }
            Take(Tdm::StoredBytes(group));
            m_categories.append(group);
        });
        m_summary.ShortCutsUnreadable = other.ReadShortCuts([&](const TQShortCut& read) {
            if (!IsNew(m_fileNames, SelectShortCutExists, read.FileName)) {
                ++m_summary.ShortCutsPresent;
                return;
            }
            TQShortCut shortCut = read;
            shortCut.StoredPicture = ShownPicture(read.StoredPicture);
            Take(Tdm::StoredBytes(shortCut));
            m_shortCuts.append(shortCut);
        });
    }

    void Add() const // inside a transaction
    {
        for (const TQShortCutGroup& group : m_categories)
            ChangeOneRow(m_database, InsertShortCutGroup, group.GroupName,
                         qint64{group.ImageIndex});
        for (const TQShortCut& shortCut : m_shortCuts)
            ChangeOneRow(m_database, InsertShortCut, shortCut.GroupName, shortCut.SCText,
                         shortCut.FileName, shortCut.Parameters, shortCut.StoredPicture);
    }

    TMergeSummary Summary() const
    {
        TMergeSummary summary = m_summary;
        summary.CategoriesAdded = static_cast<int>(m_categories.size());
        summary.ShortCutsAdded = static_cast<int>(m_shortCuts.size());
        return summary;
    }

private:
    // Whether the key is neither here nor read already: a key read twice is there the second
    // time.
    bool IsNew(QSet<QString>& keys, const char* sql, const QString& key)
    {
        if (keys.contains(key) || HasRow(m_database, sql, key))
            return false;
        keys.insert(key);
        return true;
    }

    // A row to add takes its room; one that finds none refuses the whole merge.
    void Take(qint64 bytes)
    {
        m_bytesLeft -= bytes;
        if (m_bytesLeft < 0)
            throw EOtherCatalogueRefused({TOtherCatalogueProblem::TooMuchToAdd, m_otherPath, {}});
    }

    TSqliteDatabase& m_database;
    QString m_otherPath;
    qint64 m_bytesLeft;
    QSet<QString> m_categoryNames;
    QSet<QString> m_fileNames;
    QList<TQShortCutGroup> m_categories;
    QList<TQShortCut> m_shortCuts;
    TMergeSummary m_summary;
};

} // namespace

TOutcome<TCatalogueFailure> Tdm::DataModuleCreate(TWholeFileCheck check)
{
    TOutcome<TCatalogueFailure> opened = Open(check);
    if (!opened) {
        // Leave a damaged file exactly as it is: it may still be rescued.
        m_database = TSqliteDatabase();
        m_notOpen = opened.Failure();
    }
    if (opened)
        emit Changed(TCatalogueChange::Everything);
    return opened;
}

void Tdm::Close()
{
    emit Closing();
    m_database = TSqliteDatabase();
    m_notOpen = Failure(TCatalogueProblem::ClosedForRemoval);
}

TCatalogueFailure Tdm::Failure(TCatalogueProblem problem) const
{
    return TCatalogueFailure(problem, m_location);
}

TCatalogueFailure Tdm::PlaceFailure(TCataloguePlace place) const
{
    TCatalogueFailure failure = Failure(TCatalogueProblem::PlaceRefused);
    failure.Place = place;
    return failure;
}

TOutcome<TCatalogueFailure> Tdm::Open(TWholeFileCheck check)
{
    QString programFolder;
    try {
        programFolder = ProgramFolder();
    } catch (const EProgramPathNotText&) {
        return Failed(Failure(TCatalogueProblem::NoProgramFolder));
    }
    DataDir = DataFolderOf(programFolder);
    m_location = {(TPath(DataDir) / DatabaseFileName()).Text(), DataDir, MountPointOfPath(DataDir)};
    if (const TCataloguePlace place =
            CheckCataloguePlace(programFolder, DataFolderName, DatabaseFileName());
        place != TCataloguePlace::Usable)
        return Failed(PlaceFailure(place));
    if (!QFileInfo(DataDir).isDir() && !QDir().mkdir(DataDir))
        return Failed(Failure(TCatalogueProblem::CannotCreateFolder));
    RemoveStrayJournal(m_location.FilePath);
    // A restore cut short leaves its scratch copy beside the catalogue.
    RemoveCutShortCopies(
        DataDir, QRegularExpression('^' + QRegularExpression::escape(DatabaseFileName()) + '$'));
    try {
        return OpenDatabase(check);
    } catch (const ESqliteError& error) {
        TCatalogueFailure failure = CatalogueFailureOf(error, m_location);
        if (failure.Problem == TCatalogueProblem::EngineRefused)
            failure.Problem = TCatalogueProblem::CannotOpen;
        return Failed(failure);
    }
}

TOutcome<TCatalogueFailure> Tdm::OpenDatabase(TWholeFileCheck check)
{
    // Opened by its real path, data/ checked above: the engine then refuses a catalogue that
    // became a link meanwhile.
    m_database = TSqliteDatabase(
        (TPath(QFileInfo(DataDir).canonicalFilePath()) / DatabaseFileName()).Text());
    if (const TCataloguePlace place = CheckCatalogueTables(m_database.Handle());
        place != TCataloguePlace::Usable)
        return Failed(PlaceFailure(place));
    m_database.Execute(OpenPragmas);
    const bool whole =
        check == TWholeFileCheck::AtOpen || !HasRow(m_database, SelectTableExists, CategoryTable);
    if (const QString problem =
            m_database.QuickCheckProblem(whole ? QByteArray() : QByteArray(CategoryTable));
        !problem.isEmpty())
        throw ESqliteError(problem, SQLITE_CORRUPT, 0);
    m_database.Execute(CreateShortCutTable);
    m_database.Execute(CreateCategoryTable);
    m_database.Execute(CreateShortCutGroupIndex);
    m_hasStartTable = AddedUnlessReadOnly([this] {
        m_database.Execute(CreateStartTableSql);
        m_database.Execute(CreateStartIndexSql);
    });
    static_cast<void>(AddedUnlessReadOnly([this] { GiveIdentity(m_database); }));
    return TDone{};
}

TResult<QString, TBackupFailure> Tdm::BackUp(const QString& folder, const QDateTime& now)
{
    return WriteBackup(Database().Handle(), folder, now);
}

TResult<QString, TBackupFailure> Tdm::BackUp(const TBackupFolder& folder, const QDateTime& now)
{
    return WriteBackupTo(Database().Handle(), folder, now);
}

TOutcome<TBackupFailure> Tdm::Restore(const QString& backupPath, const QString& keepReplacedAs)
{
    m_database = TSqliteDatabase();
    const TOutcome<TBackupFailure> copied =
        CopyDatabaseFile(backupPath, m_location.FilePath, TFolderLink::Refused, keepReplacedAs);
    static_cast<void>(DataModuleCreate()); // failing, it leaves why for every operation
    return copied;
}

bool Tdm::HasStartTable()
{
    Database(); // without a catalogue, says why
    return m_hasStartTable;
}

TSqliteDatabase& Tdm::Database()
{
    if (!m_database.IsOpen())
        throw ECatalogueFailure(m_notOpen);
    return m_database;
}

template <typename Work> auto Tdm::Use(Work&& work)
{
    TSqliteDatabase& database = Database();
    try {
        return work(database);
    } catch (const ESqliteError& error) {
        throw ECatalogueFailure(CatalogueFailureOf(error, m_location));
    }
}

template <typename Work> void Tdm::Change(TCatalogueChange change, Work&& work)
{
    Use([&](TSqliteDatabase& database) { database.InTransaction([&] { work(database); }); });
    emit Changed(change);
}

TOutcome<TCatalogueFailure> Tdm::CheckWholeFile()
{
    const QString problem =
        Use([](TSqliteDatabase& database) { return database.QuickCheckProblem(); });
    if (problem.isEmpty())
        return TDone{};
    m_database = TSqliteDatabase();
    m_notOpen = CatalogueFailureOf(ESqliteError(problem, SQLITE_CORRUPT, 0), m_location);
    emit Changed(TCatalogueChange::Everything);
    return Failed(m_notOpen);
}

bool Tdm::ShortCutExists(const QString& fileName)
{
    return Use([&](TSqliteDatabase& database) {
        return HasRow(database, SelectShortCutExists, fileName);
    });
}

void Tdm::AddShortCut(const TQShortCut& shortCut)
{
    Database();
    TQShortCut stored = shortCut;
    stored.LoadIcon();
    const TResult<QByteArray, TCatalogueFailure> picture = PictureBytes(stored);
    if (!picture)
        throw ECatalogueFailure(picture.Failure());
    Change(TCatalogueChange::ShortCuts, [&](TSqliteDatabase& database) {
        ChangeOneRow(database, InsertShortCut, stored.GroupName, stored.SCText, stored.FileName,
                     stored.Parameters, picture.Value());
    });
}

void Tdm::DeleteShortCut(const TQShortCut& shortCut)
{
    DeleteShortCuts({shortCut});
}

void Tdm::DeleteShortCuts(const QList<TQShortCut>& shortCuts)
{
    Change(TCatalogueChange::ShortCuts, [&](TSqliteDatabase& database) {
        for (const TQShortCut& shortCut : shortCuts) {
            ChangeKeyedRow(database, DeleteShortCutRow, shortCut.StoredRow, shortCut.FileName);
            if (m_hasStartTable)
                RunWith(database, DeleteStartsOf, shortCut.FileName);
        }
    });
}

void Tdm::UpdateShortCut(const QString& oldFileName, const TQShortCut& shortCut)
{
    TQShortCut stored;
    stored.FileName = oldFileName;
    UpdateShortCut(stored, shortCut);
}

void Tdm::UpdateShortCut(const TQShortCut& stored, const TQShortCut& changed)
{
    Change(TCatalogueChange::ShortCuts, [&](TSqliteDatabase& database) {
        ChangeKeyedRow(database, UpdateShortCutRow, stored.StoredRow, stored.FileName,
                       changed.GroupName, changed.SCText, changed.Parameters);
    });
}

void Tdm::SetShortCutFileNames(const QList<std::pair<TQShortCut, QString>>& changes)
{
    Change(TCatalogueChange::ShortCuts, [&](TSqliteDatabase& database) {
        for (const auto& [stored, fileName] : changes) {
            ChangeKeyedRow(database, UpdateShortCutFileName, stored.StoredRow, stored.FileName,
                           fileName);
            if (m_hasStartTable)
                RunWith(database, MoveStarts, stored.FileName, fileName);
        }
    });
}

QImage Tdm::DecodedPicture(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > LargestPictureSide || size.height() > LargestPictureSide)
        return {};
    return reader.read();
}

qint64 Tdm::StoredBytes(const TQShortCutGroup& group)
{
    const qint64 name = Utf8Bytes(group.GroupName);
    return RecordBytes(name + 2 * sizeof(qint64)) + RecordBytes(name); // its row, its name's index
}

qint64 Tdm::StoredBytes(const TQShortCut& shortCut)
{
    const qint64 group = Utf8Bytes(shortCut.GroupName);
    const qint64 path = Utf8Bytes(shortCut.FileName);
    // Its row, its path's index, and the index of category and path.
    return RecordBytes(group + Utf8Bytes(shortCut.SCText) + path + Utf8Bytes(shortCut.Parameters) +
                       shortCut.StoredPicture.size()) +
           RecordBytes(path) + RecordBytes(group + path);
}

QList<TQShortCut> Tdm::GetShortCuts(const QString& groupName, TPictures pictures)
{
    return GetShortCuts(groupName, 0, -1, pictures); // a negative limit is none
}

QList<TQShortCut> Tdm::GetShortCuts(const QString& groupName, int first, int count,
                                    TPictures pictures)
{
    return Use([&](TSqliteDatabase& database) {
        TSqliteStatement query(database.Handle(), SelectShortCuts);
        query.Bind(1, groupName);
        query.Bind(2, qint64{count});
        query.Bind(3, qint64{first});
        return ReadShortCuts(query, pictures);
    });
}

QList<TQShortCut> Tdm::GetAllShortCuts()
{
    return Use([&](TSqliteDatabase& database) {
        TSqliteStatement query(database.Handle(), SelectAllShortCuts);
        return ReadShortCuts(query, TPictures::AsStored);
    });
}

QList<TCategoryShortCuts> Tdm::GetShortCutTree()
{
    return Use([&](TSqliteDatabase& database) {
        TSqliteStatement query(database.Handle(), SelectShortCutTree);
        TShortCutTreeMaker tree;
        while (query.Step()) {
            // The stored key first: reading a value as text makes the engine call it text.
            const QByteArray category = query.StoredKey(2);
            if (query.Integer(0) == 0)
                tree.AddCategory(
                    query.Integer(1), category,
                    {query.Text(2), static_cast<int>(query.Integer(3)), query.Integer(4)});
            else
                tree.AddShortCut(category, query.Integer(4));
        }
        return tree.Tree();
    });
}

QList<TQShortCut> Tdm::GetShortCutsOfRows(const QList<qint64>& rows)
{
    QStringList listed;
    for (const qint64 row : rows)
        listed.append(QString::number(row));
    return Use([&](TSqliteDatabase& database) {
        TSqliteStatement query(database.Handle(), SelectShortCutsOfRows);
        query.Bind(1, '[' + listed.join(',') + ']');
        return ReadShortCuts(query, TPictures::AsStored);
    });
}

QByteArray Tdm::StoredPictureOf(const TQShortCut& shortCut)
{
    return Use([&](TSqliteDatabase& database) {
        TSqliteStatement query(database.Handle(), shortCut.StoredRow ? SelectStoredPicture.ByRow
                                                                     : SelectStoredPicture.ByKey);
        if (shortCut.StoredRow)
            query.Bind(1, *shortCut.StoredRow);
        else
            query.Bind(1, shortCut.FileName);
        return query.Step() ? query.Blob(0) : QByteArray();
    });
}

QList<TQShortCutGroup> Tdm::GetShortCutGroups()
{
    return Use([&](TSqliteDatabase& database) {
        TSqliteStatement query(database.Handle(), SelectShortCutGroups);
        QList<TQShortCutGroup> groups;
        while (query.Step())
            groups.append({query.Text(0), static_cast<int>(query.Integer(1)), query.Integer(2)});
        return groups;
    });
}

bool Tdm::ShortCutGroupExists(const QString& groupName)
{
    return Use([&](TSqliteDatabase& database) {
        return HasRow(database, SelectShortCutGroupExists, groupName);
    });
}

void Tdm::AddShortCutGroup(const TQShortCutGroup& group)
{
    Change(TCatalogueChange::Categories, [&](TSqliteDatabase& database) {
        ChangeOneRow(database, InsertShortCutGroup, group.GroupName, qint64{group.ImageIndex});
    });
}

void Tdm::SetShortCutGroupIndex(const QString& groupName, int position)
{
    Change(TCatalogueChange::CategoryOrder, [&](TSqliteDatabase& database) {
        ChangeKeyedRow(database, UpdateShortCutGroupIndex, std::nullopt, groupName,
                       qint64{position});
    });
}

void Tdm::SetShortCutGroupOrder(const QList<TQShortCutGroup>& groups)
{
    Change(TCatalogueChange::CategoryOrder, [&](TSqliteDatabase& database) {
        qint64 position = 0;
        for (const TQShortCutGroup& group : groups)
            ChangeKeyedRow(database, UpdateShortCutGroupIndex, group.StoredRow, group.GroupName,
                           ++position);
    });
}

void Tdm::DeleteShortCutGroup(const QString& groupName)
{
    DeleteShortCutGroup(TQShortCutGroup(groupName));
}

void Tdm::DeleteShortCutGroup(const TQShortCutGroup& group)
{
    Change(TCatalogueChange::Categories, [&](TSqliteDatabase& database) {
        ChangeKeyedRow(database, DeleteShortCutGroupRow, group.StoredRow, group.GroupName);
    });
}

void Tdm::RecordStart(const QString& fileName, qint64 startedAt)
{
    if (!HasStartTable())
        return;
    Change(TCatalogueChange::Starts, [&](TSqliteDatabase& database) {
        ChangeOneRow(database, InsertStart, fileName, startedAt);
        FoldOlderStarts(database, fileName);
    });
}

QHash<QString, double> Tdm::StartScores(qint64 now)
{
    return Use([&](TSqliteDatabase& database) {
        QHash<QString, double> scores;
        if (!m_hasStartTable)
            return scores;
        TSqliteStatement query(database.Handle(), SelectStarts);
        while (query.Step())
            scores[query.Text(0)] += FrecencyOf(query.Integer(2), query.Integer(1), now);
        return scores;
    });
}

QList<TQShortCut> Tdm::MostUsedShortCuts(qint64 now, int count)
{
    const QHash<QString, double> scores = StartScores(now);
    QList<TQShortCut> started = Use([&](TSqliteDatabase& database) {
        if (!m_hasStartTable)
            return QList<TQShortCut>();
        TSqliteStatement query(database.Handle(), SelectStartedShortCuts);
        return ReadShortCuts(query, TPictures::AsStored);
    });
    std::stable_sort(started.begin(), started.end(), [&](const TQShortCut& a, const TQShortCut& b) {
        return scores.value(a.FileName) > scores.value(b.FileName);
    });
    return started.mid(0, count);
}

void Tdm::ForgetStarts(const QList<TQShortCut>& shortCuts)
{
    if (!HasStartTable())
        return;
    Change(TCatalogueChange::Starts, [&](TSqliteDatabase& database) {
        for (const TQShortCut& shortCut : shortCuts)
            RunWith(database, DeleteStartsOf, shortCut.FileName);
    });
}

void Tdm::ForgetAllStarts()
{
    if (!HasStartTable())
        return;
    Change(TCatalogueChange::Starts,
           [&](TSqliteDatabase& database) { database.Execute(DeleteAllStarts); });
}

TOutcome<TBackupFailure> Tdm::ExportCatalogue(const QString& filePath)
{
    return CopyDatabase(Database().Handle(), filePath, TFolderLink::Followed);
}

TResult<TMergeSummary, TOtherCatalogueRefusal> Tdm::MergeCatalogue(const QString& filePath)
{
    Database(); // without a catalogue, says why
    // Read while it is being written, the open catalogue would show a state of neither.
    if (IsSameFile(filePath, m_location.FilePath))
        return Failed(TOtherCatalogueRefusal{TOtherCatalogueProblem::OpenCatalogue, filePath, {}});
    TResult<TOtherCatalogue, TOtherCatalogueRefusal> other = TOtherCatalogue::Open(filePath);
    if (!other)
        return Failed(other.Failure());
    std::optional<TMergeRows> rows;
    try {
        Use([&](TSqliteDatabase& database) {
            rows.emplace(database, filePath).Read(other.Value());
        });
    } catch (const EOtherCatalogueRefused& refused) {
        return Failed(refused.Reason());
    }
    Change(TCatalogueChange::Everything, [&](TSqliteDatabase&) { rows->Add(); });
    return rows->Summary();
}
