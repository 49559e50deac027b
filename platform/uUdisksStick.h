#pragma once

#include <QString>

#include <optional>

// What udisks2 knows of the block device a stick's filesystem was mounted from.
struct TUdisksStick {
    QString BlockObject; // the block device's object path
    QString DriveObject; // its drive's object path; "/" when udisks2 gives it none
    bool Removable = false;
    bool CanPowerOff = false;

    bool HasDrive() const { return DriveObject != "/"; }
    bool operator==(const TUdisksStick&) const = default;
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

// Why a step of the removal failed, with udisks2's message or the system's words where the
// failure has them.
struct TRemovalError {
    TRemovalFailure Failure = TRemovalFailure::Refused;
    QString Detail;

    bool operator==(const TRemovalError&) const = default;
};
