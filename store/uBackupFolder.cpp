#include "uBackupFolder.h"

#include "uOtherCatalogue.h"
#include "uPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

const QString NameFormat = "'velmo-'yyyyMMdd-HHmmss'.db'";
const QRegularExpression NamePattern("^velmo-\\d{8}-\\d{6}\\.db$");

// The engine's steps allowed to one look at an untrusted file, so that no crafted file makes
// the list wait.
constexpr int ProgressStepsPerCheck = 1000;
constexpr int MostProgressChecks = 20000;
// The names looked at in one folder, so that a folder of countless files does not stall it.
constexpr int MostNamesLookedAt = 5000;

using TEngineHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

int StopWhenTooLong(void* checks)
{
    return ++*static_cast<int*>(checks) > MostProgressChecks ? 1 : 0;
}

// A backup opened read-only, its work bounded; none when it cannot be opened.
struct TUntrustedDatabase {
    explicit TUntrustedDatabase(const QString& filePath)
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(filePath).constData(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
        Handle.reset(raw);
        sqlite3_progress_handler(raw, ProgressStepsPerCheck, StopWhenTooLong, &Checks);
    }

    // The first column of the statement's first row; none when it fails.
    std::optional<QString> Value(const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(Handle.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
            return std::nullopt;
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw,
                                                                              sqlite3_finalize);
        if (sqlite3_step(raw) != SQLITE_ROW)
            return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }

    // Both of the catalogue's tables are tables: a view by their name could compute anything.
    bool HasCatalogueTables()
    {
        return Value("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
                     " AND name IN ('t_sc', 't_scg')") == "2";
    }

    TEngineHandle Handle{nullptr, sqlite3_close};
    int Checks = 0;
};

// A file larger than any catalogue is no backup VELMO made.
bool IsBackupFile(const QFileInfo& file)
{
    return !file.isSymLink() && file.isFile() && file.size() <= TOtherCatalogue::LargestFileBytes;
}

TBackupEntry EntryOf(const QFileInfo& file)
{
    TBackupEntry entry{file.filePath(), BackupTimeOf(file.fileName())};
    TUntrustedDatabase database(file.filePath());
    if (!database.HasCatalogueTables())
        return entry;
    const auto categories = database.Value("SELECT count(*) FROM t_scg");
    const auto shortCuts = database.Value("SELECT count(*) FROM t_sc");
    if (!categories || !shortCuts)
        return entry;
    entry.Readable = true;
    entry.Categories = categories->toLongLong();
    entry.ShortCuts = shortCuts->toLongLong();
    return entry;
}

// The backups' files in the folder, newest first, at most MostListedBackups.
QList<QFileInfo> BackupFiles(const QString& folder)
{
    QList<QFileInfo> files;
    QDirIterator names(folder, {"velmo-*.db"}, QDir::Files | QDir::System | QDir::Hidden);
    for (int looked = 0; looked < MostNamesLookedAt && names.hasNext(); ++looked) {
        const QFileInfo file = names.nextFileInfo();
        if (NamePattern.match(file.fileName()).hasMatch() &&
            BackupTimeOf(file.fileName()).isValid())
            files.append(file);
    }
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() > b.fileName(); });
    return files.mid(0, MostListedBackups);
}

TOutcome<TBackupFailure> MakeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return TDone{};
    errno = 0;
    if (QDir().mkpath(folder))
        return TDone{};
    const int error = errno;
    const TBackupProblem problem = error == ENOSPC || error == EDQUOT  ? TBackupProblem::DriveFull
                                   : error == EROFS                    ? TBackupProblem::ReadOnly
                                   : error == EACCES || error == EPERM ? TBackupProblem::NotAllowed
                                                                       : TBackupProblem::NotAFolder;
    return Failed(TBackupFailure{problem, folder, QString::fromLocal8Bit(strerror(error))});
}

void RemoveOldBackups(const QString& folder, const QDateTime& now)
{
    QList<QDateTime> times;
    for (const QFileInfo& file : BackupFiles(folder))
        times.append(BackupTimeOf(file.fileName()));
    for (const QDateTime& madeAt : BackupsToRemove(times, now)) {
        const QFileInfo file((TPath(folder) / BackupFileName(madeAt)).Text());
        if (!file.isSymLink() && file.isFile())
            QFile::remove(file.filePath());
    }
}

} // namespace

QString BackupFileName(const QDateTime& madeAt)
{
    return madeAt.toUTC().toString(NameFormat);
}

QDateTime BackupTimeOf(const QString& fileName)
{
    if (!NamePattern.match(fileName).hasMatch())
        return {};
    QDateTime madeAt = QDateTime::fromString(fileName, NameFormat);
    madeAt.setTimeZone(QTimeZone::utc());
    return madeAt;
}

QList<TBackupEntry> ListBackups(const QString& folder)
{
    QList<TBackupEntry> entries;
    for (const QFileInfo& file : BackupFiles(folder)) {
        if (IsBackupFile(file))
            entries.append(EntryOf(file));
    }
    return entries;
}

bool PassesIntegrityCheck(const QString& filePath)
{
    const QFileInfo file(filePath);
    if (!IsBackupFile(file))
        return false;
    TUntrustedDatabase database(filePath);
    return database.HasCatalogueTables() && database.Value("PRAGMA integrity_check") == "ok";
}

QList<QDateTime> BackupsToRemove(QList<QDateTime> madeAt, const QDateTime& now)
{
    std::sort(madeAt.begin(), madeAt.end(), std::greater<>());
    const QDateTime firstKeptDay = now.addDays(-KeptDays);
    QSet<QDate> daysKept;
    QList<QDateTime> removed;
    for (qsizetype i = 0; i < madeAt.size(); ++i) {
        const QDate day = madeAt[i].toLocalTime().date();
        const bool newestOfItsDay = madeAt[i] > firstKeptDay && !daysKept.contains(day);
        if (newestOfItsDay)
            daysKept.insert(day);
        if (i >= KeptNewest && !newestOfItsDay)
            removed.append(madeAt[i]);
    }
    return removed;
}

TResult<QString, TBackupFailure> WriteBackup(sqlite3* database, const QString& folder,
                                             const QDateTime& now)
{
    if (const TOutcome<TBackupFailure> made = MakeFolder(folder); !made)
        return Failed(made.Failure());
    RemoveCutShortCopies(folder, NamePattern); // a folder of VELMO's own
    const QString path = (TPath(folder) / BackupFileName(now)).Text();
    if (const TOutcome<TBackupFailure> copied = CopyDatabase(database, path, TFolderLink::Refused);
        !copied)
        return Failed(copied.Failure());
    RemoveOldBackups(folder, now);
    return path;
}
