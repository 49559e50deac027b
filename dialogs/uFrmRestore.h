#pragma once

#include "uBackupPlaces.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTreeWidget>

// The catalogue's backups to restore from: this stick's, from both places, and below them this
// computer's backups of other sticks (for a stick that died). Each shows its time, where it
// is and how many categories and shortcuts it holds; one that cannot be read is shown, not
// offered. Accepting it means: restore the chosen one.
class TfrmRestore : public QDialog {
    Q_OBJECT

public:
    TfrmRestore(const QList<TPlacedBackup>& thisStick, const QList<TPlacedBackup>& otherSticks,
                QWidget* parent = nullptr);

    // The backup chosen; only when the dialog was accepted.
    TPlacedBackup Chosen() const;

    QTreeWidget* BackupList = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    void AddGroup(const QString& title, const QList<TPlacedBackup>& backups);

    QList<TPlacedBackup> m_backups; // an item's data is its index here
};
