#include "uSingleInstance.h"

#include "uPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString LockName = "VELMO.lock";

// The session's runtime folder, or empty when the session gives none.
QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QString();
}

QString PrivateCacheFolder()
{
    return (TPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) /
            u"velmo")
        .Text();
}

TLockFailure Refused(TLockRefusal refusal, const QString& lockPath, int error = 0)
{
    return {refusal, lockPath, {}, error};
}

// Made with mode 0700 when missing. Anything else there (a link, a folder of another user, a
// folder others may open) is refused: another user could hold the lock in it.
std::optional<TLockFailure> MakePrivateFolder(const QString& folder, const QString& lockPath)
{
    QDir().mkpath(QFileInfo(folder).path());
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        return TLockFailure{TLockRefusal::FolderNotMade, lockPath, folder, error};
    }
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return TLockFailure{TLockRefusal::FolderNotPrivate, lockPath, folder, 0};
    return std::nullopt;
}

bool IsRegularFile(int fd)
{
    struct stat status = {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool IsThereAsOtherThanAFile(const QByteArray& path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Close-on-exec: the programs VELMO starts must not inherit the lock and outlive it with it.
// A link is never followed, and a fifo never waited on.
TResult<int, TLockFailure> OpenLockFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        return Failed(IsThereAsOtherThanAFile(name)
                          ? Refused(TLockRefusal::NotAFile, path)
                          : Refused(TLockRefusal::SystemRefused, path, error));
    }
    if (!IsRegularFile(fd)) {
        ::close(fd);
        return Failed(Refused(TLockRefusal::NotAFile, path));
    }
    return fd;
}

} // namespace

TSingleInstanceLock::~TSingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString TSingleInstanceLock::LockFilePath()
{
    const QString runtime = RuntimeFolder();
    return (TPath(runtime.isEmpty() ? PrivateCacheFolder() : runtime) / LockName).Text();
}

TResult<TLockHolder, TLockFailure> TSingleInstanceLock::Acquire()
{
    const QString path = LockFilePath();
    if (RuntimeFolder().isEmpty()) {
        if (const std::optional<TLockFailure> refused =
                MakePrivateFolder(PrivateCacheFolder(), path))
            return Failed(*refused);
    }
    const auto opened = OpenLockFile(path);
    if (!opened)
        return Failed(opened.Failure());
    m_fd = opened.Value();
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return TLockHolder::ThisCopy;
    const int error = errno;
    ::close(m_fd);
    m_fd = -1;
    if (error == EWOULDBLOCK)
        return TLockHolder::AnotherCopy;
    return Failed(Refused(TLockRefusal::SystemRefused, path, error));
}
