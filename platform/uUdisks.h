#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>
#include <optional>

// What udisks2 knows of the block device a stick's filesystem was mounted from.
struct TUdisksStick {
    QString BlockObject; // the block device's object path
    QString DriveObject; // its drive's object path; "/" when udisks2 gives it none
    bool Removable = false;
    bool CanPowerOff = false;

    bool HasDrive() const { return DriveObject != "/"; }
};

// Why udisks2 gave no stick: it could not be asked, or it does not know the device.
enum class TUdisksMiss { Unreachable, UnknownDevice };

// udisks2's answer about a device: the stick, or why there is none.
struct TUdisksLookup {
    std::optional<TUdisksStick> Stick;
    TUdisksMiss Miss = TUdisksMiss::UnknownDevice; // when there is no stick
};

// Why a step of removing the stick failed.
enum class TRemovalFailure {
    None,
    Busy,          // a program still uses the stick
    NotAuthorized, // the user may not remove it
    Unreachable,   // udisks2 cannot be asked
    Refused,       // udisks2 refused for another reason, given in Detail
    // Handing the removal to the system's programs (VELMO runs from the stick):
    StickUnreadable,  // the stick's mount point cannot be read (Detail: the system's words)
    NoSystemGdbus,    // the system has no sh or gdbus of its own
    CannotLeaveStick, // the working folder cannot leave the stick (Detail: the system's words)
    CannotCloseFiles, // the open files cannot be kept from the hand-off (the system's words)
    CannotStartShell, // the system's sh cannot be started (the system's words)
};

// The outcome of a step of the removal: no failure when it worked.
struct TRemovalError {
    TRemovalFailure Failure = TRemovalFailure::None;
    QString Detail; // udisks2's message, or the system's words, where the failure has one

    bool Failed() const { return Failure != TRemovalFailure::None; }
    bool operator==(const TRemovalError&) const = default;
};

// udisks2 on a bus (the system bus unless a test gives another).
class TUdisks {
public:
    explicit TUdisks(QDBusConnection bus = QDBusConnection::systemBus());

    // The stick whose block device is the path (/dev/sdb1), or why udisks2 gives none.
    TUdisksLookup Lookup(const QString& devicePath) const;
    // The same, without the reason: none when udisks2 cannot be reached or does not know it.
    std::optional<TUdisksStick> StickOf(const QString& devicePath) const;

    // Filesystem.Unmount; a filesystem that is not mounted any more counts as done.
    TRemovalError Unmount(const TUdisksStick& stick) const;
    // Drive.PowerOff, or Drive.Eject where udisks2 offers no power-off; nothing without a drive.
    TRemovalError PowerOff(const TUdisksStick& stick) const;

    // The D-Bus method of the drive that ends the stick's life-cycle: "PowerOff" or "Eject".
    static QString PowerOffMethod(const TUdisksStick& stick);

private:
    QDBusMessage Call(const QString& object, const QString& interface, const QString& method) const;

    QDBusConnection m_bus;
};

// Whether a D-Bus error means udisks2 could not be asked at all (no service, no reply).
bool IsUnreachableError(const QString& errorName);

// What udisks2's refusal means: its error's name and message.
TRemovalError RemovalErrorOf(const QString& errorName, const QString& message);

// Whether VELMO offers to remove the stick it runs from: one mounted where desktops mount
// sticks, or else one udisks2 reports as removable (asked only then).
bool OffersStickRemoval(const QString& mountPoint, const std::function<bool()>& removableByUdisks);
