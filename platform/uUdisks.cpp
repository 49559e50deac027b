/*
 * Talks to udisks2 over D-Bus with blocking calls: it finds the block device and drive behind a
 * device path, unmounts a stick, and powers it off or ejects it. Lookup resolves the path through
 * the Manager, then reads the drive and its Removable and CanPowerOff properties. Unmount and
 * PowerOff send one method call with Options, and OutcomeOf turns the reply into a TOutcome,
 * naming a failure through RemovalErrorOf. Every call goes over Bus(): the bus given at
 * construction, or else the system bus.
 */
#include "uUdisks.h"

#include "uMountTable.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

const QString Service = "org.freedesktop.UDisks2";
// A prefix ending in a dot, joined to a short interface name such as "Drive".
const QString Interface = "org.freedesktop.UDisks2.";
constexpr int QueryTimeoutMs = 5000;
constexpr int ChangeTimeoutMs = 60000; // flushing and powering off a slow stick takes its time

// udisks2 may ask the user for a password on an unprivileged desktop; VELMO's own dialogs
// are where the user decides, so it never waits on one of polkit's.
QVariantMap Options()
{
    // Sent as the only argument of each change call.
    return {{"auth.no_user_interaction", true}};
}

QVariant Property(const QDBusConnection& bus, const QString& object, const QString& interface,
                  const QString& name)
{
    QDBusMessage get =
        QDBusMessage::createMethodCall(Service, object, "org.freedesktop.DBus.Properties", "Get");
    // Properties.Get takes the full interface name and the property's name; the answer comes
    // wrapped in a QDBusVariant.
    get << Interface + interface << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, QueryTimeoutMs);
    // On failure the QVariant is invalid: toBool gives false and value<QDBusObjectPath> gives an
    // empty path.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

TOutcome<TRemovalError> OutcomeOf(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return TDone{};
    return Failed(RemovalErrorOf(reply.errorName(), reply.errorMessage()));
}

} // namespace

TUdisks::TUdisks(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

QDBusConnection TUdisks::Bus() const
{
    // Without a given bus, systemBus() is asked again on each call.
    return m_bus.value_or(QDBusConnection::systemBus());
}

TUdisksLookup TUdisks::Lookup(const QString& devicePath) const
{
    const QDBusConnection bus = Bus();
    if (!bus.isConnected())
        return {std::nullopt, TUdisksMiss::Unreachable};
    // Only paths under /dev/ are sent to udisks2.
    if (!devicePath.startsWith("/dev/"))
        return {std::nullopt, TUdisksMiss::UnknownDevice};
    QDBusMessage resolve = QDBusMessage::createMethodCall(
        Service, "/org/freedesktop/UDisks2/Manager", Interface + "Manager", "ResolveDevice");
    // ResolveDevice takes a device spec holding the path, then an empty options map.
    resolve << QVariantMap{{"path", devicePath}} << QVariantMap();
    const QDBusMessage reply = bus.call(resolve, QDBus::Block, QueryTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        // A reply that is not an error, as when none comes back, counts as unreachable; an error
        // counts only when IsUnreachableError knows its name, and any other means udisks2 does not
        // know the device.
        const bool unreachable =
            reply.type() != QDBusMessage::ErrorMessage || IsUnreachableError(reply.errorName());
        return {std::nullopt, unreachable ? TUdisksMiss::Unreachable : TUdisksMiss::UnknownDevice};
    }
    QList<QDBusObjectPath> blocks;
    // The answer is a list of object paths; the first one is used.
    reply.arguments().constFirst().value<QDBusArgument>() >> blocks;
    if (blocks.isEmpty())
        return {std::nullopt, TUdisksMiss::UnknownDevice};
    TUdisksStick stick;
    stick.BlockObject = blocks.constFirst().path();
    stick.DriveObject =
        Property(bus, stick.BlockObject, "Block", "Drive").value<QDBusObjectPath>().path();
    // An empty path, as a failed property read gives, becomes "/", so HasDrive is false.
    if (stick.DriveObject.isEmpty())
        stick.DriveObject = "/";
    // Without a drive, Removable and CanPowerOff stay false.
    if (stick.HasDrive()) {
        stick.Removable = Property(bus, stick.DriveObject, "Drive", "Removable").toBool();
        stick.CanPowerOff = Property(bus, stick.DriveObject, "Drive", "CanPowerOff").toBool();
    }
    return {stick};
}

QDBusMessage TUdisks::Call(const QString& object, const QString& interface,
                           const QString& method) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, object, Interface + interface, method);
    call << Options();
    return Bus().call(call, QDBus::Block, ChangeTimeoutMs);
}

TOutcome<TRemovalError> TUdisks::Unmount(const TUdisksStick& stick) const
{
    const QDBusMessage reply = Call(stick.BlockObject, "Filesystem", "Unmount");
    // A stick that is already unmounted counts as done, so a repeated unmount succeeds.
    if (reply.errorName() == Interface + "Error.NotMounted")
        return TDone{};
    return OutcomeOf(reply);
}

TOutcome<TRemovalError> TUdisks::PowerOff(const TUdisksStick& stick) const
{
    if (!stick.HasDrive())
        return TDone{};
    return OutcomeOf(Call(stick.DriveObject, "Drive", PowerOffMethod(stick)));
}

QString TUdisks::PowerOffMethod(const TUdisksStick& stick)
{
    return stick.CanPowerOff ? "PowerOff" : "Eject";
}

bool IsUnreachableError(const QString& errorName)
{
    static const QStringList unreachable = {"ServiceUnknown", "NameHasNoOwner", "NoReply",
                                            "Disconnected",   "NoServer",       "Timeout",
                                            "TimedOut"};
    // Only the standard D-Bus error names count: "org.freedesktop.DBus.Error.NoReply" does, while
    // a udisks2 error ending in Timeout does not.
    return errorName.startsWith("org.freedesktop.DBus.Error.") &&
           unreachable.contains(errorName.section('.', -1));
}

TRemovalError RemovalErrorOf(const QString& errorName, const QString& message)
{
    // The last dotted part: "org.freedesktop.UDisks2.Error.DeviceBusy" gives "DeviceBusy". Only
    // Refused keeps udisks2's message.
    const QString name = errorName.section('.', -1);
    if (name == "DeviceBusy")
        return {TRemovalFailure::Busy, {}};
    if (name.startsWith("NotAuthorized"))
        return {TRemovalFailure::NotAuthorized, {}};
    if (IsUnreachableError(errorName))
        return {TRemovalFailure::Unreachable, {}};
    return {TRemovalFailure::Refused, message};
}

bool OffersStickRemoval(const QString& mountPoint, const std::function<bool()>& removableByUdisks)
{
    // The short-circuit asks udisks2 only for a mount point outside the media folder.
    return IsInDesktopMediaFolder(mountPoint) || removableByUdisks();
}
