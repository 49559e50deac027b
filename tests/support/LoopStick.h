#pragma once

#include "PrivateMount.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real stick for a test: an ext4 filesystem with a known UUID and label in an image file,
// attached to a loop device and mounted on a folder for this test process only (see
// TPrivateMount). Needs the right to make loop devices and to mount; where either is missing
// nothing is mounted and Why() says why. Everything is undone when it goes.
class TLoopStick {
public:
    static inline const QString Uuid = "0b5e55ed-7e57-4a11-8c4d-5713c0ffee01";
    static inline const QString Label = "VELMOSTICK";

    TLoopStick(const QString& folder, int sizeKiB);
    ~TLoopStick();
    TLoopStick(const TLoopStick&) = delete;
    TLoopStick& operator=(const TLoopStick&) = delete;

    bool Mounted() const { return m_why.isEmpty(); }
    QString Why() const { return m_why; }
    QString Device() const { return m_device; }

    // Writes a filler file until not one more byte fits, then frees `spareBytes` of it.
    bool FillUp(qint64 spareBytes);

private:
    QString m_folder;
    QTemporaryDir m_imageFolder;
    QString m_device;
    std::unique_ptr<TPrivateMount> m_mount;
    QString m_why;
};
