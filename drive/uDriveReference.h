#pragma once

#include <QString>
#include <QStringList>

class TSearchBound;

// The reference a stored path begins with to follow the portable drive wherever it is mounted.
inline const QString DriveReference = "%removedrive%";

// The path with the drive replaced by the reference, or empty when the path is not on that
// drive. The drive is a mount point: a path is on it when it is the mount point itself or goes
// on below it after a "/". Letter case counts, as it does for Linux file names. The rest keeps
// its leading "/", so the reference joins to any other mount point just as well; on the root
// that leaves only "/" itself (and "//..."), since a "%removedrive%usr/..." would not.
QString SubstitutedPath(const QString& path, const QString& removeDrive);

// The drive (mount point) VELMO runs from.
QString OwnDrive();

// The path as a reference path when it lies on the drive and removedrive names that drive, so
// the stored path names the same file now and follows the drive later; empty otherwise.
QString ReferencePathOn(const QString& path, const QString& drive);

// The same, with what removedrive names given, for a caller that may not use Env (another
// thread than the GUI's).
QString ReferencePathOn(const QString& path, const QString& drive, const QString& removeDrive);

// ReferencePathOn VELMO's own drive.
QString OwnDrivePath(const QString& path);

// How many of the stored paths that begin with the reference (names without regard to case)
// name a file when the reference stands for the drive, counted until the bound is reached.
int ReferencePathsFoundOn(const QStringList& storedFileNames, const QString& drive,
                          TSearchBound& bound);
