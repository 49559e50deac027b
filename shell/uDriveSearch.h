#pragma once

#include "uSearchBound.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

// A search of the drive's files on a thread of its own, so the window shows and stays usable
// while it tests them. The search gets only plain data (no catalogue, no services) and its bound;
// what it found is then handed over on this object's thread. Destroying the object (with its
// window) stops the search at its next step and waits for the thread.
class TDriveSearch : public QObject {
public:
    // search runs on the thread, within the given time; found then runs on this object's
    // thread, after which the object deletes itself.
    TDriveSearch(std::function<void(TSearchBound&)> search, std::function<void()> found,
                 QObject* parent, std::chrono::milliseconds time = TSearchBound::DefaultTime);
    ~TDriveSearch() override;
    TDriveSearch(const TDriveSearch&) = delete;
    TDriveSearch& operator=(const TDriveSearch&) = delete;

    static QString Name() { return "DriveSearch"; } // its objectName, for those who wait for it

private:
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
