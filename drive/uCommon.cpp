#include "uCommon.h"

#include "uEnvironment.h"
#include "uError.h"
#include "uPlatform.h"
#include "uRemovalFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct TLaunch {
    QString Program;
    QStringList Arguments;
};

EVelmoError CannotStart(const QString& file, const QString& reason)
{
    return EVelmoError(QString("Cannot start %1: %2").arg(file, reason));
}

// Up to and including the last "/"; empty when the name has no folder part.
QString FolderPartOf(const QString& file)
{
    return file.left(file.lastIndexOf('/') + 1);
}

bool IsWindowsProgram(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    return suffix == "exe" || suffix == "bat" || suffix == "com";
}

// An ELF binary or a script: something that would run if the file could be executed.
bool IsNativeProgram(const QString& file)
{
    QFile program(file);
    if (!program.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = program.read(4);
    return start == "\x7f"
                    "ELF" ||
           start.startsWith("#!");
}

QString Installed(const QString& program, const QString& file, const QString& purpose)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw CannotStart(file, QString("%1 is not installed (%2)").arg(program, purpose));
    return path;
}

TLaunch LaunchFor(const QString& file, const QStringList& arguments)
{
    const QFileInfo info(file);
    if (!info.exists())
        throw CannotStart(file, "the file does not exist");
    // A folder and a document take no parameters: the desktop's "open" is given just the path.
    if (info.isDir())
        return {Installed("xdg-open", file, "it opens folders"), {file}};
    if (IsWindowsProgram(info))
        return {Installed("wine", file, "it runs Windows programs"), QStringList{file} + arguments};
    if (info.isExecutable())
        return {file, arguments};
    if (IsNativeProgram(file))
        throw CannotStart(file, "the program may not be executed on its drive, which is mounted "
                                "without execute permission (as FAT32 drives often are, with "
                                "\"showexec\"); copy it to another drive, or mount the drive "
                                "with \"exec\"");
    return {Installed("xdg-open", file, "it opens documents"), {file}};
}

// Deeper trees than any program's are left in place rather than run out of descriptors.
constexpr int MaxFolderDepth = 256;

class TDescriptor {
public:
    explicit TDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~TDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

int OpenFolderAt(int parentFd, const char* name)
{
    return openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens an absolute folder one name at a time, so no symbolic link on its path is followed.
int OpenFolderWithoutLinks(const QString& absoluteFolder)
{
    int folder = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString& name : absoluteFolder.split('/', Qt::SkipEmptyParts)) {
        if (folder < 0)
            break;
        const int next = OpenFolderAt(folder, QFile::encodeName(name).constData());
        close(folder);
        folder = next;
    }
    return folder;
}

bool GrantsNoWrite(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool RemoveFolderAt(int parentFd, const char* name, dev_t device, int depth);

// Removes what can be removed of an open folder's entries on the given filesystem; a link goes
// as a link, its target stays untouched. Takes the descriptor over.
void RemoveEntries(int folderFd, dev_t device, int depth)
{
    DIR* folder = fdopendir(folderFd);
    if (folder == nullptr) {
        close(folderFd);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        struct stat status;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
            fstatat(dirfd(folder), name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            status.st_dev != device)
            continue;
        if (S_ISDIR(status.st_mode))
            RemoveFolderAt(dirfd(folder), name, device, depth + 1);
        else if (S_ISLNK(status.st_mode) || !GrantsNoWrite(status.st_mode))
            unlinkat(dirfd(folder), name, 0);
    }
    closedir(folder);
}

// Removes a folder with what it holds, never leaving the given filesystem nor following a link
// (a folder swapped for a link or a mount meanwhile is left alone). True when it is gone.
bool RemoveFolderAt(int parentFd, const char* name, dev_t device, int depth)
{
    if (depth > MaxFolderDepth)
        return false;
    TDescriptor folder(OpenFolderAt(parentFd, name));
    struct stat status;
    if (folder.Get() < 0 || fstat(folder.Get(), &status) != 0 || status.st_dev != device)
        return false;
    RemoveEntries(folder.Release(), device, depth);
    return unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

// A folder of the filesystem its parent folder is on, by its canonical path.
bool RemoveCanonicalFolder(const QString& canonical)
{
    const QFileInfo info(canonical);
    TDescriptor parent(OpenFolderWithoutLinks(info.path()));
    struct stat status;
    if (parent.Get() < 0 || fstat(parent.Get(), &status) != 0)
        return false;
    return RemoveFolderAt(parent.Get(), QFile::encodeName(info.fileName()).constData(),
                          status.st_dev, 0);
}

} // namespace

void RunProgram(const QString& fileName, const QString& parameters)
{
    const QString file = Env->ExpandPath(fileName);
    const QStringList arguments = QProcess::splitCommand(Env->ExpandPath(parameters));
    const TLaunch launch = LaunchFor(file, arguments);
    const QString reason =
        Platform().Launcher->StartDetached(launch.Program, launch.Arguments, FolderPartOf(file));
    if (!reason.isEmpty())
        throw CannotStart(file, reason);
}

bool DeleteTree(const QString& path)
{
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(info.absoluteFilePath());
    if (!info.isDir())
        return false;
    const QString canonical = info.canonicalFilePath();
    if (!ProtectionOf(canonical).isEmpty())
        return false;
    return RemoveCanonicalFolder(canonical);
}

QString GetFileTitle(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}
