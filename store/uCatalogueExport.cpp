/*
 * Writes a copy of an open database to a chosen path, so that the path holds either its old file
 * or the whole copy. ExportDatabase first makes an empty scratch file beside the path. The
 * engine's online backup then fills it, and the scratch file is renamed over the path before the
 * folder is synced. Any failure removes the scratch file and its journal. FailureOf turns a system
 * error number into the failure the caller sees.
 */
#include "uCatalogueExport.h"

#include "uDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The problem stays CannotWrite unless the error is EROFS (ReadOnly) or ENOSPC/EDQUOT (Full). A
// detail given replaces the system's text, so the engine's message is kept while its error number
// still picks the problem.
TExportFailure FailureOf(const QString& filePath, int systemError, const QString& detail = {})
{
    TExportFailure failure;
    failure.FilePath = filePath;
    failure.Detail = detail.isEmpty() ? QString::fromLocal8Bit(strerror(systemError)) : detail;
    if (systemError == EROFS)
        failure.Problem = TExportProblem::ReadOnly;
    else if (systemError == ENOSPC || systemError == EDQUOT)
        failure.Problem = TExportProblem::Full;
    return failure;
}

// A new empty file beside the target, by a name nothing else uses.
TResult<QString, TExportFailure> CreateScratchBeside(const QString& filePath)
{
    const QFileInfo target(filePath);
    int error = EEXIST;
    // The scratch file is made in the target's own folder so that the final rename stays on one
    // drive. With O_EXCL and O_NOFOLLOW, an existing file or link by that name is never reused.
    // Only EEXIST leads to another name, up to 100 tries.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString scratch = target.absolutePath() + "/." + target.fileName() + '.' +
                                QString::number(QRandomGenerator::global()->generate(), 36);
        const TDescriptor file(open(QFile::encodeName(scratch).constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.Get() >= 0)
            return scratch;
        error = errno;
    }
    return Failed(FailureOf(filePath, error));
}

// The whole database copied in one step, the source read as one consistent state.
TOutcome<TExportFailure> CopyInto(sqlite3* source, const QString& scratch, const QString& filePath)
{
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(scratch).constData(), &copy,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        // The results of step and finish are not read: the outcome is taken from the copy
        // connection's error code, where the backup leaves it.
        code = sqlite3_errcode(copy);
    }
    // SQLITE_FULL is passed on as ENOSPC, so FailureOf reports it as Full whatever errno the
    // engine kept.
    const int systemError = code == SQLITE_FULL ? ENOSPC : sqlite3_system_errno(copy);
    const QString detail = QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_close(copy);
    if (code != SQLITE_OK)
        return Failed(FailureOf(filePath, systemError, detail));
    return TDone{};
}

void SyncFolderOf(const QString& filePath)
{
    const TDescriptor folder(open(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        fsync(folder.Get());
}

} // namespace

TOutcome<TExportFailure> ExportDatabase(sqlite3* source, const QString& filePath)
{
    const TResult<QString, TExportFailure> made = CreateScratchBeside(filePath);
    if (!made)
        return Failed(made.Failure());
    const QString& scratch = made.Value();
    TOutcome<TExportFailure> copied = CopyInto(source, scratch, filePath);
    if (copied && rename(QFile::encodeName(scratch).constData(),
                         QFile::encodeName(filePath).constData()) != 0)
        copied = Failed(FailureOf(filePath, errno)); // filePath is a folder, or on another drive
    if (!copied) {
        unlink(QFile::encodeName(scratch).constData());
        // The copy connection runs with the engine's default journal, which may leave a file by
        // this name beside the scratch.
        unlink(QFile::encodeName(scratch + "-journal").constData());
        return copied;
    }
    // Syncs the folder so the rename itself reaches the drive. A failure here is not reported,
    // since the copy is already in place.
    SyncFolderOf(filePath);
    return TDone{};
}
