#include "uFrmMain.h"

#include "uAutoBackup.h"
#include "uBatchImport.h"
#include "uCatalogueCommands.h"
#include "uCatalogueTransfer.h"
#include "uCatalogueView.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uMainActions.h"
#include "uMessages.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uProgramStarts.h"
#include "uRelinkCommand.h"
#include "uRestoreCommand.h"
#include "uScreenFit.h"
#include "uShownText.h"
#include "uStartCheck.h"
#include "uStatusPane.h"
#include "uStickRemoval.h"
#include "uTrayMenu.h"
#include "uWindowFitter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace {

// The window's size where the screen holds it.
constexpr QSize PreferredSize{800, 600};

QString DriveName(const QString& drive)
{
    if (drive == "/")
        return drive;
    return TPath(drive).FileName();
}

} // namespace

TfrmMain::TfrmMain(Tdm& catalogue, TEnvironment& environment, QWidget* parent)
    : QMainWindow(parent)
    , m_catalogue(catalogue)
    , m_environment(environment)
    , m_actionPictures(TImageList::FromResources("toolbar", TMainActions::PictureCount, 2))
{
    setObjectName("frmMain");
    resize(PreferredSize);
    new TWindowFitter(this);
    CreateParts();
    CreateActions();
    CreateFindBox();
    CreateStatusBar();
    ShowProgramStarts();
    CreateMenus();
    CreateTray();
    m_showMainForm =
        ShouldShowAtStart(Platform().Settings->ReadMin(), QSystemTrayIcon::isSystemTrayAvailable());
    Guarded([this] { FormCreate(); });
}

bool TfrmMain::ShouldShowAtStart(const QString& minValue, bool trayAvailable)
{
    return minValue != "1" || !trayAvailable;
}

void TfrmMain::CreateParts()
{
    m_view = new TCatalogueView(m_catalogue, m_programPictures, this);
    setCentralWidget(m_view);
    m_commands = new TCatalogueCommands(m_catalogue, m_environment, *m_view, this);
    m_import = new TBatchImport(m_catalogue, m_environment, *m_view, this);
    m_relink = new TRelinkCommand(m_catalogue, m_environment, *m_view, this);
    m_transfer = new TCatalogueTransfer(m_catalogue, *m_view, this);
    m_removal = new TStickRemoval(m_catalogue, this);
    connect(m_view, &TCatalogueView::StatusChanged, this, &TfrmMain::ShowStatus);
    connect(m_view, &TCatalogueView::HideAsked, this, &TfrmMain::HideToTray);
    connect(m_import, &TBatchImport::StatusChanged, this, &TfrmMain::ShowStatus);
    connect(m_relink, &TRelinkCommand::StatusChanged, this, &TfrmMain::ShowStatus);
    connect(m_transfer, &TCatalogueTransfer::StatusChanged, this, &TfrmMain::ShowStatus);
}

void TfrmMain::ShowProgramStarts()
{
    const TProgramStarts& starts = TProgramStarts::Of(this);
    connect(&starts, &TProgramStarts::NoteShown, m_status, &TStatusPane::Show);
    connect(&starts, &TProgramStarts::NoteEnded, m_status, &TStatusPane::EndNote);
}

void TfrmMain::CreateActions()
{
    m_actions = TMainActions::Create(*this, m_actionPictures,
                                     {*m_commands, *m_import, *m_view, *m_relink, *m_removal});
    connect(m_actions.ShowMain, &QAction::triggered, this, &TfrmMain::ActionShowMainExecute);
    connect(m_view, &TCatalogueView::RemoveAsked, m_actions.DelSc, &QAction::trigger);
    connect(m_view, &TCatalogueView::RefreshAsked, m_actions.Refresh, &QAction::trigger);
    const QList<QWidget*> toolbarButtons = AddMainToolbar(*this, m_actions);
    setContextMenuPolicy(Qt::NoContextMenu);
    SetTabOrder(toolbarButtons);
}

// In reading order: the find box at the top right, the toolbar's buttons below it, then the
// tabs at the left and the list; from the list round to the find box.
void TfrmMain::SetTabOrder(const QList<QWidget*>& toolbarButtons)
{
    const QList<QWidget*> order =
        QList<QWidget*>{m_view->FindBox()} + toolbarButtons + m_view->PartsInTabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The toolbar's buttons fill the window's width: the find box takes the free end of the menu
// bar's row above them, where it is always in sight.
void TfrmMain::CreateFindBox()
{
    QLineEdit* findBox = m_view->FindBox();
    // The menu bar places its corner by the size hint: a holder's hint is the box's fixed width,
    // where a field's own hint would push the box past the window's edge.
    auto* holder = new QWidget(menuBar());
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(findBox);
    menuBar()->setCornerWidget(holder, Qt::TopRightCorner);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, findBox, [findBox] {
        findBox->setFocus(Qt::ShortcutFocusReason);
        findBox->selectAll();
    });
}

void TfrmMain::CreateStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName("RzStatusBar1");
    bar->setAccessibleName(tr("狀態列"));
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    m_status = new TStatusPane(bar);
    m_status->setObjectName("RzStatusPane1");
    bar->addWidget(m_status, 1);
    setStatusBar(bar);
    // The automatic backups say there when they skipped a place.
    connect(new TAutoBackup(m_catalogue, this), &TAutoBackup::NoteShown, m_status,
            &TStatusPane::Show);
}

