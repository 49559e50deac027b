/*
 * Tdm owns the catalogue's connection. Open checks the place, makes data/, clears stray files,
 * opens and checks the database, then adds the tables and the identity. Reads go through Use,
 * which turns ESqliteError into ECatalogueFailure. Changes go through Change, which runs the work
 * in one transaction and emits Changed only after it completes. While the catalogue is not open,
 * m_database is empty and m_notOpen holds why, which Database() throws for every operation. Start
 * counting depends on m_hasStartTable, which stays false for a catalogue that cannot be written.
 */
#include "uDataModule.h"

#include "uBackupFolder.h"
#include "uCatalogueIdentity.h"
#include "uCatalogueRows.h"
#include "uEnvironment.h"
#include "uError.h"
#include "uFileKind.h"
#include "uFrecency.h"
#include "uMergeRows.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uProgramIcon.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <optional>
#include <sqlite3.h>

namespace {

// Rollback journal and full sync: a stick pulled mid-write must leave a sound catalogue.
const char* const OpenPragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";

// Whether two paths name one file, through links and steps such as "..".
bool IsSameFile(const QString& path, const QString& otherPath)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing file never matches,
    // not even itself.
    return !file.isEmpty() && file == QFileInfo(otherPath).canonicalFilePath();
}

// A stored picture larger than this is shown as none: decoding it could exhaust memory.
constexpr int LargestPictureSide = 256;

// Runs work that adds VELMO's own tables to an older catalogue: false, with nothing added, for
// a catalogue that cannot be written to, which goes on without them.
template <typename Work> bool AddedUnlessReadOnly(Work&& work)
{
    try {
        work();
        return true;
    } catch (const ESqliteError& error) {
        // The low byte of an extended result code is its primary code, so every kind of
        // SQLITE_READONLY counts. Any other error goes on to the caller.
        if ((error.Code() & 0xff) != SQLITE_READONLY)
            throw;
        return false;
    }
}

// A record of a table or an index takes, besides its values, the engine's bytes around them:
// its header, its cell's, its row number, a share of the pages left unfilled. One too long to
// keep in its page goes on in pages of its own, the last of them partly filled. (The catalogue
// is made with the engine's default page.)
constexpr qint64 RecordOverheadBytes = 32;
constexpr qint64 LongestInPageBytes = 1000;
constexpr qint64 PageBytes = 4096;

// For example, 100 bytes of values estimate 132 bytes, and 1500 bytes estimate 1500 + 32 + 4096 =
// 5628.
qint64 RecordBytes(qint64 values)
{
    return values + RecordOverheadBytes + (values > LongestInPageBytes ? PageBytes : 0);
}

qint64 Utf8Bytes(const QString& text)
{
    // Text is stored as UTF-8, so its byte count, not its character count, is what it takes.
    return text.toUtf8().size();
}

} // namespace

TOutcome<TCatalogueFailure> Tdm::DataModuleCreate(TWholeFileCheck check)
{
    TOutcome<TCatalogueFailure> opened = Open(check);
    // On failure the connection is dropped and the reason kept in m_notOpen, so every later
    // operation reports it through Database().
    if (!opened) {
        // Leave a damaged file exactly as it is: it may still be rescued.
        m_database = TSqliteDatabase();
        m_notOpen = opened.Failure();
    }
    // Listeners are told only of a catalogue that actually opened.
    if (opened)
        emit Changed(TCatalogueChange::Everything);
    return opened;
}

