#pragma once

#include <QString>

// The one-copy guard: an exclusive lock on VELMO.lock in a folder only the user may open,
// held for the life of the process.
class TSingleInstanceLock {
public:
    TSingleInstanceLock() = default;
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;
    ~TSingleInstanceLock();

    // False when another copy holds the lock. Raises EVelmoError "Cannot lock <path>: <reason>"
    // when the lock cannot be taken: its folder cannot be made or is open to other users, or
    // the lock is there as something other than a regular file.
    bool Acquire();

    // VELMO.lock in $XDG_RUNTIME_DIR; without one, in the folder "velmo" of the user's cache
    // folder, which Acquire makes with mode 0700.
    static QString LockFilePath();

private:
    int m_fd = -1;
};
