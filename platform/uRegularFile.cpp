#include "uRegularFile.h"

#include "uDescriptor.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

TDescriptor OpenedRegularFile(const QString& path, TLinks links)
{
    // O_NONBLOCK: opening a named pipe returns at once instead of waiting for a writer.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == TLinks::Refused)
        flags |= O_NOFOLLOW;
    TDescriptor file(open(QFile::encodeName(path).constData(), flags));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return TDescriptor();
    // Reads of a regular file never wait on O_NONBLOCK anyway; what reads it later expects the
    // ordinary mode.
    fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

} // namespace

bool OpenRegularFile(QFile& file, TLinks links)
{
    TDescriptor opened = OpenedRegularFile(file.fileName(), links);
    if (opened.Get() < 0 ||
        !file.open(opened.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    opened.Release();
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 largest, TLinks links)
{
    QFile file(path);
    if (!OpenRegularFile(file, links) || file.size() > largest)
        return std::nullopt;
    // A file that grows after its size was read is still read no further than the bound.
    QByteArray bytes = file.read(largest + 1);
    if (bytes.size() > largest || file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}
