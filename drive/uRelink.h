#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where programs that went missing when the drive moved to another mount point are now.

// The places on the drive a missing program may be: the drive joined with ever shorter tails
// of its path, longest first. For "/media/alice/OLD/Apps/x" on "/media/alice/STICK":
// ".../STICK/media/alice/OLD/Apps/x", ".../STICK/alice/OLD/Apps/x", ".../STICK/OLD/Apps/x",
// ".../STICK/Apps/x", ".../STICK/x". A tail with a "." or ".." part is left out, so no
// candidate lies outside the drive. A path longer than any file's has none.
QStringList RelinkCandidates(const QString& missingPath, const QString& drive);

// The first candidate that is a file; empty when none is.
QString FoundOnDrive(const QString& missingPath, const QString& drive);

// One stored path and the one that would name its program again.
struct TRelink {
    int Index = 0; // in the list of stored paths it was planned from
    QString OldFileName;
    QString NewFileName; // a %removedrive% path where removedrive names the drive
};

struct TRelinkPlan {
    QList<TRelink> Proposed;
    // Proposals whose path another shortcut already stores (or an earlier proposal takes).
    QList<TRelink> Skipped;
};

// For every stored path whose program is missing and found on the drive, the path to store.
TRelinkPlan PlanRelinks(const QStringList& storedFileNames, const QString& drive);
