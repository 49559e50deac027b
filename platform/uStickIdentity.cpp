#include "uStickIdentity.h"

#include "uMountTable.h"
#include "uPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <blkid.h>
#include <sys/statvfs.h>

namespace {

// The device a mount point was mounted from, as the mount table names it.
QString DeviceOf(const QString& mountPoint)
{
    for (const TMountEntry& entry : Platform().Mounts->Entries()) {
        if (entry.MountPoint == mountPoint)
            return entry.Source;
    }
    return {};
}

// The name of the link in /dev/disk/<kind> that leads to the device: udev's UUID or label.
QString LinkNameFor(const QString& kind, const QString& device)
{
    const QString real = QFileInfo(device).canonicalFilePath();
    if (real.isEmpty())
        return {};
    const QFileInfoList links = QDir("/dev/disk/" + kind).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo& link : links) {
        if (link.canonicalFilePath() == real)
            return link.fileName();
    }
    return {};
}

// Reads the UUID and label from the device's superblock; needs the right to read the device.
void ProbeDevice(const QString& device, TStickIdentity& identity)
{
    blkid_probe probe = blkid_new_probe_from_filename(QFile::encodeName(device).constData());
    if (!probe)
        return;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL);
    if (blkid_do_safeprobe(probe) == 0) {
        const char* value = nullptr;
        if (blkid_probe_lookup_value(probe, "UUID", &value, nullptr) == 0)
            identity.Uuid = QString::fromUtf8(value);
        if (blkid_probe_lookup_value(probe, "LABEL", &value, nullptr) == 0)
            identity.Label = QString::fromUtf8(value);
    }
    blkid_free_probe(probe);
}

qint64 FilesystemSize(const QString& mountPoint)
{
    struct statvfs facts {};
    if (statvfs(QFile::encodeName(mountPoint).constData(), &facts) != 0)
        return 0;
    return static_cast<qint64>(facts.f_blocks) * static_cast<qint64>(facts.f_frsize);
}

} // namespace

TStickIdentity StickIdentityOf(const QString& mountPoint)
{
    TStickIdentity identity;
    identity.Size = FilesystemSize(mountPoint);
    const QString device = DeviceOf(mountPoint);
    if (!device.startsWith("/dev/"))
        return identity;
    identity.Uuid = LinkNameFor("by-uuid", device);
    identity.Label = LinkNameFor("by-label", device);
    if (identity.Uuid.isEmpty())
        ProbeDevice(device, identity);
    return identity;
}
