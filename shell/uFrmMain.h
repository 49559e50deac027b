#pragma once

#include "uImageList.h"
#include "uMainActions.h"
#include "uMainMenus.h"
#include "uProgramPictures.h"

#include <QMainWindow>
#include <QSystemTrayIcon>

class TBatchImport;
class TCatalogueCommands;
class TCatalogueTransfer;
class TCatalogueView;
class Tdm;
class TEnvironment;
class TRelinkCommand;
class TStatusPane;
class TStickRemoval;
class TTrayMenu;

// The main window: it builds the toolbar, the menus, the status bar and the tray icon, and
// wires them to the parts that do the work: the catalogue view (tabs, list, find box), the
// tray menu, the commands, the batch import, the repair of paths, the drive checks at start
// and the stick's removal. The widgets carry their well-known names as objectName.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    TfrmMain(Tdm& catalogue, TEnvironment& environment, QWidget* parent = nullptr);

    // Whether the window shows at start: not when min is exactly "1" and a tray can hold it.
    static bool ShouldShowAtStart(const QString& minValue, bool trayAvailable);
    bool ShowMainForm() const { return m_showMainForm; }

    QString GetCurrentGroupName() const;
    void ShowStatus(const QString& text);
    QString GetTitle() const;
    void LoadGroups();
    void RefreshShortCuts();

    void ActionShowMainExecute();
    // Shows the window with the find box focused, holding the text when there is one.
    void Summon(const QString& findText);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateParts();
    void CreateActions();
    void CreateStatusBar();
    void ShowProgramStarts(); // in the status bar
    void CreateMenus();
    void SetTabOrder(const QList<QWidget*>& toolbarButtons);
    void CreateTray();
    void AddStickRemoval();
    void FormCreate();
    void PlaceAtStart();
    void ShowTitle();
    void HideToTray(); // only where a tray can bring the window back
    void BindSummonKey();

    Tdm& m_catalogue;
    TEnvironment& m_environment;
    bool m_showMainForm = true;
    TImageList m_actionPictures;        // drawn at 32 and 16 pixels
    TProgramPictures m_programPictures; // of the list and the tray menu
    TCatalogueView* m_view = nullptr;
    TTrayMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    TStatusPane* m_status = nullptr;
    TMainMenus m_menus;
    TCatalogueCommands* m_commands = nullptr;
    TBatchImport* m_import = nullptr;
    TCatalogueTransfer* m_transfer = nullptr;
    TRelinkCommand* m_relink = nullptr;
    TStickRemoval* m_removal = nullptr;
    TMainActions m_actions{};
};
