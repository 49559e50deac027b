#include "uSealedCopy.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>

// Linux 6.3's flag, which older headers lack, for a memory file that may be executed; older
// kernels refuse it as unknown.
#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

namespace {

TCopyFailure SystemRefused()
{
    return {TCopyRefusal::SystemRefused, errno};
}

TDescriptor NewMemoryFile()
{
    const unsigned flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
    // Where the system makes memory files unexecutable by default, this one must be.
    TDescriptor file(memfd_create("velmo-program", flags | MFD_EXEC));
    if (file.Get() >= 0 || errno != EINVAL)
        return file;
    return TDescriptor(memfd_create("velmo-program", flags));
}

bool WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= std::size_t(written);
    }
    return true;
}

// Copies exactly `size` bytes; refused when the source is shorter or a read or write fails.
std::optional<TCopyFailure> CopyBytes(int from, int to, std::uint64_t size)
{
    std::array<char, 64 * 1024> buffer{};
    while (size > 0) {
        const ssize_t got = read(from, buffer.data(), std::min<std::uint64_t>(size, buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            return TCopyFailure{TCopyRefusal::EndsEarly, 0};
        if (got < 0 || !WriteAll(to, buffer.data(), std::size_t(got)))
            return SystemRefused();
        size -= std::uint64_t(got);
    }
    return std::nullopt;
}

} // namespace

TResult<TDescriptor, TCopyFailure> SealedCopy(const QString& path, std::uint64_t size)
{
    const TDescriptor source(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0)
        return Failed(SystemRefused());
    TDescriptor copy = NewMemoryFile();
    if (copy.Get() < 0)
        return Failed(SystemRefused());
    if (const std::optional<TCopyFailure> refused = CopyBytes(source.Get(), copy.Get(), size))
        return Failed(*refused);
    if (fcntl(copy.Get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) !=
        0)
        return Failed(SystemRefused());
    return copy;
}
