#pragma once

#include "uMountTable.h"
#include "uUdisks.h"

#include <QString>

// The exFAT stick that tests/support/udisks-sandbox.sh gives the test, with the udisks2 of the
// sandbox on the system bus. Available() is false outside the sandbox, and Why() says why.
class TSandboxStick {
public:
    TSandboxStick();

    bool Available() const { return !m_device.isEmpty(); }
    QString Why() const;

    const QString& Device() const { return m_device; }
    const TUdisksStick& Udisks() const { return m_udisks; }
    const TMountEntry& Mount() const { return m_mount; }

    // Mounts it through udisks2 with a file "data.bin" on it; false when that fails.
    bool MountWithData();
    bool IsMounted() const;
    void UnmountIfMounted();

private:
    QString m_device;
    TUdisksStick m_udisks;
    TMountEntry m_mount;
};
