#pragma once

#include "uDescriptor.h"
#include "uMountTable.h"

#include <QString>

#include <chrono>
#include <sys/types.h>
#include <vector>

// What tells a process apart from a later one that is given the same process id.
struct TProcessIdentity {
    static constexpr uid_t UnknownUid = static_cast<uid_t>(-1);

    uid_t Uid = UnknownUid;   // its real user
    qulonglong StartTime = 0; // when it started, in clock ticks after boot
    QString Program;          // its program file, or its short name where that cannot be read
    bool operator==(const TProcessIdentity&) const = default;
};

// A process of this user that keeps a stick's filesystem busy, or a wineserver that the
// Windows programs among those depend on. Held by a pidfd taken when it was found, so it is
// signalled as that process only, never as another one given its process id since.
struct TStickHolder {
    int Pid = 0;
    QString Name; // the kernel's short name of its program (comm), as plain text
    bool ServesWindowsPrograms = false; // a wineserver listed for the Windows programs found
    TProcessIdentity Identity;
    TDescriptor Pidfd;
};
using TStickHolders = std::vector<TStickHolder>;

// Every process of this user but this one that holds the stick's filesystem: its working
// folder, root folder or program file, an open file or a mapped file lies on it. Matched by
// the filesystem's device number, never by path, so links and other mount points of the same
// filesystem count too. Skipped: other users' processes, and the FUSE daemon that serves the
// stick (it holds /dev/fuse and the stick's block device). After them, the wineservers of the
// same Wine prefix as a Windows program among them, which would keep that program's prefix in
// use.
TStickHolders FindStickHolders(const TMountEntry& stick);

// How long a holder has to end on SIGTERM, and then to end on SIGKILL.
constexpr std::chrono::milliseconds HolderEndGrace = std::chrono::seconds(3);

// Ends the holders found: SIGTERM, then SIGKILL to those still there after the grace time,
// then looks again and returns what holds the stick then. A holder is signalled through its
// pidfd only, and only while it is still this user's process with the program and start time
// it was found with.
TStickHolders EndStickHolders(const TStickHolders& holders, const TMountEntry& stick,
                              std::chrono::milliseconds grace = HolderEndGrace);

// Whether this process maps a file from the stick (its program, a library): it could then not
// unmount the stick itself.
bool RunsFromStick(const TMountEntry& stick);
