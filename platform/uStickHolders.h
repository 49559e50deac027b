#pragma once

#include "uMountTable.h"

#include <QList>
#include <QString>

#include <chrono>

// A process that keeps a stick's filesystem busy.
struct TStickHolder {
    int Pid = 0;
    QString Name; // the kernel's short name of its program (comm), as plain text
    bool operator==(const TStickHolder&) const = default;
};

// Every process but this one that holds the stick's filesystem: its working folder, root
// folder or program file, an open file or a mapped file lies on it. Matched by the
// filesystem's device number, never by path, so links and other mount points of the same
// filesystem count too. Skipped: processes whose holdings cannot be read (another user's),
// and the FUSE daemon that serves the stick (it holds /dev/fuse and the stick's block device).
QList<TStickHolder> FindStickHolders(const TMountEntry& stick);

// Ends the holders: SIGTERM, then SIGKILL to those still there after the grace time, then
// looks again and returns what holds the stick then. Ending a Windows program ends its
// wineserver too, which would otherwise keep the program's prefix in use. A process id that
// now names another program is left alone.
QList<TStickHolder> EndStickHolders(const QList<TStickHolder>& holders, const TMountEntry& stick,
                                    std::chrono::milliseconds grace = std::chrono::seconds(3));

// Whether this process maps a file from the stick (its program, a library): it could then not
// unmount the stick itself.
bool RunsFromStick(const TMountEntry& stick);
