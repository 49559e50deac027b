#pragma once

#include "uMountTable.h"
#include "uUdisks.h"

#include <QString>

// A process that runs from the stick (its program, or in the bundle its libraries, are mapped
// from it) cannot unmount it. It hands the removal to the system's gdbus in its own place:
// execve into /bin/sh running a fixed script, with every path and object passed as an
// argument, which unmounts the filesystem, then powers off or ejects the drive, and tells the
// outcome by desktop notification. Beforehand the process leaves the stick as working folder,
// marks every descriptor close-on-exec, and drops the variables that point into the bundle
// (LD_LIBRARY_PATH, LD_PRELOAD, QT_PLUGIN_PATH and VELMO's own).
// The desktop notification's texts, in the user's words.
struct THandOffTexts {
    QString Removed;     // the stick may be pulled out
    QString Busy;        // a program still uses it
    QString FailedStart; // the start of any other failure, followed by udisks2's message
};

// Returns only when the hand-off cannot happen, with the reason; the process is then unharmed.
TRemovalError HandOffStickRemoval(const TMountEntry& mount, const TUdisksStick& stick,
                                  const THandOffTexts& texts);
