/*
 * Puts a 256 KiB tmpfs on a folder through TPrivateMount, then spoils it for writing by filling it
 * or remounting it read-only, so tests can see how writes fail.
 */
#include "SmallMount.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

TSmallMount::TSmallMount(const QString& folder)
    : m_folder(folder)
    , m_mount(folder, "tmpfs", 0, "size=256k")
{
}

bool TSmallMount::FillUp()
{
    const QByteArray path = QFile::encodeName(m_folder + "/filler");
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Down to single bytes, so not even a short file fits afterwards.
    for (qsizetype size = block.size(); size > 0;) {
        if (write(fd, block.constData(), size) < 0)
            size /= 2;
    }
    // errno still holds the cause of the last failed write, so only a full disk counts as full.
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
}

bool TSmallMount::MakeReadOnly()
{
    const QByteArray folder = QFile::encodeName(m_folder);
    return mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void AddFullAndReadOnlyRows()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full") << true << "No space left on device";
    QTest::newRow("read-only") << false << "Read-only file system";
}
