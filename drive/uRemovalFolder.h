#pragma once

#include "uFolderProtection.h"
#include "uResult.h"

#include <QString>

// Why physical removal refuses a stored program's folder.
enum class TRemovalRefusal {
    EmptyReference, // the path begins with a %NAME% that is undefined or empty (Reference)
    NotAbsolute,
    Missing,
    OffDrive,  // it resolves to Resolved, off the Drive the stored path names
    Protected, // Protection says why
};

// Why physical removal refuses a stored program's folder, and what the refusal names.
struct TRemovalFolderRefusal {
    TRemovalRefusal Refusal = TRemovalRefusal::Missing;
    TFolderProtection Protection = TFolderProtection::None;
    // The folder the refusal names, ending in "/": as written, or as resolved when protected.
    QString Named;
    QString Reference; // EmptyReference: the %NAME%
    QString Drive;     // OffDrive: the stored path's drive
    QString Resolved;  // OffDrive: where the folder really is, ending in "/"
};

// The folder that physical removal of a stored program deletes: the folder part of the
// expanded path, made canonical ("..", "." and every symbolic link on it resolved), ending in
// "/". Refuses a folder that is relative, comes from an empty or undefined leading %NAME%, does not
// exist, lies on another drive than the stored path names (the mount point of the expanded
// path as written), or is protected (see ProtectionOf).
TResult<QString, TRemovalFolderRefusal> ResolveRemovalFolder(const QString& storedPath);
