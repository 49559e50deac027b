#include "uStickHolders.h"

#include "uPath.h"
#include "uProcFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// The real user: the first of the four ids of the "Uid:" line of /proc/PID/status.
uid_t RealUidOf(int pid)
{
    const QByteArray status = ReadProcFile(QString("/proc/%1/status").arg(pid));
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        bool number = false;
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&number);
        return number ? uid : TProcessIdentity::UnknownUid;
    }
    return TProcessIdentity::UnknownUid;
}

// Field 22 of /proc/PID/stat; the fields after the program's name in parentheses (which may
// hold spaces and parentheses itself) start with field 3.
qulonglong StartTimeOf(int pid)
{
    constexpr int StartTimeField = 22;
    constexpr int FirstFieldAfterName = 3;
    const QByteArray stat = ReadProcFile(QString("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    return fields.value(StartTimeField - FirstFieldAfterName).toULongLong();
}

TProcessIdentity IdentityOf(int pid)
{
    QString program = QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid));
    if (program.isEmpty())
        program = NameOf(pid);
    return {RealUidOf(pid), StartTimeOf(pid), program};
}

int OpenPidfd(int pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

bool SendSignal(const TDescriptor& pidfd, int signal)
{
    return syscall(SYS_pidfd_send_signal, pidfd.Get(), signal, nullptr, 0) == 0;
}

// The process is there, running or ended but not yet collected by its parent: until then its
// process id is given to no other process. False too for another user's process where this
// one may not signal it.
bool KeepsItsId(const TDescriptor& pidfd)
{
    return SendSignal(pidfd, 0);
}

// Reads about the process under /proc/PID, checking through its pidfd that it kept its
// process id from before the reading to after it: what was read is then its own, not that of
// a later process given the same id. False when it did not.
template <typename Reading> bool ReadOwnProc(const TDescriptor& pidfd, Reading read)
{
    if (!KeepsItsId(pidfd))
        return false;
    read();
    return KeepsItsId(pidfd);
}

// Gone, or ended and waiting for its parent to collect it (which holds nothing any more): its
// pidfd is then readable.
bool HasEnded(const TDescriptor& pidfd)
{
    pollfd ended{pidfd.Get(), POLLIN, 0};
    return poll(&ended, 1, 0) == 1;
}

// A Windows program runs inside Wine's loader; its name is the .exe file's.
bool IsWindowsProgram(const TStickHolder& process)
{
    return process.Name.endsWith(".exe", Qt::CaseInsensitive) ||
           TPath(process.Identity.Program).FileName().startsWith("wine");
}

const QString WineServerName = "wineserver";

QByteArray WinePrefixOf(int pid)
{
    const QByteArray environment = ReadProcFile(QString("/proc/%1/environ").arg(pid));
    for (const QByteArray& entry : environment.split('\0')) {
        if (entry.startsWith("WINEPREFIX="))
            return entry.mid(int(sizeof "WINEPREFIX=") - 1);
    }
    return {}; // Wine's default prefix
}

// A process of this user as read under /proc, with a pidfd on it.
struct TScannedProcess {
    TStickHolder Process;
    TProcessHoldings Holdings;
    QByteArray WinePrefix; // read for Windows programs and wineservers only
};

std::optional<TScannedProcess> Scan(int pid, const TStickFilesystem& stick)
{
    TScannedProcess scanned{{pid, {}, false, {}, TDescriptor(OpenPidfd(pid))}, {}, {}};
    TStickHolder& process = scanned.Process;
    const bool read = process.Pidfd.Get() >= 0 && ReadOwnProc(process.Pidfd, [&] {
                          process.Identity = IdentityOf(pid);
                          if (process.Identity.Uid != getuid())
                              return;
                          process.Name = NameOf(pid);
                          scanned.Holdings = HoldingsOf(QString("/proc/%1").arg(pid), stick);
                          if (IsWindowsProgram(process) || process.Name == WineServerName)
                              scanned.WinePrefix = WinePrefixOf(pid);
                      });
    if (!read || process.Identity.Uid != getuid())
        return std::nullopt;
    return scanned;
}

bool HoldsTheStick(const TProcessHoldings& holdings)
{
    const bool fuseDaemon = holdings.HoldsFuse && holdings.HoldsBlockDevice;
    return holdings.HoldsStick && !fuseDaemon;
}

// Still the process that was found: this user's, with the program and start time it had,
// read while its pidfd showed it kept its process id.
bool IsAsFound(const TStickHolder& holder)
{
    TProcessIdentity now;
    return ReadOwnProc(holder.Pidfd, [&] { now = IdentityOf(holder.Pid); }) &&
           now.Uid == getuid() && now == holder.Identity;
}

using THolderRefs = std::vector<const TStickHolder*>;

// Signals, through their pidfds, the holders still running as found; returns those.
THolderRefs Signal(const THolderRefs& holders, int signal)
{
    THolderRefs signalled;
    for (const TStickHolder* holder : holders) {
        if (!HasEnded(holder->Pidfd) && IsAsFound(*holder) && SendSignal(holder->Pidfd, signal))
            signalled.push_back(holder);
    }
    return signalled;
}

void WaitForEnd(const THolderRefs& holders, std::chrono::milliseconds grace)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + grace;
    for (const TStickHolder* holder : holders) {
        pollfd ended{holder->Pidfd.Get(), POLLIN, 0};
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (poll(&ended, 1, static_cast<int>(std::max<qint64>(left.count(), 0))) >= 0 ||
                errno != EINTR)
                break;
        }
    }
}

} // namespace

TStickHolders FindStickHolders(const TMountEntry& stick)
{
    const TStickFilesystem filesystem = FilesystemOf(stick);
    TStickHolders holders;
    if (filesystem.Device == NoDevice)
        return holders;
    QList<QByteArray> windowsPrefixes;
    std::vector<TScannedProcess> wineServers;
    for (const int pid : ProcessIds()) {
        std::optional<TScannedProcess> scanned = Scan(pid, filesystem);
        if (!scanned)
            continue;
        if (HoldsTheStick(scanned->Holdings)) {
            if (IsWindowsProgram(scanned->Process))
                windowsPrefixes.append(scanned->WinePrefix);
            holders.push_back(std::move(scanned->Process));
        } else if (scanned->Process.Name == WineServerName) {
            wineServers.push_back(std::move(*scanned));
        }
    }
    for (TScannedProcess& server : wineServers) {
        if (windowsPrefixes.contains(server.WinePrefix)) {
            server.Process.ServesWindowsPrograms = true;
            holders.push_back(std::move(server.Process));
        }
    }
    return holders;
}

TStickHolders EndStickHolders(const TStickHolders& holders, const TMountEntry& stick,
                              std::chrono::milliseconds grace)
{
    THolderRefs targets;
    for (const TStickHolder& holder : holders)
        targets.push_back(&holder);
    const THolderRefs terminated = Signal(targets, SIGTERM);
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
