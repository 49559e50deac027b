#include "uLaterWholeFileCheck.h"

#include "uAfterFirstFrame.h"
#include "uDataModule.h"
#include "uDriveSearch.h"
#include "uMessages.h"
#include "uSayWhy.h"
#include "uWholeFileCheck.h"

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
        delete m_look.data(); // stops it and waits: the file is let go before the drive goes
        deleteLater();
    });
}

void TLaterWholeFileCheck::Start()
{
    // Seconds for a large catalogue on a slow stick; a check that takes longer is left undone.
    constexpr std::chrono::minutes LongestLook{10};
    auto looksDamaged = std::make_shared<bool>(false);
    m_look = new TDriveSearch(
        [filePath = m_catalogue.Location().FilePath, looksDamaged](TSearchBound& bound) {
            *looksDamaged = WholeFileLooksDamaged(filePath, bound);
        },
        [this, looksDamaged] { Looked(*looksDamaged); }, this, LongestLook);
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
