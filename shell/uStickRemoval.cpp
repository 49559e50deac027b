#include "uStickRemoval.h"

#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uFrmStickHolders.h"
#include "uMessages.h"
#include "uPlatform.h"
#include "uRemovalHandOff.h"
#include "uRemovalWords.h"
#include "uSayWhy.h"
#include "uStickHolders.h"
#include "uStickWork.h"

#include <QWidget>

namespace {

// The mount of VELMO's own drive; the last one where several are stacked on the same folder.
// None when the program's path is not text (VELMO said so at start).
std::optional<TMountEntry> OwnDriveMount()
{
    const QString programFile = Platform().Program->FilePath();
    if (programFile.isEmpty())
        return std::nullopt;
    const QList<TMountEntry> mounts = Platform().Mounts->Entries();
    const QString ownDrive = MountPointOf(mounts, programFile);
    std::optional<TMountEntry> mount;
    for (const TMountEntry& entry : mounts) {
        if (entry.MountPoint == ownDrive)
            mount = entry;
    }
    return mount;
}

// Why the stick cannot be removed without udisks2's stick.
QString UdisksMissText(TUdisksMiss miss, const QString& device)
{
    if (miss == TUdisksMiss::Unreachable)
        return TStickRemoval::tr(
            "無法連線到 udisks2，無法移除隨身碟。請確認系統的 udisks2 服務正在執行，"
            "或改從檔案管理員卸載隨身碟。");
    //: %1 is the stick's device, such as /dev/sdb1.
    return TStickRemoval::tr("udisks2 不認得本程式所在的隨身碟 %1，無法移除。").arg(device);
}

} // namespace

TStickRemoval::TStickRemoval(Tdm& catalogue, QWidget* window)
    : QObject(window)
    , m_catalogue(catalogue)
    , m_window(window)
{
}

bool TStickRemoval::Offered()
{
    const std::optional<TMountEntry> mount = OwnDriveMount();
    if (!mount)
        return false;
    const auto removable = [&mount] {
        const std::optional<TUdisksStick> stick = Platform().Udisks->StickOf(mount->Source);
        return stick && stick->Removable;
    };
    return OffersStickRemoval(mount->MountPoint, removable);
}

void TStickRemoval::ActionRemoveStickExecute()
{
    const std::optional<TMountEntry> stick = OwnDriveMount();
    if (!stick) {
        ShowMessage(TMessageKind::Error, tr("找不到本程式所在的隨身碟。"));
        return;
    }
    // udisks2 first: no program is ended for a removal that cannot happen.
    const TUdisksLookup udisksStick = Platform().Udisks->Lookup(stick->Source);
    if (!udisksStick.Stick) {
        ShowMessage(TMessageKind::Error, UdisksMissText(udisksStick.Miss, stick->Source));
        return;
    }
    if (!EndStickHoldersAsked(*stick))
        return;
    RemoveStick(*stick, *udisksStick.Stick);
}

QString TStickRemoval::Title()
{
    return tr("安全移除隨身碟");
}

bool TStickRemoval::EndStickHoldersAsked(const TMountEntry& stick)
{
    std::optional<TStickHolders> holders =
        WaitForStickWork(m_window, Title(), tr("正在尋找使用隨身碟的程式…"),
                         std::chrono::milliseconds(0), [stick] { return FindStickHolders(stick); });
    while (holders && !holders->empty()) {
        TfrmStickHolders dialog(*holders, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        holders = WaitForStickWork(
            m_window, Title(), tr("正在結束使用隨身碟的程式…"), 2 * HolderEndGrace,
            [stick, listed = std::move(*holders)] { return EndStickHolders(listed, stick); });
    }
    return holders.has_value();
}

void TStickRemoval::KeepWorking(const QString& error)
{
    ShowMessage(TMessageKind::Error, error);
    OpenCatalogueOrSayWhy(m_catalogue);
}

void TStickRemoval::RemoveStick(const TMountEntry& stick, const TUdisksStick& udisksStick)
{
    m_catalogue.Close();
    if (RunsFromStick(stick)) {
        // Returns only when the hand-off cannot happen. Once it happens, the one-copy lock
        // (close-on-exec) is gone with VELMO.
        KeepWorking(TRemovalWords::Failure(
            HandOffStickRemoval(stick, udisksStick, TRemovalWords::HandOff()), stick.MountPoint));
        return;
    }
    const IUdisks& udisks = *Platform().Udisks;
    if (const auto unmounted = udisks.Unmount(udisksStick); !unmounted) {
        KeepWorking(TRemovalWords::Failure(unmounted.Failure(), stick.MountPoint));
        return;
    }
    // The catalogue is gone with the stick: VELMO ends once the user has been told.
    const auto poweredOff = udisks.PowerOff(udisksStick);
    if (!poweredOff)
        ShowMessage(TMessageKind::Error,
                    TRemovalWords::Failure(poweredOff.Failure(), stick.MountPoint));
    else
        ShowMessage(TMessageKind::Information, TRemovalWords::StickRemoved());
    m_window->close();
}
