#include "LoopStick.h"

#include "PrivateMount.h"

#include <QFile>
#include <QProcess>

#include <sys/mount.h>

namespace {

constexpr qint64 StickBytes = 16 * 1024 * 1024;

// Empty when the command ran and succeeded; else what went wrong. Its output in `output`.
QString Ran(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program + ": " + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(process.readAllStandardError());
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return {};
}

} // namespace

TLoopStick::TLoopStick(const QString& folder, const QString& fsType)
    : m_folder(folder)
{
    m_why = EnterPrivateMountNamespace();
    if (m_why.isEmpty())
        m_why = Attach(fsType);
    if (m_why.isEmpty())
        m_why = Mount(fsType);
}

TLoopStick::~TLoopStick()
{
    if (Mounted())
        umount2(QFile::encodeName(m_folder).constData(), 0);
    // A device still open (exfat-fuse ending) is let go when it closes.
    if (!m_device.isEmpty())
        Ran("losetup", {"-d", m_device});
}

QString TLoopStick::Attach(const QString& fsType)
{
    const QString image = m_work.filePath("stick.img");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(StickBytes))
        return "cannot make the stick's image: " + file.errorString();
    file.close();
    const QStringList options = fsType == "ext4" ? QStringList{"-q", "-F"} : QStringList();
    if (QString why = Ran("mkfs." + fsType, options + QStringList{image}); !why.isEmpty())
        return why;
    return Ran("losetup", {"--find", "--show", image}, &m_device);
}

QString TLoopStick::Mount(const QString& fsType)
{
    if (fsType == "exfat")
        return Ran("mount.exfat-fuse", {m_device, m_folder});
    return Ran("mount", {"-t", fsType, m_device, m_folder});
}
