#pragma once

#include <QString>
#include <QStringList>

class TSearchBound;

// The drive (mount point) VELMO runs from.
QString OwnDrive();

// The path as a reference path when it lies on the drive and removedrive names that drive, so
// the stored path names the same file now and follows the drive later; empty otherwise.
QString ReferencePathOn(const QString& path, const QString& drive, const QString& removeDrive);

// How many of the stored paths that begin with the reference (names without regard to case)
// name a file when the reference stands for the drive, counted until the bound is reached.
int ReferencePathsFoundOn(const QStringList& storedFileNames, const QString& drive,
                          TSearchBound& bound);
