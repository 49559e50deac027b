#include "uCommon.h"

#include "uDescriptor.h"
#include "uEnvironment.h"
#include "uError.h"
#include "uFileKind.h"
#include "uPlatform.h"
#include "uRemovalFolder.h"
#include "uShellWords.h"
#include "uWithoutExecuteBit.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

EVelmoError CannotStart(const QString& file, const QString& reason)
{
    return EVelmoError(QString("Cannot start %1: %2").arg(file, reason));
}

// The path of a program of this computer; `missing` says why the file cannot start without it.
QString Installed(const QString& program, const QString& file, const QString& missing)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw CannotStart(file, missing);
    return path;
}

QStringList ArgumentsFor(const QString& file, const QString& parameters)
{
    const std::optional<QStringList> words = SplitShellWords(Env->ExpandPath(parameters));
    if (!words)
        throw CannotStart(file, "a quote in the parameters is never closed");
    return *words;
}

TProgramStart Started(const QString& program, const QStringList& arguments)
{
    TProgramStart start;
    start.Order.Program = program;
    start.Order.Arguments = arguments;
    return start;
}

TProgramStart LaunchFor(const QString& file, const QString& parameters)
{
    const QFileInfo info(file);
    if (!info.exists())
        throw CannotStart(file, "the file does not exist");
    // A folder and a document take no parameters: the desktop's "open" is given just the path.
    if (info.isDir())
        return Started(Installed("xdg-open", file, "xdg-open is not installed (it opens folders)"),
                       {file});
    if (IsWindowsProgramName(file))
        return Started(Installed("wine", file,
                                 "it is a Windows program, and Wine, which starts Windows "
                                 "programs, is not installed on this computer"),
                       QStringList{file} + ArgumentsFor(file, parameters));
    // By content, not by the execute bit: exFAT and NTFS drives give every file that bit.
    if (LinuxProgramOf(file) == TLinuxProgram::None)
        return Started(
            Installed("xdg-open", file, "xdg-open is not installed (it opens documents)"), {file});
    // Asks the kernel, which also refuses every file on a drive mounted "noexec".
    if (info.isExecutable())
        return Started(file, ArgumentsFor(file, parameters));
    TProgramStart start = StartWithoutExecuteBit(file, ArgumentsFor(file, parameters));
    if (!start.Refusal.isEmpty())
        throw CannotStart(file, start.Refusal);
    return start;
}

// Deeper trees than any program's are left in place rather than run out of descriptors.
constexpr int MaxFolderDepth = 256;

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

// What the deletion needs to know of an entry, its link not followed. The mount tells apart a
// folder bound from the same filesystem, which has the same device (where the kernel says).
struct TEntryStatus {
    bool Found = false;
    mode_t Mode = 0;
    dev_t Device = 0;
    std::optional<std::uint64_t> Mount;

    bool OnSameMountAs(const TEntryStatus& other) const
    {
        return Device == other.Device && (!Mount || !other.Mount || *Mount == *other.Mount);
    }
};

// The status of a folder's entry; of the folder itself with name "" and AT_EMPTY_PATH.
TEntryStatus StatusAt(int folderFd, const char* name, int flags = 0)
{
    struct statx status;
    if (statx(folderFd, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_MNT_ID, &status) != 0)
        return {};
    TEntryStatus entry{true, status.stx_mode, makedev(status.stx_dev_major, status.stx_dev_minor),
                       std::nullopt};
    if (status.stx_mask & STATX_MNT_ID)
        entry.Mount = status.stx_mnt_id;
    return entry;
}

bool GrantsNoWrite(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool RemoveFolderAt(int parentFd, const char* name, const TEntryStatus& mount, int depth);

// Removes what can be removed of an open folder's entries on the given mount; a link goes as a
// link, its target stays untouched. Takes the descriptor over.
void RemoveEntries(int folderFd, const TEntryStatus& mount, int depth)
{
    DIR* folder = fdopendir(folderFd);
    if (folder == nullptr) {
        close(folderFd);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const TEntryStatus status = StatusAt(dirfd(folder), name);
        if (!status.Found || !status.OnSameMountAs(mount))
            continue;
        if (S_ISDIR(status.Mode))
            RemoveFolderAt(dirfd(folder), name, mount, depth + 1);
        else if (S_ISLNK(status.Mode) || !GrantsNoWrite(status.Mode))
            unlinkat(dirfd(folder), name, 0);
    }
    closedir(folder);
}

// Removes a folder with what it holds, never leaving the given mount nor following a link (a
// folder swapped for a link or a mount meanwhile is left alone). True when it is gone.
bool RemoveFolderAt(int parentFd, const char* name, const TEntryStatus& mount, int depth)
{
    if (depth > MaxFolderDepth)
        return false;
    TDescriptor folder(OpenFolderAt(parentFd, name));
    if (folder.Get() < 0 || !StatusAt(folder.Get(), "", AT_EMPTY_PATH).OnSameMountAs(mount))
        return false;
    RemoveEntries(folder.Release(), mount, depth);
    return unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

// A folder on the mount its parent folder is on, by its canonical path.
bool RemoveCanonicalFolder(const QString& canonical)
{
    const QFileInfo info(canonical);
    TDescriptor parent(OpenFolderWithoutLinks(info.path()));
    if (parent.Get() < 0)
        return false;
    const TEntryStatus mount = StatusAt(parent.Get(), "", AT_EMPTY_PATH);
    return mount.Found &&
           RemoveFolderAt(parent.Get(), QFile::encodeName(info.fileName()).constData(), mount, 0);
}

} // namespace

void RunProgram(const QString& fileName, const QString& parameters)
{
    const QString file = Env->ExpandPath(fileName);
    TProgramStart start = LaunchFor(file, parameters);
    start.Order.WorkingFolder = FolderPartOf(file);
    if (const auto started = Platform().Launcher->StartDetached(start.Order); !started)
        throw ELaunchFailed(file, started.Failure());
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
    if (ProtectionOf(canonical) != TFolderProtection::None)
        return false;
    return RemoveCanonicalFolder(canonical);
}

QString FolderPartOf(const QString& path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

QString GetFileTitle(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}
