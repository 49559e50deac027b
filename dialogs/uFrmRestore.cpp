/*
 * A dialog for picking a catalogue backup to restore, shown as a tree with one group per source.
 * AddGroup gives each readable backup a row whose column-0 IndexRole data is its position in
 * m_backups. Group rows, the "沒有備份" placeholder and unreadable rows carry no such data. The
 * Restore button is enabled only while the current row has that data, and Chosen reads it back.
 */
#include "uFrmRestore.h"

#include "uBackupWords.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This role is read and written on column 0 only.
constexpr int IndexRole = Qt::UserRole;

QString WhereText(const TPlacedBackup& backup)
{
    // An empty OtherStick means the backup belongs to this stick, so its place is named instead.
    if (backup.OtherStick.isEmpty())
        return TBackupWords::Place(backup.Place);
    //: %1 names the other stick: its filesystem's UUID, or its label and size.
    return TfrmRestore::tr("這台電腦（隨身碟 %1）").arg(backup.OtherStick);
}

QStringList Columns(const TPlacedBackup& backup)
{
    const QString time = backup.Entry.MadeAt.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
    // An unreadable backup shows "無法讀取" in the categories column and leaves the shortcuts column
    // empty.
    if (!backup.Entry.Readable)
        return {time, WhereText(backup), TfrmRestore::tr("無法讀取"), {}};
    return {time, WhereText(backup), QString::number(backup.Entry.Categories),
            QString::number(backup.Entry.ShortCuts)};
}

} // namespace

TfrmRestore::TfrmRestore(const QList<TPlacedBackup>& thisStick,
                         const QList<TPlacedBackup>& otherSticks, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmRestore");
    setWindowTitle(tr("還原目錄"));
    resize(560, 360);

    BackupList = new QTreeWidget(this);
    BackupList->setObjectName("BackupList");
    BackupList->setAccessibleName(tr("備份"));
    BackupList->setHeaderLabels({tr("時間"), tr("位置"), tr("分類"), tr("捷徑")});
    BackupList->setRootIsDecorated(false);
    // This stick's group is added first, and the indices continue across groups. If thisStick
    // holds two readable backups, the first readable one of otherSticks gets index 2.
    AddGroup(tr("這個隨身碟的備份"), thisStick);
    AddGroup(tr("其他隨身碟在這台電腦上的備份"), otherSticks);
    BackupList->expandAll();
    BackupList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    Buttons = new QDialogButtonBox(this);
    Buttons->setObjectName("RzDialogButtons1");
    QPushButton* restore = Buttons->addButton(tr("還原"), QDialogButtonBox::AcceptRole);
    restore->setObjectName("Restore");
    restore->setEnabled(false);
    Buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName("Cancel");
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Group headers, placeholders and unreadable rows hold no IndexRole data, so they keep the
    // button disabled.
    connect(BackupList, &QTreeWidget::currentItemChanged, this, [restore](QTreeWidgetItem* item) {
        restore->setEnabled(item && item->data(0, IndexRole).isValid());
    });

    auto* label = new QLabel(tr("選擇要還原的備份。目前的捷徑目錄會先備份起來："), this);
    label->setWordWrap(true);
    label->setBuddy(BackupList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(BackupList, 1);
    layout->addWidget(Buttons);
}

void TfrmRestore::AddGroup(const QString& title, const QList<TPlacedBackup>& backups)
{
    auto* group = new QTreeWidgetItem(BackupList, {title});
    // A group row is enabled but not selectable.
    group->setFlags(Qt::ItemIsEnabled);
    if (backups.isEmpty())
        new QTreeWidgetItem(group, {tr("沒有備份")});
    for (const TPlacedBackup& backup : backups) {
        auto* item = new QTreeWidgetItem(group, Columns(backup));
        if (!backup.Entry.Readable) {
            // An unreadable row is disabled and gets no index, so it is never entered into
            // m_backups.
            item->setFlags(Qt::NoItemFlags);
            continue;
        }
        // The size taken before the append equals the position the backup is about to take.
        item->setData(0, IndexRole, static_cast<int>(m_backups.size()));
        m_backups.append(backup);
    }
}

TPlacedBackup TfrmRestore::Chosen() const
{
    const QTreeWidgetItem* item = BackupList->currentItem();
    // With no current item, value(-1) returns a default-constructed TPlacedBackup.
    return m_backups.value(item ? item->data(0, IndexRole).toInt() : -1);
}
