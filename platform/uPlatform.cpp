/*
 * Derives program paths, mount points and the data folder from the services that Platform()
 * currently holds.
 */
#include "uPlatform.h"

#include "uPath.h"

QString ProgramFilePath()
{
    const QString path = Platform().Program->FilePath();
    // Refuses rather than return a path that would name another folder.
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
