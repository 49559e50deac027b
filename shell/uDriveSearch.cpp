#include "uDriveSearch.h"

#include "uSearchBound.h"

TDriveSearch::TDriveSearch(std::function<void(TSearchBound&)> search, std::function<void()> found,
                           QObject* parent, std::chrono::milliseconds time)
    : QObject(parent)
{
    setObjectName(Name());
    m_thread = std::thread([this, search = std::move(search), found = std::move(found), time] {
        TSearchBound bound(TSearchBound::DefaultFileTests, time, &m_stop);
        search(bound);
        // Queued: it runs on this object's thread, and not at all once the object is gone.
        QMetaObject::invokeMethod(
            this,
            [this, found] {
                found();
                deleteLater();
            },
            Qt::QueuedConnection);
    });
}

TDriveSearch::~TDriveSearch()
{
    m_stop = true;
    m_thread.join();
}
