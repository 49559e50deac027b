#include "uCatalogueCopy.h"

#include "uPath.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// How long a copy waits, in all, for another connection's write to the source to end.
constexpr int BusyRetries = 250;
constexpr int BusyRetryMs = 20;

using TEngineHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

TBackupProblem ProblemOfSystemError(int error)
{
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
        return TBackupProblem::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return TBackupProblem::DriveFull;
    default:
        return TBackupProblem::EngineRefused;
    }
}

TBackupProblem ProblemOfEngine(int code, int systemError)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return TBackupProblem::DriveFull;
    case SQLITE_READONLY:
        return TBackupProblem::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TBackupProblem::SourceInUse;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TBackupProblem::Unreadable;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return ProblemOfSystemError(systemError);
    default:
        return TBackupProblem::EngineRefused;
    }
}

TBackupFailure SystemFailure(const QString& target, int error)
{
    return {ProblemOfSystemError(error), target, QString::fromLocal8Bit(strerror(error))};
}

TBackupFailure EngineFailure(const QString& target, sqlite3* db, int code)
{
    return {ProblemOfEngine(code, sqlite3_system_errno(db)), target,
            QString::fromUtf8(sqlite3_errstr(code))};
}

// Writes what the file holds to the drive, and the folder's entry for it.
bool Sync(const QString& path, int flags)
{
    const int fd = open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

bool Rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The engine's backup of the whole source, in one read of a consistent state; a write by
// another connection holding the source is waited for.
int CopyPages(sqlite3* source, sqlite3* target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return sqlite3_errcode(target);
    int code = SQLITE_OK;
    for (int tries = 0; tries < BusyRetries; ++tries) {
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            break;
        sqlite3_sleep(BusyRetryMs);
    }
    const int finished = sqlite3_backup_finish(backup);
    return code == SQLITE_DONE ? finished : code;
}

// The scratch copy, synced to the drive; the engine's file is closed when this returns.
TOutcome<TBackupFailure> WriteScratch(sqlite3* source, const QString& scratch,
                                      const QString& target)
{
    const QByteArray name = QFile::encodeName(scratch);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(name.constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    const TEngineHandle copy(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        return Failed(EngineFailure(target, raw, opened));
    // The scratch file is thrown away whole when anything fails: it needs no journal.
    sqlite3_exec(raw, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    if (const int copied = CopyPages(source, raw); copied != SQLITE_OK)
        return Failed(EngineFailure(target, raw, copied));
    return TDone{};
}

TOutcome<TBackupFailure> PutInPlace(const QString& scratch, const QString& target,
                                    const QString& keepReplacedAs)
{
    if (!Sync(scratch, O_RDONLY))
        return Failed(SystemFailure(target, errno));
    if (!keepReplacedAs.isEmpty() && QFileInfo::exists(target) && !Rename(target, keepReplacedAs))
        return Failed(SystemFailure(target, errno));
    if (!Rename(scratch, target))
        return Failed(SystemFailure(target, errno));
    Sync(TPath(target).Folder().Text(), O_RDONLY | O_DIRECTORY);
    return TDone{};
}

} // namespace

TOutcome<TBackupFailure> CopyDatabase(sqlite3* source, const QString& target,
                                      const QString& keepReplacedAs)
{
    const QFileInfo folder(TPath(target).Folder().Text());
    if (folder.isSymLink() || !folder.isDir())
        return Failed(TBackupFailure{TBackupProblem::NotAFolder, target, {}});
    // The engine tells a folder it cannot write to only as a file it cannot open.
    if (access(QFile::encodeName(folder.filePath()).constData(), W_OK) != 0)
        return Failed(SystemFailure(target, errno));
    const QString scratch = target + ".part";
    // A copy that was cut short, and a journal by its name, which the engine would take for its
    // own.
    QFile::remove(scratch);
    QFile::remove(scratch + "-journal");
    TOutcome<TBackupFailure> copied = WriteScratch(source, scratch, target);
    if (copied)
        copied = PutInPlace(scratch, target, keepReplacedAs);
    if (!copied)
        QFile::remove(scratch);
    return copied;
}

TOutcome<TBackupFailure> CopyDatabaseFile(const QString& source, const QString& target,
                                          const QString& keepReplacedAs)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(source).constData(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    const TEngineHandle database(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        return Failed(EngineFailure(source, raw, opened));
    return CopyDatabase(raw, target, keepReplacedAs);
}
