#include "uFrmMain.h"

#include "uAutoBackup.h"
#include "uBatchImport.h"
#include "uCatalogueCommands.h"
#include "uCatalogueTransfer.h"
#include "uCatalogueView.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uMainActions.h"
#include "uMainMenus.h"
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
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// The window's size where the screen holds it.
constexpr QSize PreferredSize{800, 600};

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

void TfrmMain::CreateStatusBar()
{
    m_status = TStatusPane::AddTo(*this);
    // The automatic backups say there when they skipped a place.
    connect(new TAutoBackup(m_catalogue, this), &TAutoBackup::NoteShown, m_status,
            &TStatusPane::Show);
}

void TfrmMain::CreateMenus()
{
    auto* restore = new TRestoreCommand(m_catalogue, this);
    connect(restore, &TRestoreCommand::Restored, this, &TfrmMain::LoadGroups);
    m_menus = TMainMenus::Add(*this, m_actions, m_transfer->Actions() << restore->Action(),
                              m_view->FindBox());
    m_view->SetContextMenu(m_menus.List);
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
    m_menus.File->insertAction(m_menus.FileEnd, m_actions.RemoveStick);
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
    const QString drive = m_environment.GetRemoveDrive();
    //: The window's title and the tray menu's first item; %1 names the drive of %removedrive%.
    return tr("velmo portable drive:%1").arg(drive == "/" ? drive : TPath(drive).FileName());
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
