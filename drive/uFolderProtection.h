#pragma once

#include <QString>

// Why a folder may never be deleted whole.
enum class TFolderProtection {
    None,
    FilesystemRoot, // the root of a filesystem
    HomeFolder,     // the user's home folder or a folder above it
    HoldsVelmo,     // VELMO's folder, a folder above it, or its data folder
};

// Why a canonical folder may never be deleted whole; None when it may.
TFolderProtection ProtectionOf(const QString& canonicalFolder);

// The canonical path when the path exists, else the path with "." and ".." resolved by text.
QString CanonicalOrClean(const QString& path);
