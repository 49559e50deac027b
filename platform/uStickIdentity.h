#pragma once

#include <QString>

// What tells one stick from another on this computer: its filesystem's UUID where the system
// gives it, else its label and size.
struct TStickIdentity {
    QString Uuid;
    QString Label;
    qint64 Size = 0; // the filesystem's size in bytes

    bool operator==(const TStickIdentity&) const = default;
};

// The identity of the filesystem mounted at mountPoint: its device's UUID and label from the
// system's links in /dev/disk, or read from the device itself where that may be read; its size
// from the mounted filesystem. Fields the system does not give stay empty.
TStickIdentity StickIdentityOf(const QString& mountPoint);
