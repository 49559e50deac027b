#include "uRestoreCommand.h"

#include "uBackupWords.h"
#include "uDataModule.h"
#include "uFrmRestore.h"
#include "uMessages.h"
#include "uPath.h"
#include "uStickWork.h"

#include <QAction>
#include <QWidget>

namespace {

QString ShownTime(const TPlacedBackup& backup)
{
    return backup.Entry.MadeAt.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
}

// Where a damaged catalogue is kept when a backup replaces it: beside it, named by the time.
QString DamagedFilePath(const Tdm& catalogue, const QDateTime& now)
{
    return (TPath(catalogue.DataDir) / now.toUTC().toString("'velmo-damaged-'yyyyMMdd-HHmmss'.db'"))
        .Text();
}

// The open catalogue kept as a backup, on the stick or else on this computer; false, once
// told why, when neither place takes it.
bool KeepCurrent(Tdm& catalogue, const QDateTime& now)
{
    TBackupFailure failure;
    for (const TBackupFolder& folder : BackupFoldersOf(catalogue.DataDir)) {
        const TResult<QString, TBackupFailure> kept = catalogue.BackUp(folder, now);
        if (kept)
            return true;
        failure = kept.Failure();
    }
    ShowStandardError(TBackupWords::Failure(failure));
    return false;
}

bool Restore(Tdm& catalogue, const TPlacedBackup& backup, const QString& keepReplacedAs)
{
    if (!PassesIntegrityCheck(backup.Entry.FilePath)) {
        ShowStandardError(TRestoreCommand::tr("備份 %1 已損壞，無法還原").arg(ShownTime(backup)));
        return false;
    }
    const TOutcome<TBackupFailure> restored =
        catalogue.Restore(backup.Entry.FilePath, keepReplacedAs);
    if (!restored)
        ShowStandardError(TBackupWords::Failure(restored.Failure()));
    return bool(restored);
}

} // namespace

TRestoreCommand::TRestoreCommand(Tdm& catalogue, QWidget* window)
    : QObject(window)
    , m_catalogue(catalogue)
    , m_window(window)
    , m_action(new QAction(tr("還原目錄…"), this))
{
    m_action->setObjectName("Restore1");
    connect(m_action, &QAction::triggered, this, [this] { Guarded([this] { Execute(); }); });
}

void TRestoreCommand::Execute()
{
    // Read on a thread of its own: a stick that stops answering never holds the window.
    using TListed = std::pair<QList<TPlacedBackup>, QList<TPlacedBackup>>;
    const std::optional<TListed> listed = WaitForStickWork(
        m_window, tr("還原目錄"), tr("正在讀取備份…"), MostListingTime,
        [dataDir = m_catalogue.DataDir] {
            return TListed{BackupsOfThisStick(dataDir), BackupsOfOtherSticks(dataDir)};
        });
    if (!listed)
        return;
    TfrmRestore dialog(listed->first, listed->second, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TPlacedBackup chosen = dialog.Chosen();
    if (!ShowMessage(TMessageKind::Confirmation,
                     tr("要以 %1 的備份取代目前的捷徑目錄嗎？目前的捷徑目錄會先備份起來")
                         .arg(ShownTime(chosen))))
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_catalogue.IsOpen() && !KeepCurrent(m_catalogue, now))
        return;
    // A catalogue that could not be opened is kept beside the restored one, renamed.
    const QString keep = m_catalogue.IsOpen() ? QString() : DamagedFilePath(m_catalogue, now);
    Restore(m_catalogue, chosen, keep);
    emit Restored();
}

bool TRestoreCommand::OfferForDamaged(Tdm& catalogue)
{
    const std::optional<TPlacedBackup> newest = NewestSoundBackup(catalogue.DataDir);
    if (!newest)
        return false;
    const QString damaged = DamagedFilePath(catalogue, QDateTime::currentDateTimeUtc());
    //: %1 is the catalogue's file, %2 the backup's time, %3 where it is (the stick or this
    //: computer), %4 the name the damaged file keeps.
    if (!ShowMessage(TMessageKind::Confirmation,
                     tr("捷徑目錄 %1 已損壞。要以%3上 %2 的備份還原它嗎？損壞的檔案會保留為 %4")
                         .arg(catalogue.Location().FilePath, ShownTime(*newest),
                              TBackupWords::Place(newest->Place), damaged)))
        return false;
    Restore(catalogue, *newest, damaged);
    return true;
}
