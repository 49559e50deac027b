#pragma once

#include <QString>
#include <QTemporaryDir>

// A small stick of the given filesystem ("ext4" or "exfat") on a loop device, made by Debian's
// mkfs tools and mounted on a folder for this test process only (see TPrivateMount): ext4 by
// the kernel, exFAT by exfat-fuse (this kernel may have no exFAT driver). Needs root, loop
// devices and the tools; where any is missing nothing is mounted and Why() says why. Unmounted
// and its loop device let go at the end, whatever happened.
class TLoopStick {
public:
    TLoopStick(const QString& folder, const QString& fsType);
    ~TLoopStick();
    TLoopStick(const TLoopStick&) = delete;
    TLoopStick& operator=(const TLoopStick&) = delete;

    bool Mounted() const { return m_why.isEmpty(); }
    QString Why() const { return m_why; } // empty when mounted

private:
    QString Attach(const QString& fsType);
    QString Mount(const QString& fsType);

    QTemporaryDir m_work;
    QString m_folder;
    QString m_device;
    QString m_why;
};
