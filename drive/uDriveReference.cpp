#include "uDriveReference.h"

#include "uAtOrUnder.h"
#include "uEnvironment.h"
#include "uPlatform.h"
#include "uSearchBound.h"

#include <QFileInfo>

QString SubstitutedPath(const QString& path, const QString& removeDrive)
{
    if (removeDrive.isEmpty())
        return {};
    if (!IsAtOrUnder(path, removeDrive))
        return {};
    return DriveReference + path.mid(removeDrive.size());
}

QString OwnDrive()
{
    return MountPointOfPath(ProgramFilePath());
}

QString ReferencePathOn(const QString& path, const QString& drive)
{
    return ReferencePathOn(path, drive, Env->GetRemoveDrive());
}

QString ReferencePathOn(const QString& path, const QString& drive, const QString& removeDrive)
{
    if (removeDrive != drive)
        return {};
    return SubstitutedPath(path, drive);
}

QString OwnDrivePath(const QString& path)
{
    return ReferencePathOn(path, OwnDrive());
}

int ReferencePathsFoundOn(const QStringList& storedFileNames, const QString& drive,
                          TSearchBound& bound)
{
    int found = 0;
    for (const QString& fileName : storedFileNames) {
        if (!fileName.startsWith(DriveReference, Qt::CaseInsensitive))
            continue;
        if (!bound.MayTestFile())
            break;
        if (QFileInfo(drive + fileName.mid(DriveReference.size())).isFile())
            ++found;
    }
    return found;
}
