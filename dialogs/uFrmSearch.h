#pragma once

#include "uSearch.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The search dialog: which folder, which mask and how deep. Read SearchInfo after OK.
class TfrmSearch : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSearch(QWidget* parent = nullptr);

    TSearchInfo SearchInfo; // filled when OK is accepted

    void BrowseForFolder();
    void SubfoldersToggled();
    void DepthToggled();
    void OkClicked();

private:
    void BuildLayout();
    void SetTabOrder();

    QLabel* MaskLabel;
    QLineEdit* MaskEdit;
    QLabel* MaskExample;
    QLabel* FolderLabel;
    QLineEdit* FolderEdit;
    QCheckBox* SubfoldersBox;
    QCheckBox* DepthBox;
    QSpinBox* DepthEdit;
    QDialogButtonBox* Buttons;
};
