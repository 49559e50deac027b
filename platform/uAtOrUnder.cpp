/*
 * Tests by plain string comparison whether a path equals a folder or lies beneath it.
 */
#include "uAtOrUnder.h"

bool IsAtOrUnder(const QString& path, const QString& folder)
{
    // Checking the length first keeps path[folder.size()] in range before the separator is read.
    return path == folder ||
           (path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == '/');
}
