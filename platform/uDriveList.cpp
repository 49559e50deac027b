/*
 * Filters mount entries down to the mount points a user would see as drives, keeping mount order
 * and dropping repeats. LogicalDrives applies the filter to the platform's current mount list.
 */
#include "uDriveList.h"

#include "uPath.h"
#include "uPlatform.h"

namespace {

// Where desktops mount removable media and where people mount disks by hand.
bool IsInMediaFolder(const QString& mountPoint)
{
    return IsInDesktopMediaFolder(mountPoint) || TPath(mountPoint).IsUnder(TPath("/mnt"));
}

// Kernel interfaces, runtime folders and snap packages are no drives, whatever backs them.
bool IsSystemFolder(const QString& mountPoint)
{
    for (const char* folder : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/snapd"}) {
        if (TPath(mountPoint).IsAtOrUnder(TPath(folder)))
            return true;
    }
    return false;
}

bool IsNetworkShare(const QString& fsType)
{
    static const QStringList networkTypes = {"nfs",   "nfs4",  "cifs",      "smb3",
                                             "smbfs", "sshfs", "fuse.sshfs"};
    return networkTypes.contains(fsType);
}

bool IsUserVisible(const TMountEntry& entry)
{
    const QString& point = entry.MountPoint;
    // The root and media folders are accepted before the system-folder check. Otherwise a mount
    // needs a /dev/ source or a network file system, so tmpfs on /tmp, for example, is dropped.
    if (point == "/" || IsInMediaFolder(point))
        return true;
    if (point.isEmpty() || IsSystemFolder(point))
        return false;
    return entry.Source.startsWith("/dev/") || IsNetworkShare(entry.FsType);
}

} // namespace

QStringList UserVisibleDrives(const QList<TMountEntry>& mounts)
{
    QStringList drives;
    for (const TMountEntry& entry : mounts) {
        // A point that is mounted more than once appears only once.
        if (IsUserVisible(entry) && !drives.contains(entry.MountPoint))
            drives.append(entry.MountPoint);
    }
    return drives;
}

QStringList LogicalDrives()
{
    return UserVisibleDrives(Platform().Mounts->Entries());
}
