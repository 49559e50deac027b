/*
 * Replaces a file atomically below a trusted folder. Each folder step is opened with openat and
 * O_NOFOLLOW, then a hidden, randomly named file is created beside the target, written, synced and
 * renamed over it. The folder descriptor from OpenFolderBelow anchors every later call, so
 * changing the path after the walk cannot redirect the write. On any failure the new file is
 * unlinked and the old file is left as it was.
 */
#include "uFileReplace.h"

#include "uDescriptor.h"
#include "uPath.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

TOutcome<TReplaceFailure> Refused(int error)
{
    return Failed(TReplaceFailure{error});
}

// The folder that holds the file, opened step by step below the trusted folder; -1 (errno
// set) when a step is missing, not a folder, or a link.
TDescriptor OpenFolderBelow(const QString& trustedFolder, const QStringList& steps)
{
    TDescriptor folder(open(QFile::encodeName(trustedFolder).constData(), FolderFlags));
    // After a failed open the loop stops, and the -1 descriptor is returned with its errno.
    for (const QString& step : steps) {
        if (folder.Get() < 0)
            break;
        if (TPath::IsStepName(step)) {
            errno = EINVAL;
            return TDescriptor();
        }
        folder = TDescriptor(
            openat(folder.Get(), QFile::encodeName(step).constData(), FolderFlags | O_NOFOLLOW));
    }
    return folder;
}

// The permissions of the file it replaces, if it replaces one.
std::optional<mode_t> OldMode(int folder, const QByteArray& name)
{
    struct stat old {};
    // Only a regular file passes on its permission bits. After a link or a missing file, the new
    // file keeps 0666 less the umask.
    if (fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    return std::nullopt;
}

struct TNewFile {
    QByteArray Name;
    TDescriptor File = TDescriptor();
};

TNewFile CreateNewFileBeside(int folder, const QByteArray& name)
{
    const std::optional<mode_t> oldMode = OldMode(folder, name);
    // The name gets a random base-36 suffix. Only a name clash (EEXIST) tries again, up to 100
    // times, and any other error stops at once with errno set.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        TDescriptor file(openat(folder, candidate.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.Get() >= 0) {
            if (oldMode)
                fchmod(file.Get(), *oldMode);
            return {candidate, std::move(file)};
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool WriteAll(int file, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count =
            write(file, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        // An interrupted write is retried. A write of zero bytes counts as failure, so the loop
        // cannot spin.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

TOutcome<TReplaceFailure> ReplaceFileContent(const QString& trustedFolder,
                                             const QString& relativePath, const QByteArray& bytes)
{
    QStringList steps = relativePath.split('/', Qt::SkipEmptyParts);
    const QByteArray name = QFile::encodeName(steps.isEmpty() ? QString() : steps.takeLast());
    // An empty path, such as "" or "/", leaves no file name and is refused.
    if (name.isEmpty() || TPath::IsStepName(QByteArrayView(name)))
        return Refused(EINVAL);
    const TDescriptor folder = OpenFolderBelow(trustedFolder, steps);
    if (folder.Get() < 0)
        return Refused(errno);
    TNewFile newFile = CreateNewFileBeside(folder.Get(), name);
    if (newFile.File.Get() < 0)
        return Refused(errno);
    // The new content is on the disk before it takes the name: a pulled stick leaves the old
    // file or the new one, never a part of either.
    const bool written =
        WriteAll(newFile.File.Get(), bytes) && fsync(newFile.File.Get()) == 0 &&
        close(newFile.File.Release()) == 0 &&
        renameat(folder.Get(), newFile.Name.constData(), folder.Get(), name.constData()) == 0;
    // errno is saved before unlinkat can overwrite it.
    const int error = errno;
    if (!written) {
        unlinkat(folder.Get(), newFile.Name.constData(), 0);
        return Refused(error);
    }
    // Syncing the folder makes the rename itself durable.
    fsync(folder.Get());
    return TDone{};
}

TOutcome<TReplaceFailure> ReplaceFileContent(const QString& filePath, const QByteArray& bytes)
{
    const QFileInfo file(filePath);
    // The folder part is taken as trusted as it is, and only the file name goes through the
    // checks.
    return ReplaceFileContent(file.absolutePath(), file.fileName(), bytes);
}
