#pragma once

#include "uResult.h"

#include <QString>

// Why the lock cannot be taken.
enum class TLockRefusal {
    FolderNotMade,    // its private folder cannot be made (Error)
    FolderNotPrivate, // its folder is no folder of the user's own that no one else may open
    NotAFile,         // the lock is there as something other than a regular file
    SystemRefused,    // the system refuses to open or lock it (Error)
};

struct TLockFailure {
    TLockRefusal Refusal = TLockRefusal::SystemRefused;
    QString LockPath;
    QString Folder; // the lock's private folder, for the refusals of a folder
    int Error = 0;

    bool operator==(const TLockFailure&) const = default;
};

// Who holds the lock once this copy of VELMO asked for it.
enum class TLockHolder { ThisCopy, AnotherCopy };

// The one-copy guard: an exclusive lock on VELMO.lock in a folder only the user may open,
// held for the life of the process.
class TSingleInstanceLock {
public:
    TSingleInstanceLock() = default;
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;
    ~TSingleInstanceLock();

    // Refused when its folder cannot be made or is open to other users, or the lock is there as
    // something other than a regular file.
    TResult<TLockHolder, TLockFailure> Acquire();

    // VELMO.lock in $XDG_RUNTIME_DIR; without one, in the folder "velmo" of the user's cache
    // folder, which Acquire makes with mode 0700.
    static QString LockFilePath();

private:
    int m_fd = -1;
};
