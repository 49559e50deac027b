/*
 * Mounts a filesystem on a folder inside a mount namespace that is entered once per process and
 * made private from / down, so the mount never propagates out. The mount is detached when its
 * object goes.
 */
#include "PrivateMount.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

QString SystemError(const char* what)
{
    return QString("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString EnterPrivateMountNamespace()
{
    // The static lambda runs only on the first call; every later call returns that first result,
    // whether success or reason.
    static const QString why = []() -> QString {
        if (unshare(CLONE_NEWNS) != 0)
            return SystemError("no mount namespace of its own");
        // / is made private recursively so that mounts made after unshare do not propagate back to
        // the parent namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return SystemError("cannot make / private");
        return {};
    }();
    return why;
}

TPrivateMount::TPrivateMount(const QString& folder, const QString& fsType, unsigned long flags,
                             const QString& options, const QString& source)
    : m_folder(QFile::encodeName(folder))
    , m_why(EnterPrivateMountNamespace())
{
    if (!m_why.isEmpty())
        return;
    const QByteArray type = fsType.toUtf8();
    const QByteArray data = options.toUtf8();
    // Without a source, the type name stands in as the device, as tmpfs takes it.
    const QByteArray device = source.isEmpty() ? type : QFile::encodeName(source);
    if (mount(device.constData(), m_folder.constData(), type.constData(), flags,
              data.isEmpty() ? nullptr : data.constData()) != 0)
        m_why = SystemError("cannot mount");
}

TPrivateMount::~TPrivateMount()
{
    // MNT_DETACH unmounts lazily, so a file still open under the folder does not keep the mount in
    // place.
    if (Mounted())
        umount2(m_folder.constData(), MNT_DETACH);
}
