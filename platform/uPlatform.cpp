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
        throw EProgramPathNotText();
    return path;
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
