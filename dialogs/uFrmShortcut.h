#pragma once

#include "uShortCut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class Tdm;
class TEnvironment;

// The shortcut editor: category, display name, program path and parameters. It checks its
// fields on OK and never writes the catalogue; the caller reads GetShortCut and stores it.
// For a program, it also offers to keep the program's settings on the stick (see
// uStickSettings.h): checked on OK, the folders are made; unchecked, they are never deleted.
class TfrmShortCut : public QDialog {
    Q_OBJECT

public:
    // Centred on the screen. The category list is read from the catalogue.
    TfrmShortCut(Tdm& catalogue, TEnvironment& environment);

    void SetMode(int mode);                     // 0 adds, 1 edits (the path stays as it is)
    void SelectGroup(const QString& groupName); // letter case ignored; else the first category
    void SetShortCut(const TQShortCut& shortCut);
    TQShortCut GetShortCut() const; // a new record from the fields; no picture

    void ProgramEdited();
    void BrowseForProgram();
    void SubstituteDrive();
    // Closes with OK, or says what is missing and stays open with the fields as they are.
    void OkClicked();

    int Mode = 0;

    QLabel* CategoryLabel = nullptr;
    QComboBox* CategoryBox = nullptr;
    QLabel* NameLabel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QLabel* ProgramLabel = nullptr;
    QLineEdit* ProgramEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QLabel* ParametersLabel = nullptr;
    QLineEdit* ParametersEdit = nullptr;
    QPushButton* SubstituteDriveButton = nullptr;
    QPlainTextEdit* FullPathView = nullptr;
    QDialogButtonBox* Buttons = nullptr;
    QLabel* ProgramPicture = nullptr;   // the picture the list will show for the program
    QCheckBox* StickSettings = nullptr; // checked when the program keeps its settings on the stick

private:
    Tdm& m_catalogue;
    TEnvironment& m_environment;
    void UpdatePicture();
    void UpdateStickSettings();
    // Makes the settings folders the box asks for, or says where those left behind are; false
    // when they could not be made, which is said.
    bool ApplyStickSettings();

    void CreateControls();
    void FormCreate();
    void UpdateDriveButton();

    TQShortCut m_stored;         // the shortcut given to SetShortCut, with its picture
    bool m_settingsKept = false; // the program kept its settings on the stick when shown
};
