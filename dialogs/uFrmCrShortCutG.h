#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class Tdm;

// Creates one category: its name and one of the 45 category pictures. On OK it stores the
// category itself; the caller only shows the dialog and rebuilds the tabs afterwards.
class TfrmCrShortCutG : public QDialog {
    Q_OBJECT

public:
    // Centred on the parent (the main window) when there is one.
    explicit TfrmCrShortCutG(Tdm& catalogue, QWidget* parent = nullptr);

    // Stores the category and closes, or says why not and stays open with the input as it is.
    // What the store raises leaves here; the OK button shows it in the standard error display.
    void OkClicked();
    void NameChanged();

    bool NameEdited = false; // the name was changed since creation; never turns back

    QLabel* NameLabel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QGroupBox* PictureGroup = nullptr;
    QListWidget* PictureList = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    Tdm& m_catalogue;
    void FormCreate();
    int SelectedImageIndex() const;
};
