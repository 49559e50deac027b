#pragma once

#include "PrivateMount.h"

#include <QString>

// A small tmpfs on a folder, for this test process only (see TPrivateMount), that a test fills
// up or makes read-only once it has put its files there.
class TSmallMount {
public:
    explicit TSmallMount(const QString& folder);

    bool Mounted() const { return m_mount.Mounted(); }
    QString Why() const { return m_mount.Why(); }

    // Writes a filler file until not one more byte fits; true when that is so.
    bool FillUp();
    // Mounts it again read-only, its files kept; true when that worked.
    bool MakeReadOnly();

private:
    QString m_folder;
    TPrivateMount m_mount;
};

// The two troubles a small mount makes, as the rows of a data-driven test: the columns "full"
// (false: read-only) and "reason", the system's words for the failed write.
void AddFullAndReadOnlyRows();
