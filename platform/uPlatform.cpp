#include "uPlatform.h"

#include "uAutostart.h"
#include "uError.h"
#include "uLinuxPlatform.h"
#include "uMachineSettings.h"
#include "uPath.h"
#include "uUdisks.h"

#include <QFileInfo>

namespace {

TPlatform LinuxPlatform()
{
    TPlatform platform;
    platform.Mounts = std::make_unique<TLinuxMountTable>();
    platform.Program = std::make_unique<TLinuxProgramLocation>();
    platform.Launcher = std::make_unique<TLinuxLauncher>();
    platform.SessionBus = std::make_unique<TLinuxSessionBus>();
    platform.Udisks = std::make_unique<TUdisks>();
    platform.Settings = std::make_unique<TMachineSettings>();
    platform.Autostart = std::make_unique<TAutostartEntry>();
    return platform;
}

TPlatform& Current()
{
    static TPlatform platform = LinuxPlatform();
    return platform;
}

} // namespace

TPlatform& Platform()
{
    return Current();
}

void ResetPlatform()
{
    Current() = LinuxPlatform();
}

QString ProgramFilePath()
{
    const QString path = Platform().Program->FilePath();
    if (path.isEmpty())
        throw EVelmoError(UnstorableProgramPathMessage());
    return path;
}

QString UnstorableProgramPathMessage()
{
    return "VELMO cannot run from this folder: the name of its folder or file is not valid text "
           "(UTF-8), so VELMO could not find its catalogue again. Rename it or move VELMO to a "
           "folder with a valid name";
}

QString ProgramFolder()
{
    return TPath(ProgramFilePath()).Folder().Text();
}

QString MountPointOfPath(const QString& absolutePath)
{
    return MountPointOf(Platform().Mounts->Entries(), absolutePath);
}

QString DataFolderOf(const QString& programFolder)
{
    return (TPath(programFolder) / DataFolderName).Text();
}
