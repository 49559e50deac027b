#pragma once

#include "uStickHolders.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>

// The programs that keep the stick busy, by name and process id. Accepting it means: end them.
class TfrmStickHolders : public QDialog {
    Q_OBJECT

public:
    explicit TfrmStickHolders(const QList<TStickHolder>& holders, QWidget* parent = nullptr);

    QListWidget* HolderList = nullptr;
    QDialogButtonBox* RzDialogButtons1 = nullptr;
};
