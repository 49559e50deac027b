#include "uSingleInstance.h"

#include "uError.h"
#include "uPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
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

EVelmoError CannotLock(const QString& lockPath, const QString& reason)
{
    return EVelmoError(QString("Cannot lock %1: %2").arg(lockPath, reason));
}

// Made with mode 0700 when missing. Anything else there (a link, a folder of another user, a
// folder others may open) is refused: another user could hold the lock in it.
void MakePrivateFolder(const QString& folder, const QString& lockPath)
{
    QDir().mkpath(QFileInfo(folder).path());
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        throw CannotLock(lockPath,
                         QString("cannot create %1: %2").arg(folder, qt_error_string(error)));
    }
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw CannotLock(lockPath, folder + " must be a folder of your own that no one else "
                                            "may open");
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
int OpenLockFile(const QString& path)
{
    const QString notAFile = "it is not a regular file";
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        throw CannotLock(path, IsThereAsOtherThanAFile(name) ? notAFile : qt_error_string(error));
    }
    if (!IsRegularFile(fd)) {
        ::close(fd);
        throw CannotLock(path, notAFile);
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

bool TSingleInstanceLock::Acquire()
{
    const QString path = LockFilePath();
    if (RuntimeFolder().isEmpty())
        MakePrivateFolder(PrivateCacheFolder(), path);
    m_fd = OpenLockFile(path);
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int error = errno;
    ::close(m_fd);
    m_fd = -1;
    if (error == EWOULDBLOCK)
        return false;
    throw CannotLock(path, qt_error_string(error));
}
