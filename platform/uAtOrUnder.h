#pragma once

#include <QString>

// True when the path is the folder itself or lies below it: the folder followed by a "/".
// The folder is written without a trailing "/" (a canonical path other than the root), so
// "/media/a" holds "/media/a/x" but not "/media/ab"; for "/" only "/" and "//..." qualify.
// Letter case counts, as it does for Linux file names.
bool IsAtOrUnder(const QString& path, const QString& folder);