void TfrmMain::CreateMenus()
{
    menuBar()->setAccessibleName(tr("選單列"));
    m_fileMenu = menuBar()->addMenu(tr("檔案"));
    m_fileMenu->setObjectName("File1");
    m_fileMenu->addActions(m_transfer->Actions());
    auto* restore = new TRestoreCommand(m_catalogue, this);
    connect(restore, &TRestoreCommand::Restored, this, &TfrmMain::LoadGroups);
    m_fileMenu
        ->addAction(tr("還原目錄…"), this,
                    [restore] { Guarded([restore] { restore->Execute(); }); })
        ->setObjectName("Restore1");
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actions.Relink);
    m_fileMenuEnd = m_fileMenu->addSeparator();
    m_fileMenuEnd->setObjectName("N1");
    QAction* exit1 = m_fileMenu->addAction(tr("離開"), this, &QWidget::close);
    exit1->setObjectName("Exit1");
    exit1->setShortcuts(QKeySequence::Quit);

    QMenu* help1 = menuBar()->addMenu(tr("說明"));
    help1->setObjectName("Help1");
    help1->addAction(m_actions.About);

    auto* listMenu = new QMenu(this); // the list's context menu
    listMenu->setObjectName("PopupMenu2");
    listMenu->addAction(m_actions.OpenFolder);
    listMenu->addSeparator();
    listMenu->addActions({m_actions.AddSc, m_actions.UpdateSc, m_actions.DelSc});
    listMenu->addSeparator();
    listMenu->addAction(m_actions.Relink);
    m_view->SetContextMenu(listMenu);
}

void TfrmMain::CreateTray()
{
    m_trayMenu = new TTrayMenu(
        m_catalogue, m_programPictures, [this] { return GetTitle(); }, m_actions.ShowMain, this);
    m_trayMenu->addAction(m_actions.Option);
    m_trayMenu->addAction(tr("離開"), this, &QWidget::close)->setObjectName("N2");

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setObjectName("CoolTrayIcon1");
    m_trayIcon->setToolTip(ApplicationTitle);
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    ActionShowMainExecute();
            });
}

void TfrmMain::AddStickRemoval()
{
    if (!TStickRemoval::Offered())
        return;
    // Above the tray menu's fixed items, and above the separator before "離開" in 檔案.
    m_trayMenu->AddFixedItem(m_actions.RemoveStick);
    m_fileMenu->insertAction(m_fileMenuEnd, m_actions.RemoveStick);
}

void TfrmMain::FormCreate()
{
    m_trayIcon->setIcon(QApplication::windowIcon());
    m_trayIcon->show();
    // The first need of removedrive defines it on a first run. That it cannot be kept is told
    // here, once; the window still gets its title and its categories.
    Guarded([this] { m_environment.GetRemoveDrive(); });
    ShowTitle();
    AddStickRemoval();
    BindSummonKey();
    PlaceAtStart();
    // A catalogue that could not be opened was reported at start-up, once is enough.
    if (!m_catalogue.IsOpen())
        return;
    LoadGroups();
    Guarded([this] {
        TStartCheck::Begin(m_catalogue, m_environment,
                           {*this, ShowMainForm(), *m_status, *m_actions.Relink, *m_relink,
                            [this] { ShowTitle(); }});
    });
}

// Where the window was on this machine, unless that is off the screens now (a monitor gone).
void TfrmMain::PlaceAtStart()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        PlaceFrame(*this, StartFrame(Platform().Settings->ReadGeometry(), PreferredSize,
                                     screen->availableGeometry(), AvailableAreas()));
}

void TfrmMain::ShowTitle()
{
    setWindowTitle(ShownAsWindowTitle(GetTitle()));
}

QString TfrmMain::GetCurrentGroupName() const
{
    return m_view->GetCurrentGroupName();
}

void TfrmMain::ShowStatus(const QString& text)
{
    m_status->Show(text);
}

QString TfrmMain::GetTitle() const
{
    //: The window's title and the tray menu's first item; %1 names the drive of %removedrive%.
    return tr("velmo portable drive:%1").arg(DriveName(m_environment.GetRemoveDrive()));
}

void TfrmMain::LoadGroups()
{
    m_view->LoadGroups();
}

void TfrmMain::RefreshShortCuts()
{
    m_view->RefreshShortCuts();
}

void TfrmMain::ActionShowMainExecute()
{
    showNormal();
    raise();
    activateWindow();
}

void TfrmMain::Summon(const QString& findText)
{
    ActionShowMainExecute();
    QLineEdit* findBox = m_view->FindBox();
    findBox->setFocus(Qt::ShortcutFocusReason);
    if (!findText.isEmpty())
        findBox->setText(findText);
    findBox->selectAll();
}

// A key that cannot be bound is told in the options, where the user chooses it.
void TfrmMain::BindSummonKey()
{
    const QPointer<TfrmMain> window(this);
    Platform().GlobalShortcut->SetPressed(tr("顯示 VELMO 並尋找程式"), [window] {
        if (window)
            window->Summon({});
    });
    static_cast<void>(Platform().GlobalShortcut->Bind(Platform().Settings->ReadSummonKey()));
}

void TfrmMain::HideToTray()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimize to the tray, but only where a tray can bring the window back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Where the window was is a convenience: one that cannot be kept is not worth a word.
    static_cast<void>(Platform().Settings->WriteGeometry({pos(), size()}));
    event->accept();
    QApplication::quit();
}
