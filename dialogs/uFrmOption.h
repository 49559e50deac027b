#pragma once

#include "uEnvironmentFile.h"
#include "uPlatform.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QKeySequenceEdit;
class QLabel;
class QPushButton;
class TEnvironment;
class Tdm;

// The options dialog: which drive removedrive names, autorun.inf on the program's drive,
// start with the session, start in the tray, the language of the next start, the key that
// brings VELMO forward and, given the catalogue, clearing the most used programs. It stores
// everything itself on OK. Usage:
// TfrmOption dialog(environment, mainWindow, &catalogue); dialog.exec();
class TfrmOption : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOption(TEnvironment& environment, QWidget* parent = nullptr,
                        Tdm* catalogue = nullptr);

    // The button's caption for the drive that holds the program.
    static QString GetCreateFileCaption(const QString& drive);

private:
    TEnvironment& m_environment;
    Tdm* m_catalogue;
    void CreateControls();
    void FormCreate();
    void WriteAutorun();
    void OkClicked();
    TOutcome<TEnvironmentFailure> StoreRemoveDrive();
    TOutcome<TAutostartFailure> StoreAutostart();
    // Stores the language chosen when it changed; true when it did.
    bool StoreLanguage(QStringList& failures);
    void ClearMostUsed(QStringList& failures);
    // Stores and binds the key chosen when it changed.
    void StoreSummonKey(QStringList& failures);
    void ShowSummonKeyNote();

    QGroupBox* SettingsGroup = nullptr;
    QCheckBox* StartWithSessionBox = nullptr;
    QCheckBox* StartInTrayBox = nullptr;
    QCheckBox* ClearMostUsedBox = nullptr; // only with the catalogue
    QGroupBox* DriveGroup = nullptr;
    QLabel* LanguageLabel = nullptr;
    QComboBox* LanguageBox = nullptr;
    QLabel* SummonKeyLabel = nullptr;
    QKeySequenceEdit* SummonKeyEdit = nullptr;
    QLabel* SummonKeyNote = nullptr; // why the key does not work, when it does not
    QLabel* RemoveDriveLabel = nullptr;
    QComboBox* RemoveDriveBox = nullptr;
    QPushButton* AutorunButton = nullptr;
    QLabel* AutorunHint = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};
