#include "uRunningProgram.h"

#include "uProcFile.h"

#include <QByteArrayList>

#include <climits>
#include <cstdlib>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray LinkTarget(const char* link)
{
    QByteArray bytes(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = readlink(link, bytes.data(), bytes.size());
    if (size <= 0 || size >= bytes.size())
        return {};
    bytes.truncate(size);
    return bytes;
}

QByteArray ResolvedPath(const QByteArray& path)
{
    char* resolved = realpath(path.constData(), nullptr);
    const QByteArray result(resolved);
    std::free(resolved);
    return result;
}

// The path of one line of /proc/self/maps: it follows the address range, permissions, offset,
// device and inode, after a run of blanks.
QByteArray MappedPath(const QByteArray& line)
{
    qsizetype position = -1;
    for (int field = 0; field < 5; ++field) {
        position = line.indexOf(' ', position + 1);
        if (position < 0)
            return {};
    }
    while (position < line.size() && line[position] == ' ')
        ++position;
    return line.mid(position);
}

bool RangeHolds(const QByteArray& line, quintptr address)
{
    const qsizetype dash = line.indexOf('-');
    const qsizetype blank = line.indexOf(' ');
    if (dash < 0 || blank < dash)
        return false;
    bool startRead = false;
    bool endRead = false;
    const quintptr start = line.left(dash).toULongLong(&startRead, 16);
    const quintptr end = line.mid(dash + 1, blank - dash - 1).toULongLong(&endRead, 16);
    return startRead && endRead && start <= address && address < end;
}

// The file the kernel mapped the code of this very function from. The platform library is
// linked into the program statically, so that is the program file, however it was started.
QByteArray MappedFileOfThisCode()
{
    const auto address = reinterpret_cast<quintptr>(&MappedFileOfThisCode);
    for (const QByteArray& line : ReadProcFile("/proc/self/maps").split('\n')) {
        if (RangeHolds(line, address))
            return MappedPath(line);
    }
    return {};
}

// True when both paths name one file: the same inode of the same device.
bool IsSameFile(const QByteArray& first, const QByteArray& second)
{
    struct stat firstStatus = {};
    struct stat secondStatus = {};
    return stat(first.constData(), &firstStatus) == 0 &&
           stat(second.constData(), &secondStatus) == 0 &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

} // namespace

QByteArray RunningProgramFile()
{
    // The kernel loads the program's dynamic loader itself (and says where) only when it
    // starts the program; a loader started as a program has none.
    if (getauxval(AT_BASE) != 0)
        return LinkTarget("/proc/self/exe");
    const QByteArray passed = qgetenv(ProgramFileVariable);
    const QByteArray resolved = passed.startsWith('/') ? ResolvedPath(passed) : QByteArray();
    if (resolved.isEmpty() || !IsSameFile(resolved, MappedFileOfThisCode()))
        throw EProgramFileUnknown();
    return resolved;
}