void Tdm::Close()
{
    // Listeners hear Closing while the connection is still open.
    emit Closing();
    m_database = TSqliteDatabase();
    // From here on, every operation throws ClosedForRemoval until the catalogue is opened again.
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
    // The location is set before any check, so every failure below carries it.
    m_location = {(TPath(DataDir) / DatabaseFileName()).Text(), DataDir, MountPointOfPath(DataDir)};
    // The place is checked before data/ is made or anything is written in it, so a data folder
    // that is a link is never written through.
    if (const TCataloguePlace place =
            CheckCataloguePlace(programFolder, DataFolderName, DatabaseFileName());
        place != TCataloguePlace::Usable)
        return Failed(PlaceFailure(place));
    if (!QFileInfo(DataDir).isDir() && !QDir().mkdir(DataDir))
        return Failed(Failure(TCatalogueProblem::CannotCreateFolder));
    // Runs before the engine opens the file, which would otherwise take a link or pipe named as
    // the journal for its own.
    RemoveStrayJournal(m_location.FilePath);
    // A restore cut short leaves its scratch copy beside the catalogue.
    RemoveCutShortCopies(
        DataDir, QRegularExpression('^' + QRegularExpression::escape(DatabaseFileName()) + '$'));
    try {
        return OpenDatabase(check);
    } catch (const ESqliteError& error) {
        TCatalogueFailure failure = CatalogueFailureOf(error, m_location);
        // The engine refusing to open the file at all is reported as CannotOpen.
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
    // False when the catalogue is read-only; the start operations then do nothing or report no
    // starts.
    m_hasStartTable = AddedUnlessReadOnly([this] {
        m_database.Execute(CreateStartTableSql);
        m_database.Execute(CreateStartIndexSql);
    });
    // A read-only catalogue simply goes without an identity.
    static_cast<void>(AddedUnlessReadOnly([this] { GiveIdentity(m_database); }));
    return TDone{};
}

TResult<QString, TBackupFailure> Tdm::BackUp(const QString& folder, const QDateTime& now)
{
    // Database() throws the stored failure when no catalogue is open.
    return WriteBackup(Database().Handle(), folder, now);
}

TResult<QString, TBackupFailure> Tdm::BackUp(const TBackupFolder& folder, const QDateTime& now)
{
    return WriteBackupTo(Database().Handle(), folder, now);
}

TOutcome<TBackupFailure> Tdm::Restore(const QString& backupPath, const QString& keepReplacedAs)
{
    // The connection is dropped before the file is copied over it.
    m_database = TSqliteDatabase();
    const TOutcome<TBackupFailure> copied =
        CopyDatabaseFile(backupPath, m_location.FilePath, TFolderLink::Refused, keepReplacedAs);
    // Reopening runs whether or not the copy succeeded, and the copy's outcome is what returns.
    static_cast<void>(DataModuleCreate()); // failing, it leaves why for every operation
    return copied;
}

bool Tdm::HasStartTable()
{
    // Called for its throw alone: a closed catalogue reports why rather than a stale flag.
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
        // Only engine errors are translated. An ECatalogueFailure thrown by the work, such as
        // NotOneRow, passes through as it is.
        return work(database);
    } catch (const ESqliteError& error) {
        throw ECatalogueFailure(CatalogueFailureOf(error, m_location));
    }
}

template <typename Work> void Tdm::Change(TCatalogueChange change, Work&& work)
{
    Use([&](TSqliteDatabase& database) { database.InTransaction([&] { work(database); }); });
    // Not reached when the work or the transaction throws, so listeners hear only of changes that
    // were kept.
    emit Changed(change);
}

TOutcome<TCatalogueFailure> Tdm::CheckWholeFile()
{
    const QString problem =
        Use([](TSqliteDatabase& database) { return database.QuickCheckProblem(); });
    if (problem.isEmpty())
        return TDone{};
    // A damaged file is closed, and its failure is kept for every later operation, as for a failed
    // open.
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
    // Fails on a closed catalogue before the icon is loaded and encoded.
    Database();
    TQShortCut stored = shortCut;
    stored.LoadIcon();
    const TResult<QByteArray, TCatalogueFailure> picture = PictureBytes(stored);
    if (!picture)
        throw ECatalogueFailure(picture.Failure());
    // FileName is the table's primary key, so adding a path already stored fails as an engine
    // constraint error.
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
    // All deletions share one transaction: one row that is already gone throws NotOneRow and
    // undoes them all.
    Change(TCatalogueChange::ShortCuts, [&](TSqliteDatabase& database) {
        for (const TQShortCut& shortCut : shortCuts) {
            ChangeKeyedRow(database, DeleteShortCutRow, shortCut.StoredRow, shortCut.FileName);
            // Starts are matched by file name, so they go together with the shortcut.
            if (m_hasStartTable)
                RunWith(database, DeleteStartsOf, shortCut.FileName);
        }
    });
}

void Tdm::UpdateShortCut(const QString& oldFileName, const TQShortCut& shortCut)
{
    TQShortCut stored;
    // With no stored row, the update is keyed by the file name alone.
    stored.FileName = oldFileName;
    UpdateShortCut(stored, shortCut);
}

