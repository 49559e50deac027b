/*
 * Finds, checks and makes the settings folders kept beside a program, and turns those that count
 * into the variables the program starts with. StickSettingsKindOf picks the folder set from what
 * the file is. Counts accepts a folder only when it resolves to a directory on the same device as
 * the program's folder. StickSettingsEnvironment also requires each top entry of such a folder to
 * stay on that device, while MakeStickSettings creates only the folders that do not count yet.
 */
#include "uStickSettings.h"

#include "uFileKind.h"
#include "uPath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString HomeSuffix = ".home";
const QString ConfigSuffix = ".config";
const QString WineSuffix = ".wine";

bool StatOf(const QString& path, struct stat& status)
{
    return stat(QFile::encodeName(path).constData(), &status) == 0;
}

// A folder, links resolved, on the same drive as the folder that holds the program.
bool Counts(const QString& folder, const QString& program)
{
    struct stat target {};
    struct stat programFolder {};
    // stat follows links, so a link to a folder on the same drive counts; comparing st_dev with
    // the program's folder keeps a folder reached on another drive from counting.
    return StatOf(folder, target) && S_ISDIR(target.st_mode) &&
           StatOf(TPath(program).FolderPart(), programFolder) &&
           target.st_dev == programFolder.st_dev;
}

// Whether each entry at the top of the folder, links resolved, is on the folder's own drive;
// looks at SettingsEntriesLookedAt of them at most.
TOutcome<TSettingsFailure> EntriesStayOnTheDrive(const QString& folder)
{
    const auto refused = [&](TSettingsProblem problem, int error, const char* entry = "") {
        return Failed(TSettingsFailure{problem, folder, error, QFile::decodeName(entry)});
    };
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(
        opendir(QFile::encodeName(folder).constData()), closedir);
    struct stat drive {};
    if (!entries || fstat(dirfd(entries.get()), &drive) != 0)
        return refused(TSettingsProblem::NotMade, errno);
    for (int lookedAt = 0;;) {
        // readdir returns null both at the end and on an error, so errno is cleared first and only
        // a changed errno tells the two apart.
        errno = 0;
        const dirent* entry = readdir(entries.get());
        if (!entry && errno != 0)
            return refused(TSettingsProblem::NotMade, errno);
        if (!entry)
            return TDone{};
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Counted after "." and ".." are skipped, so a folder holding exactly 4096 entries passes
        // and one holding 4097 is refused.
        if (++lookedAt > SettingsEntriesLookedAt)
            return refused(TSettingsProblem::TooManyEntries, 0);
        struct stat target {};
        // Flags 0 follows links, so a link is judged by where it leads; a dangling link fails
        // fstatat and is reported, with its name, as leading off the drive.
        if (fstatat(dirfd(entries.get()), entry->d_name, &target, 0) != 0 ||
            target.st_dev != drive.st_dev)
            return refused(TSettingsProblem::LeadsOffTheDrive, 0, entry->d_name);
    }
}

// What the program is started with for one of its settings folders.
QStringList VariablesFor(const QString& folder)
{
    // Only the suffix picks the variables; a folder that ends in neither .home nor .config is
    // taken as a Wine prefix.
    if (folder.endsWith(HomeSuffix))
        return {"HOME=" + folder, "XDG_DATA_HOME=" + folder + "/.local/share",
                "XDG_CACHE_HOME=" + folder + "/.cache"};
    if (folder.endsWith(ConfigSuffix))
        return {"XDG_CONFIG_HOME=" + folder};
    return {"WINEPREFIX=" + folder};
}

TFailed<TSettingsFailure> SettingsFailed(const QString& folder, int error)
{
    TSettingsFailure failure;
    failure.Folder = folder;
    failure.Error = error;
    switch (error) {
    case EROFS:
        failure.Problem = TSettingsProblem::ReadOnly;
        break;
    case ENOSPC:
    case EDQUOT:
        failure.Problem = TSettingsProblem::Full;
        break;
    case ENAMETOOLONG:
        failure.Problem = TSettingsProblem::NameTooLong;
        break;
    case EEXIST:
        failure.Problem = TSettingsProblem::InTheWay;
        break;
    default:
        failure.Problem = TSettingsProblem::NotMade;
    }
    return Failed(failure);
}

// FAT, exFAT and NTFS without links may be mounted with any type name, through FUSE too: only
// making a link tells whether the drive holds one.
TOutcome<TSettingsFailure> HoldsLinks(const QString& prefix)
{
    // The probe goes in the folder that will hold the prefix, with the process id in its name. Its
    // target need not exist, since only making the link is tested.
    const QByteArray probe =
        QFile::encodeName(TPath(prefix).FolderPart() + ".velmo-link-" + QString::number(getpid()));
    if (symlink("velmo", probe.constData()) != 0) {
        const int error = errno;
        // These errors mean the file system refuses links; others, such as EROFS or ENOSPC, are
        // mapped the same way as a failed mkdir.
        if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS)
            return Failed(TSettingsFailure{TSettingsProblem::NoLinks, prefix, error, {}});
        return SettingsFailed(prefix, error);
    }
    unlink(probe.constData());
    return TDone{};
}

} // namespace

TStickSettingsKind StickSettingsKindOf(const QString& program)
{
    if (!QFileInfo(program).isFile())
        return TStickSettingsKind::None;
    if (IsWindowsProgramName(program))
        return TStickSettingsKind::Wine;
    return LinuxProgramOf(program) == TLinuxProgram::None ? TStickSettingsKind::None
                                                          : TStickSettingsKind::Linux;
}

QStringList StickSettingsFolders(const QString& program)
{
    switch (StickSettingsKindOf(program)) {
    case TStickSettingsKind::Linux:
        return {program + HomeSuffix, program + ConfigSuffix};
    case TStickSettingsKind::Wine:
        return {program + WineSuffix};
    case TStickSettingsKind::None:
        break;
    }
    return {};
}

bool KeepsSettingsOnStick(const QString& program)
{
    const QStringList folders = StickSettingsFolders(program);
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString& folder) { return Counts(folder, program); });
}

TResult<QStringList, TSettingsFailure> StickSettingsEnvironment(const QString& program)
{
    QStringList environment;
    for (const QString& folder : StickSettingsFolders(program)) {
        // A folder that does not count is skipped rather than failed: for x.AppImage with only
        // x.AppImage.config present, the result holds just XDG_CONFIG_HOME. One folder that counts
        // but fails the check fails the whole environment.
        if (!Counts(folder, program))
            continue;
        if (auto stays = EntriesStayOnTheDrive(folder); !stays)
            return Failed(stays.Failure());
        environment += VariablesFor(folder);
    }
    return environment;
}

TOutcome<TSettingsFailure> MakeStickSettings(const QString& program)
{
    const TStickSettingsKind kind = StickSettingsKindOf(program);
    if (kind == TStickSettingsKind::None)
        return Failed(TSettingsFailure{TSettingsProblem::NoSettings, program, 0, {}});
    for (const QString& folder : StickSettingsFolders(program)) {
        // An existing folder that counts is left as it is. A file, or a folder on another drive,
        // with that name makes mkdir fail with EEXIST, which is reported as InTheWay.
        if (Counts(folder, program))
            continue;
        if (kind == TStickSettingsKind::Wine) {
            if (auto links = HoldsLinks(folder); !links)
                return links;
        }
        // For a Linux program .home is made before .config, so a failure on .config leaves the new
        // .home in place.
        if (mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
            return SettingsFailed(folder, errno);
    }
    return TDone{};
}
