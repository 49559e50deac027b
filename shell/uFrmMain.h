#pragma once

#include "uImageList.h"
#include "uProgramPictures.h"
#include "uRecentlyUsed.h"
#include "uShortCut.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QToolBar>

class TCategoryTabBar;
class TFindFilterModel;
class TShortCutListModel;
struct TMountEntry;
struct TRelinkPlan;
struct TUdisksStick;
enum class TFileKind;

// The main window: the category tabs, the shortcut list, the toolbar, menus and tray icon.
// It reaches the catalogue only through dm's operations.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Whether the window shows at start: not when min is exactly "1" and a tray can hold it.
    static bool ShouldShowAtStart(const QString& minValue, bool trayAvailable);
    bool ShowMainForm() const { return m_showMainForm; }

    QString GetCurrentGroupName() const;
    std::optional<TQShortCutGroup> CurrentGroup() const; // the selected tab's category
    void ShowStatus(const QString& text);
    QString GetTitle() const;
    void LoadGroups();
    void LoadShortCuts(const QString& groupName);
    void RefreshShortCuts();
    void BuildTrayMenu();

    // The records of the selected items in list order, as the list shows them (filtered or
    // not); the first is the one with the lowest index.
    QList<TQShortCut> SelectedShortCuts() const;
    // The record shown by a list item.
    const TQShortCut& ShortCutOf(const QModelIndex& item) const;
    // Shows the shortcuts of every category that match the text; empty text returns to the
    // category view.
    void FindShortCuts(const QString& text);

    TImageList ImageListP32; // the actions' images, drawn at 32 and 16 pixels

    QAction* ActionNewGroup = nullptr;
    QAction* ActionDelGroup = nullptr;
    QAction* ActionAddSc = nullptr;
    QAction* ActionUpdateSc = nullptr;
    QAction* ActionDelSc = nullptr;
    QAction* ActionDeltree = nullptr;
    QAction* ActionSearchSc = nullptr;
    QAction* ActionRefresh = nullptr;
    QAction* ActionOption = nullptr;
    QAction* ActionAbout = nullptr;
    QAction* ActionShowMain = nullptr;
    QAction* ActionOpenFolder = nullptr;
    QAction* ActionRelink = nullptr;
    QAction* ActionRemoveStick = nullptr;

    QToolBar* RzToolbar4 = nullptr;
    TCategoryTabBar* RzTabControl1 = nullptr;
    QListView* RzListView1 = nullptr;
    QLineEdit* RzFindEdit = nullptr; // the find box, at the right end of the toolbar
    QLabel* RzStatusPane1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // the tray menu
    QMenu* PopupMenu2 = nullptr; // the list's context menu
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;

public slots:
    void ActionShowMainExecute();
    void ActionRefreshExecute();
    void ActionNewGroupExecute();
    void ActionDelGroupExecute();
    void ActionAddScExecute();
    void ActionUpdateScExecute();
    void ActionDelScExecute();
    void ActionDeltreeExecute();
    void ActionOpenFolderExecute();
    void ActionSearchScExecute();
    void ActionOptionExecute();
    void ActionAboutExecute();
    void ActionRelinkExecute();
    void ActionRemoveStickExecute();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* CreateAction(const char* name, const QString& caption, const QString& hint, int image);
    void CreateActions();
    void ConnectCommand(QAction* action, void (TfrmMain::*command)());
    void CreateToolbar();
    void CreateCentralArea();
    void CreateStatusBar();
    void CreateMainMenu();
    void CreateTray();
    void CoolTrayIcon1Startup(bool& showMainForm);
    void FormCreate();
    void FormDestroy();
    void CoolTrayIcon1Click(QSystemTrayIcon::ActivationReason reason);
    void RzTabControl1TabClick();
    void RzTabControl1TabOrderChange();
    void RzListView1MouseMove(const QPoint& position);
    void RzListView1DblClick();
    bool ListKeyPress(const QKeyEvent& key);
    bool FindKeyPress(const QKeyEvent& key);
    bool TypeIntoFindBox(const QKeyEvent& key);
    void StartShortCut(const TQShortCut& shortCut);
    void StartSelectedOrFirst();
    TShortCutListModel* ShownModel() const;
    void LoadFoundShortCuts();
    void ShowMatchCount();
    QIcon PictureOf(const TQShortCut& shortCut, TFileKind kind);
    QIcon TrayPictureOf(const TQShortCut& shortCut);
    void ClearTrayMenu();
    void ImportFoundFiles(const QStringList& found, const QString& portableDrive);
    void RelinkShortCuts(const QList<TQShortCut>& shortCuts, const TRelinkPlan& plan);
    void CheckDriveAtStart();
    void AddStickRemoval();
    bool EndStickHoldersAsked(const TMountEntry& stick);
    void RemoveStick(const TMountEntry& stick, const TUdisksStick& udisksStick);
    // The steps of the check at start, each when the search of the drive before it has ended.
    struct TStartCheck; // what the check has learned so far
    void AskAboutRemoveDrive(const std::shared_ptr<TStartCheck>& check);
    void OfferRelinkAtStart(const std::shared_ptr<TStartCheck>& check);

    bool m_showMainForm = true;
    QList<TQShortCutGroup> m_shownGroups; // the records of the tabs, in the tabs' order
    TShortCutListModel* m_categoryShortCuts = nullptr; // the loaded category
    TShortCutListModel* m_foundShortCuts = nullptr;    // every category, while finding
    TFindFilterModel* m_filter = nullptr;              // what the list shows of either
    TProgramPictures m_programPictures;                // of the list and the tray menu
    TRecentlyUsed<QString, QString> m_trayCaptions;    // the tray's captions by their names
    QFont m_trayCaptionFont;                           // the font they were cut for
    QList<QObject*> m_trayItems;                       // what the last tray menu rebuild made
};
