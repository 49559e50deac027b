#pragma once

#include "uPlatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>
#include <optional>

// udisks2 on a bus (the system bus unless a test gives another).
class TUdisks : public IUdisks {
public:
    // Without a bus, the system bus, reached at the first call.
    TUdisks() = default;
    explicit TUdisks(QDBusConnection bus);

    TUdisksLookup Lookup(const QString& devicePath) const override;
    // A filesystem that is not mounted any more counts as unmounted.
    TOutcome<TRemovalError> Unmount(const TUdisksStick& stick) const override;
    // Drive.PowerOff, or Drive.Eject where udisks2 offers no power-off; nothing without a drive.
    TOutcome<TRemovalError> PowerOff(const TUdisksStick& stick) const override;

    // The D-Bus method of the drive that ends the stick's life-cycle: "PowerOff" or "Eject".
    static QString PowerOffMethod(const TUdisksStick& stick);

private:
    QDBusConnection Bus() const;
    QDBusMessage Call(const QString& object, const QString& interface, const QString& method) const;

    std::optional<QDBusConnection> m_bus;
};

// Whether a D-Bus error means udisks2 could not be asked at all (no service, no reply).
bool IsUnreachableError(const QString& errorName);

// What udisks2's refusal means: its error's name and message.
TRemovalError RemovalErrorOf(const QString& errorName, const QString& message);

// Whether VELMO offers to remove the stick it runs from: one mounted where desktops mount
// sticks, or else one udisks2 reports as removable (asked only then).
bool OffersStickRemoval(const QString& mountPoint, const std::function<bool()>& removableByUdisks);
