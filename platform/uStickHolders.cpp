#include "uStickHolders.h"

#include "uProcFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr dev_t NoDevice = 0;

struct TStickFilesystem {
    dev_t Device = NoDevice;      // the filesystem's device number (st_dev of its files)
    dev_t BlockDevice = NoDevice; // the block device it was mounted from, if any
};

// What one process holds, as far as it matters here.
struct TProcessHoldings {
    bool Readable = false;
    bool HoldsStick = false;
    bool HoldsFuse = false;
    bool HoldsBlockDevice = false;
};

std::optional<struct stat> StatOf(const QString& path)
{
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

TStickFilesystem FilesystemOf(const TMountEntry& stick)
{
    TStickFilesystem filesystem;
    if (const auto mountPoint = StatOf(stick.MountPoint))
        filesystem.Device = mountPoint->st_dev;
    if (const auto source = StatOf(stick.Source); source && S_ISBLK(source->st_mode))
        filesystem.BlockDevice = source->st_rdev;
    return filesystem;
}

// /dev/fuse: the kernel's fixed character device 10:229, however /dev names it.
bool IsFuseDevice(const struct stat& info)
{
    constexpr unsigned FuseMajor = 10;
    constexpr unsigned FuseMinor = 229;
    return S_ISCHR(info.st_mode) && major(info.st_rdev) == FuseMajor &&
           minor(info.st_rdev) == FuseMinor;
}

// A line of /proc/PID/maps: address, permissions, offset, device (hex major:minor), inode, path.
bool MapsHold(const QByteArray& maps, dev_t device)
{
    const QByteArray wanted = QByteArray::number(major(device), 16).rightJustified(2, '0') + ':' +
                              QByteArray::number(minor(device), 16).rightJustified(2, '0');
    for (const QByteArray& line : maps.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(4) != "0" && fields.at(3) == wanted)
            return true;
    }
    return false;
}

TProcessHoldings HoldingsOf(const QString& process, const TStickFilesystem& stick)
{
    TProcessHoldings holdings;
    for (const char* link : {"/cwd", "/root", "/exe"}) {
        const auto info = StatOf(process + link);
        if (!info)
            continue;
        holdings.Readable = true;
        holdings.HoldsStick |= info->st_dev == stick.Device;
    }
    if (!holdings.Readable)
        return holdings; // another user's, a kernel thread or one that has just ended
    const QDir fds(process + "/fd");
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const auto info = StatOf(fds.filePath(fd));
        if (!info)
            continue;
        holdings.HoldsStick |= info->st_dev == stick.Device;
        holdings.HoldsFuse |= IsFuseDevice(*info);
        holdings.HoldsBlockDevice |= stick.BlockDevice != NoDevice && S_ISBLK(info->st_mode) &&
                                     info->st_rdev == stick.BlockDevice;
    }
    if (!holdings.HoldsStick)
        holdings.HoldsStick = MapsHold(ReadProcFile(process + "/maps"), stick.Device);
    return holdings;
}

QString NameOf(int pid)
{
    return QString::fromUtf8(ReadProcFile(QString("/proc/%1/comm").arg(pid)).trimmed());
}

QList<int> ProcessIds()
{
    QList<int> pids;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (number && pid != getpid())
            pids.append(pid);
    }
    return pids;
}

// Gone, or ended and waiting for its parent to collect it (which holds nothing any more).
bool HasEnded(int pid)
{
    const QByteArray stat = ReadProcFile(QString("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    return nameEnd < 0 || stat.mid(nameEnd + 2, 1) == "Z";
}

// A Windows program runs inside Wine's loader; its name is the .exe file's.
bool IsWindowsProgram(const TStickHolder& holder)
{
    if (holder.Name.endsWith(".exe", Qt::CaseInsensitive))
        return true;
    const QString program = QFile::symLinkTarget(QString("/proc/%1/exe").arg(holder.Pid));
    return QFileInfo(program).fileName().startsWith("wine");
}

QByteArray WinePrefixOf(int pid)
{
    const QByteArray environment = ReadProcFile(QString("/proc/%1/environ").arg(pid));
    for (const QByteArray& entry : environment.split('\0')) {
        if (entry.startsWith("WINEPREFIX="))
            return entry.mid(int(sizeof "WINEPREFIX=") - 1);
    }
    return {}; // Wine's default prefix
}

// The wineservers that serve the Windows programs among the holders: same prefix.
QList<TStickHolder> WineServersOf(const QList<TStickHolder>& holders)
{
    QList<QByteArray> prefixes;
    for (const TStickHolder& holder : holders) {
        if (IsWindowsProgram(holder))
            prefixes.append(WinePrefixOf(holder.Pid));
    }
    QList<TStickHolder> servers;
    if (prefixes.isEmpty())
        return servers;
    for (const int pid : ProcessIds()) {
        const TStickHolder server{pid, "wineserver"};
        if (NameOf(pid) == server.Name && !holders.contains(server) &&
            prefixes.contains(WinePrefixOf(pid)))
            servers.append(server);
    }
    return servers;
}

// Signals the holders still running the program they were found with; returns those.
QList<TStickHolder> Signal(const QList<TStickHolder>& holders, int signal)
{
    QList<TStickHolder> signalled;
    for (const TStickHolder& holder : holders) {
        if (!HasEnded(holder.Pid) && NameOf(holder.Pid) == holder.Name &&
            kill(holder.Pid, signal) == 0)
            signalled.append(holder);
    }
    return signalled;
}

void WaitForEnd(const QList<TStickHolder>& holders, std::chrono::milliseconds grace)
{
    constexpr auto step = std::chrono::milliseconds(50);
    for (auto waited = std::chrono::milliseconds(0); waited < grace; waited += step) {
        if (std::all_of(holders.begin(), holders.end(),
                        [](const TStickHolder& holder) { return HasEnded(holder.Pid); }))
            return;
        QThread::msleep(static_cast<unsigned long>(step.count()));
    }
}

} // namespace

QList<TStickHolder> FindStickHolders(const TMountEntry& stick)
{
    const TStickFilesystem filesystem = FilesystemOf(stick);
    QList<TStickHolder> holders;
    if (filesystem.Device == NoDevice)
        return holders;
    for (const int pid : ProcessIds()) {
        const TProcessHoldings holdings = HoldingsOf(QString("/proc/%1").arg(pid), filesystem);
        const bool fuseDaemon = holdings.HoldsFuse && holdings.HoldsBlockDevice;
        if (holdings.HoldsStick && !fuseDaemon)
            holders.append({pid, NameOf(pid)});
    }
    return holders;
}

QList<TStickHolder> EndStickHolders(const QList<TStickHolder>& holders, const TMountEntry& stick,
                                    std::chrono::milliseconds grace)
{
    const QList<TStickHolder> targets = holders + WineServersOf(holders);
    const QList<TStickHolder> terminated = Signal(targets, SIGTERM);
    WaitForEnd(terminated, grace);
    WaitForEnd(Signal(terminated, SIGKILL), grace);
    return FindStickHolders(stick);
}

bool RunsFromStick(const TMountEntry& stick)
{
    const TStickFilesystem filesystem = FilesystemOf(stick);
    return filesystem.Device != NoDevice &&
           MapsHold(ReadProcFile("/proc/self/maps"), filesystem.Device);
}
