#include "uLaterWholeFileCheck.h"

#include "uAfterFirstFrame.h"
#include "uDataModule.h"
#include "uMessages.h"
#include "uSayWhy.h"
#include "uWholeFileCheck.h"

#include <QPointer>

void TLaterWholeFileCheck::Begin(Tdm& catalogue, QWidget& window, bool shown)
{
    if (!catalogue.IsOpen())
        return;
    QPointer<TLaterWholeFileCheck> check = new TLaterWholeFileCheck(catalogue);
    AfterFirstFrame(window, shown, [check] {
        if (check)
            check->Start();
    });
}

TLaterWholeFileCheck::TLaterWholeFileCheck(Tdm& catalogue)
    : QObject(&catalogue)
    , m_catalogue(catalogue)
{
    setObjectName(Name());
    connect(&catalogue, &Tdm::Closing, this, [this] {
        Stop();
        deleteLater();
    });
}

void TLaterWholeFileCheck::Start()
{
    m_thread = std::thread([this, filePath = m_catalogue.Location().FilePath] {
        const bool looksDamaged = WholeFileLooksDamaged(filePath, m_stop);
        // Queued: it runs on this object's thread, and not at all once the object is gone.
        QMetaObject::invokeMethod(
            this, [this, looksDamaged] { Looked(looksDamaged); }, Qt::QueuedConnection);
    });
}

TLaterWholeFileCheck::~TLaterWholeFileCheck()
{
    Stop();
}

void TLaterWholeFileCheck::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void TLaterWholeFileCheck::Looked(bool looksDamaged)
{
    deleteLater();
    if (!looksDamaged || !m_catalogue.IsOpen())
        return;
    Guarded([this] {
        if (const auto whole = m_catalogue.CheckWholeFile(); !whole)
            SayWhyNotOpened(m_catalogue, whole.Failure());
    });
}
