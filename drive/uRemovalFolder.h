#pragma once

#include <QString>

// The folder that physical removal of a stored program deletes: the folder part of the
// expanded path, made canonical ("..", "." and every symbolic link on it resolved), or the
// reason it may not be deleted.
struct TRemovalFolder {
    QString Path;    // canonical, ending in "/"; empty when refused
    QString Refusal; // in the user's words, naming the folder; empty when it may be deleted
};

// Refuses a folder that is relative, comes from an empty or undefined leading %NAME%, does not
// exist, lies on another drive than the stored path names (the mount point of the expanded
// path as written), or is protected (see ProtectionOf).
TRemovalFolder ResolveRemovalFolder(const QString& storedPath);

// Why a canonical folder may never be deleted whole: it is the root of a filesystem, the
// user's home folder or a folder above it, or VELMO's folder, a folder above it or the data
// folder. Empty when none of these applies.
QString ProtectionOf(const QString& canonicalFolder);
