#include "uBackupFolder.h"

#include "uCatalogueIdentity.h"
#include "uCataloguePlace.h"
#include "uPath.h"
#include "uSqlite.h"

#include <QDeadlineTimer>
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

// The engine's steps between two looks at the clock while an untrusted file is read.
constexpr int StepsBetweenLooks = 1000;
// The names looked at in one folder, so that a folder of countless files does not stall it.
constexpr int MostNamesLookedAt = 5000;
// The time the reads around a backup's integrity check may take (the check itself is bounded by
// the file's size).
constexpr std::chrono::seconds IntegrityCheckTime{60};
// A backup's values are read no longer than this: its identity and its counts are short.
constexpr int LongestValueRead = 1024;

int StopAtDeadline(void* deadline)
{
    return static_cast<QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

// A backup opened read-only and hardened, its reads stopped at the deadline.
class TUntrustedBackup {
public:
    TUntrustedBackup(const QString& filePath, QDeadlineTimer deadline)
        : m_database(TSqliteDatabase::ReadOnly(filePath, LongestValueRead))
        , m_deadline(deadline)
    {
        sqlite3_progress_handler(m_database.Handle(), StepsBetweenLooks, StopAtDeadline,
                                 &m_deadline);
    }

    // The first column of the statement's first row; raises ESqliteError when it fails.
    qint64 Number(const char* sql)
    {
        TSqliteStatement query(m_database.Handle(), sql);
        return query.Step() ? query.Integer(0) : 0;
    }

    // Within the size of a catalogue VELMO writes, both of the catalogue's tables are tables,
    // and nothing would run statements of the file's own: a view by a table's name could
    // compute anything. Checked before anything is counted.
    bool LooksLikeACatalogue()
    {
        return DatabaseBytes(Handle()) <= LargestBackupBytes && !HoldsCodeOfItsOwn(Handle()) &&
               Number("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
                      " AND name IN ('t_sc', 't_scg')") == 2;
    }

    QString Check(const char* pragma)
    {
        TSqliteStatement query(m_database.Handle(), pragma);
        return query.Step() ? query.Text(0) : QString();
    }

    sqlite3* Handle() const { return m_database.Handle(); }

private:
    TSqliteDatabase m_database;
    QDeadlineTimer m_deadline;
};

bool IsBackupFile(const QFileInfo& file)
{
    return !file.isSymLink() && file.isFile() && file.size() <= LargestBackupBytes;
}

TBackupEntry EntryOf(const QFileInfo& file, QDeadlineTimer deadline)
{
    TBackupEntry entry;
    entry.FilePath = file.filePath();
    entry.MadeAt = BackupTimeOf(file.fileName());
    if (deadline.hasExpired())
        return entry;
    try {
        TUntrustedBackup backup(file.filePath(), deadline);
        if (!backup.LooksLikeACatalogue())
            return entry;
        entry.Categories = backup.Number("SELECT count(*) FROM t_scg");
        entry.ShortCuts = backup.Number("SELECT count(*) FROM t_sc");
        entry.Identity = IdentityOf(backup.Handle());
        entry.Readable = true;
    } catch (const ESqliteError&) {
        entry.Categories = entry.ShortCuts = 0;
    }
    return entry;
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

QList<TBackupEntry> ListBackups(const QString& folder, QDeadlineTimer deadline)
{
    QList<TBackupEntry> entries;
    for (const QFileInfo& file : BackupFiles(folder)) {
        if (IsBackupFile(file))
            entries.append(EntryOf(file, deadline));
    }
    return entries;
}

bool PassesIntegrityCheck(const QString& filePath)
{
    const QFileInfo file(filePath);
    if (!IsBackupFile(file))
        return false;
    try {
        TUntrustedBackup backup(filePath, QDeadlineTimer(IntegrityCheckTime));
        return backup.LooksLikeACatalogue() && backup.Check("PRAGMA integrity_check") == "ok";
    } catch (const ESqliteError&) {
        return false;
    }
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
    if (const TOutcome<TBackupFailure> copied =
            CopyDatabase(database, path, TFolderLink::Refused, {}, LargestBackupBytes);
        !copied)
        return Failed(copied.Failure());
    RemoveOldBackups(folder, now);
    return path;
}