void Tdm::UpdateShortCut(const TQShortCut& stored, const TQShortCut& changed)
{
    Change(TCatalogueChange::ShortCuts, [&](TSqliteDatabase& database) {
        // Changes category, text and parameters only; the file name changes through
        // SetShortCutFileNames.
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
    // The format is fixed to PNG, the form PictureBytes stores.
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    // The size is read from the header before decoding, so a 300×10 picture gives a null image
    // without ever being decoded.
    if (!size.isValid() || size.width() > LargestPictureSide || size.height() > LargestPictureSide)
        return {};
    return reader.read();
}

qint64 Tdm::StoredBytes(const TQShortCutGroup& group)
{
    const qint64 name = Utf8Bytes(group.GroupName);
    // For example, "Games" is 5 bytes: RecordBytes(21) = 53 plus RecordBytes(5) = 37, giving 90.
    return RecordBytes(name + 2 * sizeof(qint64)) + RecordBytes(name); // its row, its name's index
}

qint64 Tdm::StoredBytes(const TQShortCut& shortCut)
{
    const qint64 group = Utf8Bytes(shortCut.GroupName);
    // StoredPicture counts only when the record holds its picture as stored; a decoded Icon is not
    // counted.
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
    // Ordering by FileName and then rowid keeps pages stable, so first and count step through them
    // without repeats or gaps.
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
        // Pictures are kept as stored bytes here, not decoded.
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
            // Kind 0 rows carry position, name, image index and rowid; kind 1 rows carry only
            // their category key and rowid.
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
    // The rows become a JSON list, so {3, 7} is bound as "[3,7]", and an empty list gives "[]",
    // which matches no row.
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
        // By rowid for a record read from the catalogue, otherwise by file name; with no row
        // found, the result is empty bytes.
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
        // groupname is the primary key, so a name already stored fails as an engine constraint
        // error.
        ChangeOneRow(database, InsertShortCutGroup, group.GroupName, qint64{group.ImageIndex});
    });
}

void Tdm::SetShortCutGroupIndex(const QString& groupName, int position)
{
    Change(TCatalogueChange::CategoryOrder, [&](TSqliteDatabase& database) {
        // No stored row, so the category is found by its name.
        ChangeKeyedRow(database, UpdateShortCutGroupIndex, std::nullopt, groupName,
                       qint64{position});
    });
}

void Tdm::SetShortCutGroupOrder(const QList<TQShortCutGroup>& groups)
{
    Change(TCatalogueChange::CategoryOrder, [&](TSqliteDatabase& database) {
        // Positions run from 1 in list order, so three groups get 1, 2 and 3.
        qint64 position = 0;
        for (const TQShortCutGroup& group : groups)
            ChangeKeyedRow(database, UpdateShortCutGroupIndex, group.StoredRow, group.GroupName,
                           ++position);
    });
}

void Tdm::DeleteShortCutGroup(const QString& groupName)
{
    // A group built from its name alone has no stored row, so it is deleted by name.
    DeleteShortCutGroup(TQShortCutGroup(groupName));
}

void Tdm::DeleteShortCutGroup(const TQShortCutGroup& group)
{
    Change(TCatalogueChange::Categories, [&](TSqliteDatabase& database) {
        // Only the category's row goes; the rows of its shortcuts are left as they are.
        ChangeKeyedRow(database, DeleteShortCutGroupRow, group.StoredRow, group.GroupName);
    });
}

void Tdm::RecordStart(const QString& fileName, qint64 startedAt)
{
    // Without the start table, starts are not recorded and nothing is reported.
    if (!HasStartTable())
        return;
    Change(TCatalogueChange::Starts, [&](TSqliteDatabase& database) {
        ChangeOneRow(database, InsertStart, fileName, startedAt);
        // Folds in the same transaction as the insert, so the new start and the fold are kept or
        // undone together.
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
        // Checked inside Use, so a closed catalogue still throws its failure first.
        if (!m_hasStartTable)
            return QList<TQShortCut>();
        TSqliteStatement query(database.Handle(), SelectStartedShortCuts);
        return ReadShortCuts(query, TPictures::AsStored);
    });
    // The sort is stable, so shortcuts with equal scores keep the FileName order of the query.
    std::stable_sort(started.begin(), started.end(), [&](const TQShortCut& a, const TQShortCut& b) {
        return scores.value(a.FileName) > scores.value(b.FileName);
    });
    // A count beyond the list's size gives the whole list.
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
    // Unlike Restore's copy, this one follows folder links.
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
            // The other catalogue is read before any transaction, and a refusal returns before
            // anything is written.
            rows.emplace(database, filePath).Read(other.Value());
        });
    } catch (const EOtherCatalogueRefused& refused) {
        return Failed(refused.Reason());
    }
    // All the rows are added in one transaction; listeners are told of everything once it is kept.
    Change(TCatalogueChange::Everything, [&](TSqliteDatabase&) { rows->Add(); });
    return rows->Summary();
}
