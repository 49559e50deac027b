#include "uAutoBackup.h"

#include "uBackupWords.h"
#include "uDataModule.h"

TAutoBackup::TAutoBackup(Tdm& catalogue, QObject* parent, TClock clock)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TAutoBackup::BackUpNow);
    connect(&m_catalogue, &Tdm::Changed, this, &TAutoBackup::ChangeMade);
}

// Once the change's command has returned: the backup never stands in its way.
void TAutoBackup::ChangeMade(TCatalogueChange change)
{
    if (change == TCatalogueChange::Everything || m_timer.isActive())
        return;
    const qint64 wait =
        m_lastBackup.isValid() ? m_clock().msecsTo(m_lastBackup.addDuration(BackupInterval)) : 0;
    m_timer.start(std::chrono::milliseconds(std::max<qint64>(wait, 0)));
}

void TAutoBackup::BackUpNow()
{
    if (!m_catalogue.IsOpen())
        return;
    const QDateTime now = m_clock();
    m_lastBackup = now;
    for (const TBackupFolder& folder : BackupFoldersOf(m_catalogue.DataDir))
        BackUpTo(folder, now);
}

void TAutoBackup::BackUpTo(const TBackupFolder& folder, const QDateTime& now)
{
    const TResult<QString, TBackupFailure> made = m_catalogue.BackUp(folder, now);
    if (made || m_told.contains(folder.Place))
        return;
    m_told.insert(folder.Place);
    emit NoteShown(TBackupWords::Skipped(folder.Place, made.Failure()));
}
