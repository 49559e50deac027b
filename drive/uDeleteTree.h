#pragma once

#include <QString>

// Deletes a folder with everything in it, hidden entries included; a symbolic link is removed
// as a link, never followed, and whatever is mounted inside the folder is left alone. A file
// that grants nobody write access stays, and so do the folders on its path. True when the
// folder itself is gone. Deletes nothing and gives false for an empty path and a protected
// folder (ProtectionOf: a filesystem root, the home folder or one above it, VELMO's folder or
// one above it, its data folder). It takes no hourglass: the window that calls it shows one.
bool DeleteTree(const QString& path);
