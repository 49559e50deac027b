/*
 * Decides whether a folder may be deleted whole by comparing it with filesystem roots, the home
 * folder and VELMO's folders. Each of these is made canonical where it exists, so links and ".."
 * do not hide a match.
 */
#include "uFolderProtection.h"

#include "uPath.h"
#include "uPlatform.h"

#include <QDir>
#include <QFileInfo>

QString CanonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

TFolderProtection ProtectionOf(const QString& canonicalFolder)
{
    const TPath folder(canonicalFolder);
    // A mount point counts as a root, so a drive mounted at /media/x is protected too.
    if (canonicalFolder == "/" || MountPointOfPath(canonicalFolder) == canonicalFolder)
        return TFolderProtection::FilesystemRoot;
    if (TPath(CanonicalOrClean(QDir::homePath())).IsAtOrUnder(folder))
        return TFolderProtection::HomeFolder;
    const QString program = CanonicalOrClean(ProgramFolder());
    if (TPath(program).IsAtOrUnder(folder) ||
        canonicalFolder == CanonicalOrClean(DataFolderOf(program)))
        return TFolderProtection::HoldsVelmo;
    return TFolderProtection::None;
}
