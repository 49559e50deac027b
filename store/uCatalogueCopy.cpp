#include "uCatalogueCopy.h"

#include "uDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a copy waits, in all, for another connection's write to the source to end.
constexpr int BusyRetries = 250;
constexpr int BusyRetryMs = 20;
// Names tried for a scratch file before giving up: each is random, so only a folder filled on
// purpose makes one taken.
constexpr int ScratchNameTries = 100;
// The names looked at in one folder for cut-short copies, so that a folder of countless files
// does not stall a backup.
constexpr int MostNamesLookedAt = 5000;
constexpr qsizetype CopyChunkBytes = 1 << 16;

// A scratch file: "." + the target's name + "." + a random part + ".part".
const QRegularExpression ScratchName("^\\.(.+)\\.[0-9a-z]+\\.part$");

using TEngineHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

TBackupProblem ProblemOfSystemError(int error)
{
    switch (error) {
    case EROFS:
        return TBackupProblem::ReadOnly;
    case EACCES:
    case EPERM:
        return TBackupProblem::NotAllowed;
    case ENOSPC:
    case EDQUOT:
        return TBackupProblem::DriveFull;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return TBackupProblem::NotAFolder;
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
    case SQLITE_TOOBIG:
        return TBackupProblem::TooLarge;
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

// The target's folder, opened; where a link there is refused, a link is not opened.
TResult<TDescriptor, TBackupFailure> OpenFolder(const QString& target, TFolderLink folderLink)
{
    const int noLink = folderLink == TFolderLink::Refused ? O_NOFOLLOW : 0;
    TDescriptor folder(open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | noLink));
    if (folder.Get() < 0)
        return Failed(SystemFailure(target, errno));
    // The engine tells a folder it cannot write to only as a file it cannot open.
    if (faccessat(folder.Get(), ".", W_OK, AT_EACCESS) != 0)
        return Failed(SystemFailure(target, errno));
    return folder;
}

// Whether target names the source's own file, through links and other names of it.
bool IsSourceFile(sqlite3* source, const QString& target)
{
    const char* sourceFile = sqlite3_db_filename(source, "main");
    struct stat sourceStatus {};
    struct stat targetStatus {};
    return sourceFile && *sourceFile && stat(sourceFile, &sourceStatus) == 0 &&
           stat(QFile::encodeName(target).constData(), &targetStatus) == 0 &&
           sourceStatus.st_dev == targetStatus.st_dev && sourceStatus.st_ino == targetStatus.st_ino;
}

// The path of the target's folder, opened, without links: the engine, told to follow none, would
// refuse one anywhere on the path.
QString RealPathOf(int folder, const QString& target)
{
    const QString opened = QFileInfo(QString("/proc/self/fd/%1").arg(folder)).symLinkTarget();
    return opened.isEmpty() ? QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath()
                            : opened;
}

// A new empty file beside the target: never an existing file, nor through a link planted by
// the name.
TResult<QByteArray, TBackupFailure> CreateScratch(int folder, const QString& target)
{
    const QByteArray name = QFile::encodeName(QFileInfo(target).fileName());
    int error = EEXIST;
    for (int attempt = 0; attempt < ScratchNameTries && error == EEXIST; ++attempt) {
        const QByteArray scratch =
            '.' + name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
            ".part";
        const TDescriptor file(openat(folder, scratch.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.Get() >= 0)
            return scratch;
        error = errno;
    }
    return Failed(SystemFailure(target, error));
}

// The source's page size, which the copy takes; the largest there is when it cannot be told.
qint64 PageBytes(sqlite3* source)
{
    constexpr qint64 LargestPage = 65536;
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(source, "PRAGMA page_size", -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    const qint64 bytes = raw && sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
    return bytes > 0 ? bytes : LargestPage;
}

// The engine's backup of the whole source, in one read of a consistent state; a write by
// another connection holding the source is waited for. Its first page tells the source's
// size: a source of more than mostBytes is not copied further (SQLITE_TOOBIG).
int CopyPages(sqlite3* source, sqlite3* target, qint64 mostBytes)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return sqlite3_errcode(target);
    int code = SQLITE_OK;
    bool sized = false;
    for (int tries = 0; tries < BusyRetries;) {
        code = sqlite3_backup_step(backup, sized ? -1 : 1);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            ++tries;
            sqlite3_sleep(BusyRetryMs);
            continue;
        }
        if (code != SQLITE_OK)
            break;
        sized = true;
        if (sqlite3_backup_pagecount(backup) * PageBytes(source) > mostBytes) {
            code = SQLITE_TOOBIG;
            break;
        }
    }
    const int finished = sqlite3_backup_finish(backup);
    return code == SQLITE_DONE ? finished : code;
}

// The copy written into the scratch file, which the engine opens as it is (never through a
// link) and has closed when this returns.
TOutcome<TBackupFailure> WriteScratch(sqlite3* source, const QString& scratch,
                                      const QString& target, qint64 mostBytes)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(scratch).constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    const TEngineHandle copy(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        return Failed(EngineFailure(target, raw, opened));
    // The scratch file is thrown away whole when anything fails: it needs no journal.
    sqlite3_exec(raw, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    if (const int copied = CopyPages(source, raw, mostBytes); copied != SQLITE_OK)
        return Failed(EngineFailure(target, raw, copied));
    return TDone{};
}

bool SyncFile(int folder, const QByteArray& name)
{
    const TDescriptor file(openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return file.Get() >= 0 && fsync(file.Get()) == 0;
}

bool CopyBytes(int from, int to)
{
    QByteArray chunk(CopyChunkBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t count = read(from, chunk.data(), static_cast<size_t>(chunk.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count == 0;
        for (ssize_t written = 0; written < count;) {
            const ssize_t step =
                write(to, chunk.constData() + written, static_cast<size_t>(count - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return false;
            written += step;
        }
    }
}

// The file at target given a second name, keep, which must not be taken yet: a hard link, or
// where the drive has none, a copy synced to it. The file at target stays where it is.
bool KeepBeside(int folder, const QByteArray& targetName, const QString& keep)
{
    const QByteArray keepPath = QFile::encodeName(keep);
    if (linkat(folder, targetName.constData(), AT_FDCWD, keepPath.constData(), 0) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return false;
    const TDescriptor from(
        openat(folder, targetName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (from.Get() < 0)
        return false;
    const TDescriptor to(
        open(keepPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (to.Get() < 0)
        return false;
    if (CopyBytes(from.Get(), to.Get()) && fsync(to.Get()) == 0)
        return true;
    const int error = errno;
    unlink(keepPath.constData()); // a part of a copy, made just now
    errno = error;
    return false;
}

bool TargetExists(int folder, const QByteArray& targetName)
{
    struct stat status {};
    return fstatat(folder, targetName.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

TOutcome<TBackupFailure> PutInPlace(int folder, const QByteArray& scratch, const QString& target,
                                    const QString& keepReplacedAs)
{
    const QByteArray targetName = QFile::encodeName(QFileInfo(target).fileName());
    if (!SyncFile(folder, scratch))
        return Failed(SystemFailure(target, errno));
    if (!keepReplacedAs.isEmpty() && TargetExists(folder, targetName) &&
        !KeepBeside(folder, targetName, keepReplacedAs))
        return Failed(SystemFailure(target, errno));
    if (renameat(folder, scratch.constData(), folder, targetName.constData()) != 0)
        return Failed(SystemFailure(target, errno));
    fsync(folder);
    return TDone{};
}

} // namespace

TOutcome<TBackupFailure> CopyDatabase(sqlite3* source, const QString& target,
                                      TFolderLink folderLink, const QString& keepReplacedAs,
                                      qint64 mostBytes)
{
    const TResult<TDescriptor, TBackupFailure> folder = OpenFolder(target, folderLink);
    if (!folder)
        return Failed(folder.Failure());
    // Its copy would take its name, while the source goes on writing to the file it replaced.
    if (IsSourceFile(source, target))
        return Failed(TBackupFailure{TBackupProblem::OntoSource, target, {}});
    const int folderDescriptor = folder.Value().Get();
    const TResult<QByteArray, TBackupFailure> scratch = CreateScratch(folderDescriptor, target);
    if (!scratch)
        return Failed(scratch.Failure());
    const QString scratchPath =
        RealPathOf(folderDescriptor, target) + '/' + QFile::decodeName(scratch.Value());
    TOutcome<TBackupFailure> copied = WriteScratch(source, scratchPath, target, mostBytes);
    if (copied)
        copied = PutInPlace(folderDescriptor, scratch.Value(), target, keepReplacedAs);
    if (!copied)
        unlinkat(folderDescriptor, scratch.Value().constData(), 0);
    return copied;
}

TOutcome<TBackupFailure> CopyDatabaseFile(const QString& source, const QString& target,
                                          TFolderLink folderLink, const QString& keepReplacedAs)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(source).constData(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    const TEngineHandle database(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        return Failed(EngineFailure(source, raw, opened));
    return CopyDatabase(raw, target, folderLink, keepReplacedAs);
}

qint64 DatabaseFileBytes(sqlite3* database)
{
    const char* file = sqlite3_db_filename(database, "main");
    struct stat status {};
    return file && *file && stat(file, &status) == 0 ? status.st_size : 0;
}

void RemoveCutShortCopies(const QString& folder, const QRegularExpression& targetNames)
{
    // Never through a link: it would lead out of VELMO's own folder.
    TDescriptor opened(open(QFile::encodeName(folder).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (opened.Get() < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(fdopendir(opened.Get()), closedir);
    if (!entries)
        return;
    const int descriptor = opened.Release(); // closed with the entries
    int looked = 0;
    while (const dirent* entry = readdir(entries.get())) {
        if (++looked > MostNamesLookedAt)
            break;
        const QRegularExpressionMatch scratch = ScratchName.match(QFile::decodeName(entry->d_name));
        if (scratch.hasMatch() && targetNames.match(scratch.captured(1)).hasMatch())
            unlinkat(descriptor, entry->d_name, 0);
    }
}
