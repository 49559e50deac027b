#pragma once

#include <QByteArray>
#include <QString>

// Empty when this process has entered a mount namespace of its own whose mounts propagate
// nowhere (the first call enters it), else why it cannot have one.
QString EnterPrivateMountNamespace();

// A filesystem mounted on a folder for this test process only. The process first enters a
// mount namespace of its own whose mounts propagate nowhere, so nothing outside the test ever
// sees them. Needs the right to mount; where that is missing (no root, or a chroot, whose root
// is no mount point that could be made private) nothing is mounted and Why() says why.
class TPrivateMount {
public:
    // The source is a device, or none for a filesystem without one (tmpfs).
    TPrivateMount(const QString& folder, const QString& fsType, unsigned long flags = 0,
                  const QString& options = {}, const QString& source = {});
    ~TPrivateMount();
    TPrivateMount(const TPrivateMount&) = delete;
    TPrivateMount& operator=(const TPrivateMount&) = delete;

    bool Mounted() const { return m_why.isEmpty(); }
    QString Why() const { return m_why; } // empty when mounted

private:
    QByteArray m_folder;
    QString m_why;
};
