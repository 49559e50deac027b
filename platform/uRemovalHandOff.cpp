#include "uRemovalHandOff.h"

#include <QByteArrayList>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// $1 gdbus, $2 the block device's object, $3 the drive's object ("/" for none), $4 the drive's
// method, $5 the text for success, $6 for a busy stick, $7 the start of any other failure.
// udisks2's refusal is also written to standard error. gdbus reads an argument as a GVariant
// text when it is one: a text that is no GVariant text (as words are not) stays a string.
constexpr char Script[] = R"(gdbus=$1 block=$2 drive=$3 method=$4
udisks() {
    "$gdbus" call --system --timeout 60 --dest org.freedesktop.UDisks2 --object-path "$1" \
        --method "org.freedesktop.UDisks2.$2" -- "{'auth.no_user_interaction': <true>}" 2>&1 >/dev/null
}
tell() {
    "$gdbus" call --session --dest org.freedesktop.Notifications \
        --object-path /org/freedesktop/Notifications --method org.freedesktop.Notifications.Notify \
        -- VELMO 0 drive-removable-media VELMO "$1" "[]" "{}" -1 >/dev/null 2>&1
}
if error=$(udisks "$block" Filesystem.Unmount) &&
    { [ "$drive" = / ] || error=$(udisks "$drive" "Drive.$method"); }; then
    tell "$5"
    exit 0
fi
case $error in
*.DeviceBusy:*) tell "$6" ;;
*) tell "$7${error#*Error:*: }" ;;
esac
printf '%s\n' "$error" >&2
exit 1
)";

// A program of the system, not one on the stick.
QByteArray SystemProgram(const char* name, dev_t stickDevice)
{
    for (const char* folder : {"/usr/bin/", "/bin/"}) {
        const QByteArray path = QByteArray(folder) + name;
        struct stat info {};
        if (stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_dev != stickDevice && access(path.constData(), X_OK) == 0)
            return path;
    }
    return {};
}

bool PointsIntoBundle(const QByteArray& entry)
{
    for (const char* name : {"LD_LIBRARY_PATH=", "LD_PRELOAD=", "QT_PLUGIN_PATH=", "VELMO_"}) {
        if (entry.startsWith(name))
            return true;
    }
    return false;
}

QByteArrayList CleanEnvironment()
{
    QByteArrayList environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!PointsIntoBundle(*entry))
            environment.append(*entry);
    }
    return environment;
}

std::vector<char*> PointersTo(QByteArrayList& texts)
{
    std::vector<char*> pointers;
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

TRemovalError SystemError(TRemovalFailure failure)
{
    return {failure, QString::fromLocal8Bit(std::strerror(errno))};
}

} // namespace

TRemovalError HandOffStickRemoval(const TMountEntry& mount, const TUdisksStick& stick,
                                  const THandOffTexts& texts)
{
    struct stat mountPoint {};
    if (stat(QFile::encodeName(mount.MountPoint).constData(), &mountPoint) != 0)
        return SystemError(TRemovalFailure::StickUnreadable);
    const QByteArray shell = SystemProgram("sh", mountPoint.st_dev);
    const QByteArray gdbus = SystemProgram("gdbus", mountPoint.st_dev);
    if (shell.isEmpty() || gdbus.isEmpty())
        return {TRemovalFailure::NoSystemGdbus, {}};
    QByteArrayList arguments{"sh",
                             "-c",
                             Script,
                             "velmo-remove-stick",
                             gdbus,
                             stick.BlockObject.toUtf8(),
                             stick.DriveObject.toUtf8(),
                             TUdisks::PowerOffMethod(stick).toUtf8(),
                             texts.Removed.toUtf8(),
                             texts.Busy.toUtf8(),
                             texts.FailedStart.toUtf8()};
    QByteArrayList environment = CleanEnvironment();
    if (chdir("/") != 0)
        return SystemError(TRemovalFailure::CannotLeaveStick);
    // Nothing VELMO holds open may pass to the programs that unmount the stick.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        return SystemError(TRemovalFailure::CannotCloseFiles);
    execve(shell.constData(), PointersTo(arguments).data(), PointersTo(environment).data());
    return SystemError(TRemovalFailure::CannotStartShell);
}
