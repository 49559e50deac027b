#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TSearchBound;

// Where programs that went missing when the drive moved to another mount point are now.

// The places on the drive a missing program may be: the drive joined with ever shorter tails
// of its path, longest first. For "/media/alice/OLD/Apps/x" on "/media/alice/STICK":
// ".../STICK/media/alice/OLD/Apps/x", ".../STICK/alice/OLD/Apps/x", ".../STICK/OLD/Apps/x",
// ".../STICK/Apps/x", ".../STICK/x". A tail with a "." or ".." part is left out, so no
// candidate lies outside the drive. A path longer than any file's has none.
QStringList RelinkCandidates(const QString& missingPath, const QString& drive);

// The stored paths as the search needs them, expanded before it begins, so that the search
// itself may run on any thread.
struct TStoredPaths {
    QStringList FileNames; // as stored
    QStringList Paths;     // the file each names now
    QString RemoveDrive;   // what %removedrive% names
};

TStoredPaths ExpandedStoredPaths(const QStringList& storedFileNames, const QString& removeDrive);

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
    // The bound ended the search before every stored path was looked at.
    bool Incomplete = false;
};

// For every stored path whose program is missing and found on the drive, the path to store:
// the first candidate that is a file. Each name on the drive is tested once, in the folder it
// is looked for in, however many candidates hold it; no candidate is tested under a folder that
// is not there. The search ends where the bound is reached, with what it found by then.
TRelinkPlan PlanRelinks(const TStoredPaths& stored, const QString& drive, TSearchBound& bound);
