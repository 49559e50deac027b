#pragma once

#include "PrivateMount.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real stick for a test: a filesystem ("ext4" or "exfat") with a known label (and, for ext4, a
// known UUID) in an image file made by Debian's mkfs tools, attached to a loop device and
// mounted on a folder for this test process only (see TPrivateMount): ext4 by the kernel, exFAT
// by exfat-fuse (this kernel may have no exFAT driver). Needs root, loop devices and the tools;
// where any is missing nothing is mounted and Why() says why. Everything is undone when it
// goes, whatever happened.
class TLoopStick {
public:
    static inline const QString Uuid = "0b5e55ed-7e57-4a11-8c4d-5713c0ffee01";
    static inline const QString Label = "VELMOSTICK";

    explicit TLoopStick(const QString& folder, const QString& fsType = "ext4",
                        int sizeKiB = 16 * 1024);
    ~TLoopStick();
    TLoopStick(const TLoopStick&) = delete;
    TLoopStick& operator=(const TLoopStick&) = delete;

    bool Mounted() const { return m_why.isEmpty(); }
    QString Why() const { return m_why; } // empty when mounted
    QString Device() const { return m_device; }

    // Writes a filler file until not one more byte fits, then frees `spareBytes` of it.
    bool FillUp(qint64 spareBytes);

private:
    QString Attach(const QString& fsType, int sizeKiB);
    QString Mount(const QString& fsType);

    QString m_folder;
    QTemporaryDir m_imageFolder;
    QString m_device;
    std::unique_ptr<TPrivateMount> m_kernelMount; // ext4; exFAT is mounted through FUSE
    bool m_fuseMounted = false;
    QString m_why;
};
