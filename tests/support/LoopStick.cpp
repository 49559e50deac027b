/*
 * Builds a test stick in two steps. Attach makes an image file in a temporary folder, formats it
 * with mkfs and binds it to a free loop device. Mount then mounts that device on the folder, ext4
 * through a TPrivateMount and exFAT through exfat-fuse inside the process's private mount
 * namespace. The first failing step's message is kept in m_why, and the steps after it are
 * skipped. The destructor undoes the work in reverse: the kernel mount, then the FUSE mount, then
 * the loop device, each only if it was made.
 */
#include "LoopStick.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Runs a system tool; empty when it worked, else what it said. Its output in `output`.
QString Run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that hangs is given up on after 30 seconds, and the QProcess error string becomes the
    // reason.
    if (!process.waitForFinished(30000))
        return program + ": " + process.errorString();
    // A crash and a non-zero exit both count as failure, with the trimmed stderr as the reason;
    // standard output is handed back only on success.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return {};
}

QStringList MkfsOptions(const QString& fsType)
{
    // mkfs.ext4 runs quietly and forced onto a plain file, with no reserved blocks and 1 KiB
    // blocks, plus the known UUID and label; every other type gets only the label.
    if (fsType == "ext4")
        return {
            "-q", "-F", "-m", "0", "-b", "1024", "-U", TLoopStick::Uuid, "-L", TLoopStick::Label};
    return {"-L", TLoopStick::Label};
}

} // namespace

TLoopStick::TLoopStick(const QString& folder, const QString& fsType, int sizeKiB)
    : m_folder(folder)
{
    // Mounting is tried only once the image is attached, so m_why keeps the first reason.
    m_why = Attach(fsType, sizeKiB);
    if (m_why.isEmpty())
        m_why = Mount(fsType);
}

TLoopStick::~TLoopStick()
{
    // The kernel mount goes first so the device is out of use when losetup detaches it.
    m_kernelMount.reset();
    if (m_fuseMounted)
        umount2(QFile::encodeName(m_folder).constData(), 0);
    // A device still open (exfat-fuse ending) is let go when it closes.
    if (!m_device.isEmpty())
        static_cast<void>(Run("losetup", {"-d", m_device}));
}

QString TLoopStick::Attach(const QString& fsType, int sizeKiB)
{
    const QString image = m_imageFolder.filePath("stick.img");
    QFile file(image);
    // sizeKiB is widened to qint64 before multiplying, so the byte count cannot overflow an int:
    // 16384 KiB becomes 16777216 bytes.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(sizeKiB) * 1024))
        return "cannot make the stick's image: " + file.errorString();
    file.close();
    if (QString why = Run("mkfs." + fsType, MkfsOptions(fsType) + QStringList{image});
        !why.isEmpty())
        return why;
    // --find --show picks a free loop device and prints its name into m_device; on failure
    // m_device stays empty, and the destructor detaches nothing.
    return Run("losetup", {"--find", "--show", image}, &m_device);
}

QString TLoopStick::Mount(const QString& fsType)
{
    // TPrivateMount enters the private namespace itself, so here it is entered only for FUSE.
    if (fsType != "exfat") {
        m_kernelMount = std::make_unique<TPrivateMount>(m_folder, fsType, 0, QString(), m_device);
        return m_kernelMount->Why();
    }
    if (QString why = EnterPrivateMountNamespace(); !why.isEmpty())
        return why;
    QString why = Run("mount.exfat-fuse", {m_device, m_folder});
    // Tells the destructor whether there is a FUSE mount to undo.
    m_fuseMounted = why.isEmpty();
    return why;
}

bool TLoopStick::FillUp(qint64 spareBytes)
{
    const QString path = m_folder + "/filler";
    // There is no O_TRUNC, so an existing filler is written over from its start.
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    qint64 written = 0;
    // Whole 4096-byte blocks are written until one fails. After that the size halves on each
    // failure (2048, 1024, … 1), so the last few free bytes are filled too, and the loop ends once
    // the size reaches 0.
    for (qsizetype size = block.size(); size > 0;) {
        const ssize_t wrote = write(fd, block.constData(), static_cast<size_t>(size));
        if (wrote < 0)
            size /= 2;
        else
            written += wrote;
    }
    // The loop ends only after write failures, so errno holds the last failure; ENOSPC shows that
    // a full disk stopped it.
    const bool full = errno == ENOSPC;
    // The file is cut back by spareBytes to leave that much room, never to less than zero length.
    const bool freed = ftruncate(fd, std::max<qint64>(written - spareBytes, 0)) == 0;
    fsync(fd);
    close(fd);
    return full && freed;
}
