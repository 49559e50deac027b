#pragma once

#include "uStickHolders.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>

// The programs that keep the stick busy, by name and process id, and the wineservers that the
// Windows programs among them depend on. Accepting it means: end them. Cancel is the default.
class TfrmStickHolders : public QDialog {
    Q_OBJECT

public:
    explicit TfrmStickHolders(const TStickHolders& holders, QWidget* parent = nullptr);

    QListWidget* HolderList = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};
