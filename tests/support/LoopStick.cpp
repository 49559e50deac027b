#include "LoopStick.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Runs a system tool; empty when it worked, else what it said.
QString Run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program + ": " + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return {};
}

} // namespace

TLoopStick::TLoopStick(const QString& folder, int sizeKiB)
    : m_folder(folder)
{
    const QString image = m_imageFolder.path() + "/stick.img";
    m_why = Run("mkfs.ext4", {"-q", "-F", "-m", "0", "-b", "1024", "-U", Uuid, "-L", Label, image,
                              QString::number(sizeKiB)});
    if (m_why.isEmpty())
        m_why = Run("losetup", {"--find", "--show", image}, &m_device);
    if (!m_why.isEmpty())
        return;
    m_mount = std::make_unique<TPrivateMount>(folder, "ext4", 0, QString(), m_device);
    m_why = m_mount->Why();
}

TLoopStick::~TLoopStick()
{
    m_mount.reset();
    if (!m_device.isEmpty())
        static_cast<void>(Run("losetup", {"-d", m_device}));
}

bool TLoopStick::FillUp(qint64 spareBytes)
{
    const QString path = m_folder + "/filler";
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    qint64 written = 0;
    for (qsizetype size = block.size(); size > 0;) {
        const ssize_t wrote = write(fd, block.constData(), static_cast<size_t>(size));
        if (wrote < 0)
            size /= 2;
        else
            written += wrote;
    }
    const bool full = errno == ENOSPC;
    const bool freed = ftruncate(fd, std::max<qint64>(written - spareBytes, 0)) == 0;
    fsync(fd);
    close(fd);
    return full && freed;
}
