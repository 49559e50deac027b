/*
 * Turns paths on a drive into reference paths and counts stored reference paths that name files on
 * a drive. A reference path is made only when removedrive names that drive.
 */
#include "uDriveReference.h"

#include "uEnvironment.h"
#include "uPlatform.h"
#include "uSearchBound.h"
#include "uStoredPath.h"

#include <QFileInfo>

QString OwnDrive()
{
    return MountPointOfPath(ProgramFilePath());
}

QString ReferencePathOn(const QString& path, const QString& drive, const QString& removeDrive)
{
    if (removeDrive != drive)
        return {};
    const std::optional<TStoredPath> stored = TStoredPath::ForDrive(path, drive);
    return stored ? stored->Text() : QString();
}

int ReferencePathsFoundOn(const QStringList& storedFileNames, const QString& drive,
                          TSearchBound& bound)
{
    int found = 0;
    for (const QString& fileName : storedFileNames) {
        const TStoredPath stored(fileName);
        if (!stored.BeginsWithDriveReference())
            continue;
        // The bound is checked before each file test, so once it is reached the count stops short
        // instead of covering every stored path.
        if (!bound.MayTestFile())
            break;
        if (QFileInfo(stored.OnDrive(drive)).isFile())
            ++found;
    }
    return found;
}
