/*
 * Drives a stick managed by a udisks2 of the test's own. The constructor resolves the device named
 * by VELMO_STICK_DEVICE to its udisks2 objects and clears the device when udisks2 does not know
 * it. MountWithData asks udisks2 to mount the stick, finds the mount in /proc/self/mountinfo and
 * writes a data file there. IsMounted and UnmountIfMounted check and undo that mount by its mount
 * point.
 */
#include "SandboxStick.h"

#include "uProcFile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QFile>

#include <algorithm>

namespace {

QDBusMessage CallUdisks(const QString& object, const QString& interface, const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.UDisks2", object, "org.freedesktop.UDisks2." + interface, method);
    // The Mount and Unmount calls made here take an options map, and an empty one is sent.
    call << QVariantMap();
    // Blocks for up to 30 seconds on the system bus; a failure comes back as an error reply
    // message.
    return QDBusConnection::systemBus().call(call, QDBus::Block, 30000);
}

QList<TMountEntry> Mounts()
{
    return ParseMountInfo(ReadProcFile("/proc/self/mountinfo"));
}

} // namespace

TSandboxStick::TSandboxStick()
    : m_device(qEnvironmentVariable("VELMO_STICK_DEVICE"))
{
    if (m_device.isEmpty())
        return;
    const std::optional<TUdisksStick> stick = TUdisks().StickOf(m_device);
    if (stick)
        m_udisks = *stick;
    else
        m_device.clear();
}

QString TSandboxStick::Why() const
{
    // When VELMO_UDISKS_SANDBOX is set, its text is the reason.
    return "no udisks2 of the test's own: " +
           qEnvironmentVariable("VELMO_UDISKS_SANDBOX",
                                "not run by tests/support/udisks-sandbox.sh");
}

bool TSandboxStick::MountWithData()
{
    const QDBusMessage reply = CallUdisks(m_udisks.BlockObject, "Filesystem", "Mount");
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning() << "udisks2 does not mount the stick:" << reply.errorMessage();
        return false;
    }
    // udisks2 replies with the mount point it chose.
    const QString mountPoint = reply.arguments().value(0).toString();
    // Of several entries with that mount point, the last one listed is kept.
    for (const TMountEntry& entry : Mounts()) {
        if (entry.MountPoint == mountPoint)
            m_mount = entry;
    }
    QFile file(mountPoint + "/data.bin");
    // Fails when the mount is not found in mountinfo or when the data file cannot be written.
    return m_mount.MountPoint == mountPoint && file.open(QIODevice::WriteOnly) &&
           file.write("stick data") > 0;
}

bool TSandboxStick::IsMounted() const
{
    const QList<TMountEntry> mounts = Mounts();
    return std::any_of(mounts.begin(), mounts.end(), [this](const TMountEntry& entry) {
        return entry.MountPoint == m_mount.MountPoint;
    });
}

void TSandboxStick::UnmountIfMounted()
{
    // Only a mount that is still present is unmounted, so a second call, or a call after an
    // outside unmount, sends udisks2 nothing.
    if (IsMounted())
        CallUdisks(m_udisks.BlockObject, "Filesystem", "Unmount");
}
