#include "uFrmMain.h"

#include "uCategoryTabBar.h"
#include "uCommon.h"
#include "uDataModule.h"
#include "uDeferredPicture.h"
#include "uEnvironment.h"
#include "uFileKind.h"
#include "uFindFilterModel.h"
#include "uMessages.h"
#include "uPlatform.h"
#include "uShortCutListModel.h"
#include "uShownText.h"
#include "uStatusPane.h"
#include "udMenuItem.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int FixedImageCount = 4;      // the file-kind pictures at the head of ImageList2
constexpr int LongestMenuCaption = 320; // pixels

QString MatchCountText(int count)
{
    return QString("找到%1個程式").arg(count);
}

// Text typed without Ctrl, Alt or Meta that begins with a letter, a digit or any other
// printable character: what the find box takes over from the list and the tabs.
bool IsTypedText(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(key.modifiers() & commands) && !key.text().isEmpty() && key.text().at(0).isPrint() &&
           !key.text().at(0).isSpace();
}

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QString DriveName(const QString& drive)
{
    if (drive == "/")
        return drive;
    return drive.section('/', -1);
}

// A link names the file it finally leads to, which may be anywhere: "<path> → <target>".
QString PathAndTarget(const QFileInfo& file)
{
    if (!file.isSymLink())
        return file.filePath();
    return file.filePath() + " → " + file.canonicalFilePath();
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
    , ImageListP32(TImageList::FromResources("toolbar", Tdm::ToolbarPictureCount, 2))
{
    setObjectName("frmMain");
    resize(800, 600);
    CreateActions();
    CreateToolbar();
    CreateCentralArea();
    CreateStatusBar();
    CreateMainMenu();
    CreateTray();
    CoolTrayIcon1Startup(m_showMainForm);
    Guarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

bool TfrmMain::ShouldShowAtStart(const QString& minValue, bool trayAvailable)
{
    return minValue != "1" || !trayAvailable;
}

QAction* TfrmMain::CreateAction(const char* name, const QString& caption, const QString& hint,
                                int image)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    if (image >= 0)
        action->setIcon(ImageListP32.Icon(image));
    return action;
}

void TfrmMain::CreateActions()
{
    ActionNewGroup = CreateAction("ActionNewGroup", "新增", "新增分類", 0);
    ActionDelGroup = CreateAction("ActionDelGroup", "移除", "移除現用的選取分類", 1);
    ActionAddSc = CreateAction("ActionAddSc", "新增", "新增快速模式", 3);
    ActionUpdateSc = CreateAction("ActionUpdateSc", "修改", "修改快速模式", 4);
    ActionDelSc = CreateAction("ActionDelSc", "移除", "移除快速模式，可以多選", 5);
    ActionDeltree = CreateAction("ActionDeltree", "物理移除",
                                 "移除快速模式，並且移除套用程式所在目錄下所有檔案\n慎用該功能", 8);
    ActionSearchSc =
        CreateAction("ActionSearchSc", "尋找", "搜尋指定目錄下的可執行檔案，批次建立快速模式", 7);
    ActionRefresh = CreateAction("ActionRefresh", "重整", "重整現用的選取的分類", 6);
    ActionOption = CreateAction("ActionOption", "設定", "設定", 2);
    ActionAbout = CreateAction("ActionAbout", "關於", "關於", 9);
    ActionShowMain = CreateAction("ActionShowMain", "顯示主視窗", "", -1);
    ActionOpenFolder = CreateAction("ActionOpenFolder", "開啟資料夾", "", 10);
    ActionRelink = CreateAction("ActionRelink", "修復遺失的路徑",
                                "在本程式的磁碟上尋找遺失的程式，修復捷徑的路徑", -1);
    ActionRemoveStick = CreateAction("ActionRemoveStick", "安全移除隨身碟",
                                     "結束使用隨身碟的程式，卸載並移除本程式所在的隨身碟", -1);

    connect(ActionShowMain, &QAction::triggered, this, &TfrmMain::ActionShowMainExecute);
    ConnectCommand(ActionRefresh, &TfrmMain::ActionRefreshExecute);
    ConnectCommand(ActionNewGroup, &TfrmMain::ActionNewGroupExecute);
    ConnectCommand(ActionDelGroup, &TfrmMain::ActionDelGroupExecute);
    ConnectCommand(ActionAddSc, &TfrmMain::ActionAddScExecute);
    ConnectCommand(ActionUpdateSc, &TfrmMain::ActionUpdateScExecute);
    ConnectCommand(ActionDelSc, &TfrmMain::ActionDelScExecute);
    ConnectCommand(ActionDeltree, &TfrmMain::ActionDeltreeExecute);
    ConnectCommand(ActionOpenFolder, &TfrmMain::ActionOpenFolderExecute);
    ConnectCommand(ActionSearchSc, &TfrmMain::ActionSearchScExecute);
    ConnectCommand(ActionOption, &TfrmMain::ActionOptionExecute);
    ConnectCommand(ActionAbout, &TfrmMain::ActionAboutExecute);
    ConnectCommand(ActionRelink, &TfrmMain::ActionRelinkExecute);
    ConnectCommand(ActionRemoveStick, &TfrmMain::ActionRemoveStickExecute);
}

void TfrmMain::ConnectCommand(QAction* action, void (TfrmMain::*command)())
{
    connect(action, &QAction::triggered, this,
            [this, command] { Guarded([this, command] { (this->*command)(); }); });
}

void TfrmMain::CreateToolbar()
{
    RzToolbar4 = addToolBar("RzToolbar4");
    RzToolbar4->setObjectName("RzToolbar4");
    RzToolbar4->setMovable(false);
    RzToolbar4->setFloatable(false);
    RzToolbar4->setIconSize(QSize(32, 32));
    RzToolbar4->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    RzToolbar4->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    const auto addButton = [this](QAction* action, const char* name, int width) {
        auto* button = new QToolButton(RzToolbar4);
        button->setObjectName(name);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setFixedWidth(width);
        RzToolbar4->addWidget(button);
    };
    addButton(ActionNewGroup, "RzToolButton7", 68);
    addButton(ActionDelGroup, "RzToolButtonDelShortCutGroup", 68);
    RzToolbar4->addSeparator()->setObjectName("RzSpacer1");
    addButton(ActionAddSc, "RzToolButtonNew", 68);
    addButton(ActionUpdateSc, "RzToolButtonEdit", 68);
    addButton(ActionDelSc, "RzToolButtonDel", 68);
    addButton(ActionDeltree, "RzToolButton5", 92);
    addButton(ActionSearchSc, "RzToolButton3", 68);
    RzToolbar4->addSeparator()->setObjectName("RzSpacer2");
    addButton(ActionRefresh, "RzToolButton2", 68);
    addButton(ActionOption, "RzToolButton1", 68);
    addButton(ActionAbout, "RzToolButton4", 68);

    // The toolbar's buttons fill the window's width: the find box takes the free end of the
    // menu bar's row above them, where it is always in sight.
    RzFindEdit = new QLineEdit(this);
    RzFindEdit->setObjectName("RzFindEdit");
    RzFindEdit->setPlaceholderText("輸入名稱尋找程式");
    RzFindEdit->setAccessibleName("尋找程式");
    RzFindEdit->setFixedWidth(180);
    RzFindEdit->installEventFilter(this);
    menuBar()->setCornerWidget(RzFindEdit, Qt::TopRightCorner);
    connect(RzFindEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guarded([&] { FindShortCuts(text); }); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        RzFindEdit->setFocus(Qt::ShortcutFocusReason);
        RzFindEdit->selectAll();
    });
}

void TfrmMain::CreateCentralArea()
{
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RzTabControl1 = new TCategoryTabBar(area);
    RzTabControl1->setObjectName("RzTabControl1");
    connect(RzTabControl1, &TCategoryTabBar::TabClick, this,
            [this] { Guarded([this] { RzTabControl1TabClick(); }); });
    connect(RzTabControl1, &TCategoryTabBar::TabOrderChange, this,
            [this] { Guarded([this] { RzTabControl1TabOrderChange(); }); });
    connect(RzTabControl1, &QTabBar::tabMoved, this,
            [this](int from, int to) { m_shownGroups.move(from, to); });
    RzTabControl1->installEventFilter(this);
    layout->addWidget(RzTabControl1, 0, Qt::AlignTop);

    auto* panel = new QFrame(area);
    panel->setObjectName("RzPanel1");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(3, 3, 3, 3);

    const auto pictureOf = [this](const TQShortCut& shortCut) {
        return PictureOf(shortCut, FileKindOf(shortCut.TargetExists(), shortCut.FileName));
    };
    m_categoryShortCuts = new TShortCutListModel(pictureOf, false, this);
    m_foundShortCuts = new TShortCutListModel(pictureOf, true, this);
    m_filter = new TFindFilterModel(this);
    m_filter->setSourceModel(m_categoryShortCuts);

    RzListView1 = new QListView(panel);
    RzListView1->setObjectName("RzListView1");
    RzListView1->setViewMode(QListView::IconMode);
    RzListView1->setIconSize(QSize(32, 32));
    const QSize cell(96, 72);
    RzListView1->setGridSize(cell);
    m_categoryShortCuts->SetItemSize(cell);
    m_foundShortCuts->SetItemSize(cell);
    RzListView1->setMovement(QListView::Static);
    RzListView1->setResizeMode(QListView::Adjust);
    RzListView1->setWordWrap(true);
    RzListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RzListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzListView1->setUniformItemSizes(true); // lays out without asking every item its size
    RzListView1->setModel(m_filter);
    RzListView1->setMouseTracking(true);
    RzListView1->installEventFilter(this);
    RzListView1->viewport()->installEventFilter(this);
    RzListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RzListView1, &QListView::doubleClicked, this,
            [this] { Guarded([this] { RzListView1DblClick(); }); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu2->addAction(ActionOpenFolder);
    PopupMenu2->addSeparator();
    PopupMenu2->addActions({ActionAddSc, ActionUpdateSc, ActionDelSc});
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(ActionRelink);
    connect(RzListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) {
                PopupMenu2->popup(RzListView1->viewport()->mapToGlobal(position));
            });
    panelLayout->addWidget(RzListView1);
    layout->addWidget(panel, 1);
    setCentralWidget(area);
}

void TfrmMain::CreateStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName("RzStatusBar1");
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    RzStatusPane1 = new TStatusPane(bar);
    RzStatusPane1->setObjectName("RzStatusPane1");
    bar->addWidget(RzStatusPane1, 1);
    setStatusBar(bar);
}

void TfrmMain::CreateMainMenu()
{
    QMenu* file1 = menuBar()->addMenu("檔案");
    file1->setObjectName("File1");
    file1->addAction(ActionRelink);
    file1->addSeparator()->setObjectName("N1");
    QAction* exit1 = file1->addAction("離開", this, &QWidget::close);
    exit1->setObjectName("Exit1");

    QMenu* help1 = menuBar()->addMenu("說明");
    help1->setObjectName("Help1");
    help1->addAction(ActionAbout);
}

void TfrmMain::CreateTray()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->setSeparatorsCollapsible(true);
    PopupMenu1->setToolTipsVisible(true);
    PopupMenu1->addSeparator()->setObjectName("N6");
    PopupMenu1->addAction(ActionOption);
    PopupMenu1->addAction("離開", this, &QWidget::close)->setObjectName("N2");
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { BuildTrayMenu(); }); });

    CoolTrayIcon1 = new QSystemTrayIcon(this);
    CoolTrayIcon1->setObjectName("CoolTrayIcon1");
    CoolTrayIcon1->setToolTip(ApplicationTitle);
    CoolTrayIcon1->setContextMenu(PopupMenu1);
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this, &TfrmMain::CoolTrayIcon1Click);
}

void TfrmMain::CoolTrayIcon1Startup(bool& showMainForm)
{
    showMainForm =
        ShouldShowAtStart(Platform().Settings->ReadMin(), QSystemTrayIcon::isSystemTrayAvailable());
}

void TfrmMain::FormCreate()
{
    CoolTrayIcon1->setIcon(QApplication::windowIcon());
    CoolTrayIcon1->show();
    Env = new TEnvironment;
    // The first need of removedrive defines it on a first run. That it cannot be kept is told
    // here, once; the window still gets its title and its categories.
    Guarded([] { Env->GetRemoveDrive(); });
    setWindowTitle(ShownAsWindowTitle(GetTitle()));
    AddStickRemoval();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A catalogue that could not be opened was reported at start-up, once is enough.
    if (dm->IsOpen()) {
        LoadGroups();
        Guarded([this] { CheckDriveAtStart(); });
    }
}

void TfrmMain::FormDestroy()
{
    delete Env;
    Env = nullptr;
}

QString TfrmMain::GetCurrentGroupName() const
{
    const int selected = RzTabControl1->SelectedIndex();
    return selected < 0 ? QString() : RzTabControl1->tabData(selected).toString();
}

std::optional<TQShortCutGroup> TfrmMain::CurrentGroup() const
{
    const int selected = RzTabControl1->SelectedIndex();
    if (selected < 0)
        return std::nullopt;
    return m_shownGroups.at(selected);
}

void TfrmMain::ShowStatus(const QString& text)
{
    RzStatusPane1->setText(text);
    RzStatusPane1->setToolTip(text);
}

QString TfrmMain::GetTitle() const
{
    return "velmo portable drive:" + DriveName(Env->GetRemoveDrive());
}

void TfrmMain::LoadGroups()
{
    RzTabControl1->ClearTabs();
    m_shownGroups = dm->GetShortCutGroups();
    for (const TQShortCutGroup& group : std::as_const(m_shownGroups))
        RzTabControl1->AddCategoryTab(group.GroupName, dm->ImageList1.IconOrNone(group.ImageIndex));
}

void TfrmMain::LoadShortCuts(const QString& groupName)
{
    if (groupName.isEmpty())
        return;
    while (dm->ImageList2.Count() > FixedImageCount)
        dm->ImageList2.Delete(dm->ImageList2.Count() - 1); // from the end: nothing moves
    m_programPictures.NextLoad();

    QList<TQShortCut> shortCuts = dm->GetShortCuts(groupName, Tdm::TPictures::AsStored);
    QList<QIcon> pictures;
    pictures.reserve(shortCuts.size());
    for (const TQShortCut& shortCut : std::as_const(shortCuts)) {
        const TFileKind kind = FileKindOf(shortCut.TargetExists(), shortCut.FileName);
        pictures.append(PictureOf(shortCut, kind));
        if (shortCut.ShowsProgramPicture(kind))
            dm->ImageList2.Add(pictures.last());
    }
    m_categoryShortCuts->Reset(std::move(shortCuts), std::move(pictures));
}

QIcon TfrmMain::PictureOf(const TQShortCut& shortCut, TFileKind kind)
{
    if (shortCut.ShowsProgramPicture(kind))
        return m_programPictures.Picture(shortCut.StoredPicture);
    return dm->ImageList2.Icon(static_cast<int>(kind));
}

void TfrmMain::RefreshShortCuts()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    LoadShortCuts(GetCurrentGroupName());
    if (m_filter->sourceModel() == m_foundShortCuts) {
        LoadFoundShortCuts(); // the find box's text applies to what is stored now
        ShowMatchCount();
    }
}

void TfrmMain::LoadFoundShortCuts()
{
    QList<TQShortCut> found;
    for (const TQShortCutGroup& group : dm->GetShortCutGroups())
        found.append(dm->GetShortCuts(group.GroupName, Tdm::TPictures::AsStored));
    m_foundShortCuts->Reset(std::move(found));
}

void TfrmMain::FindShortCuts(const QString& text)
{
    if (text.isEmpty()) {
        m_filter->setSourceModel(m_categoryShortCuts);
        m_filter->SetFindText({});
        m_foundShortCuts->Reset({});
        ShowStatus({});
        RzFindEdit->setAccessibleDescription({});
        return;
    }
    if (m_filter->sourceModel() != m_foundShortCuts) {
        LoadFoundShortCuts();
        m_filter->setSourceModel(m_foundShortCuts);
    }
    m_filter->SetFindText(text);
    ShowMatchCount();
}

void TfrmMain::ShowMatchCount()
{
    const QString count = MatchCountText(m_filter->rowCount());
    ShowStatus(count);
    RzFindEdit->setAccessibleDescription(count);
    QAccessibleEvent announcement(RzFindEdit, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&announcement);
}

TShortCutListModel* TfrmMain::ShownModel() const
{
    return static_cast<TShortCutListModel*>(m_filter->sourceModel());
}

QList<TQShortCut> TfrmMain::SelectedShortCuts() const
{
    QModelIndexList rows = RzListView1->selectionModel()->selectedIndexes();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<TQShortCut> selected;
    for (const QModelIndex& row : std::as_const(rows))
        selected.append(ShortCutOf(row));
    return selected;
}

const TQShortCut& TfrmMain::ShortCutOf(const QModelIndex& item) const
{
    return ShownModel()->ShortCutAt(m_filter->mapToSource(item).row());
}

void TfrmMain::RzTabControl1TabClick()
{
    RzFindEdit->clear(); // the clicked category is shown whole
    RefreshShortCuts();
}

void TfrmMain::RzTabControl1TabOrderChange()
{
    dm->SetShortCutGroupOrder(m_shownGroups);
    BuildTrayMenu();
}

void TfrmMain::RzListView1MouseMove(const QPoint& position)
{
    const QModelIndex item = RzListView1->indexAt(position);
    if (!item.isValid()) {
        ShowStatus({});
        return;
    }
    const TQShortCut& shortCut = ShortCutOf(item);
    const QFileInfo file(Env->ExpandPath(shortCut.FileName));
    if (file.isFile())
        ShowStatus(PathAndTarget(file) + ' ' + Env->ExpandPath(shortCut.Parameters));
    else
        ShowStatus(file.filePath() + "不存在!");
}

void TfrmMain::RzListView1DblClick()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (!selected.isEmpty())
        StartShortCut(selected.first());
}

void TfrmMain::StartShortCut(const TQShortCut& shortCut)
{
    if (QFileInfo(Env->ExpandPath(shortCut.FileName)).isFile())
        RunProgram(shortCut.FileName, shortCut.Parameters);
}

void TfrmMain::StartSelectedOrFirst()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (!selected.isEmpty())
        StartShortCut(selected.first());
    else if (m_filter->rowCount() > 0)
        StartShortCut(ShortCutOf(m_filter->index(0, 0)));
}

bool TfrmMain::TypeIntoFindBox(const QKeyEvent& key)
{
    if (!IsTypedText(key))
        return false;
    RzFindEdit->setFocus(Qt::ShortcutFocusReason);
    RzFindEdit->insert(key.text());
    return true;
}

bool TfrmMain::ListKeyPress(const QKeyEvent& key)
{
    if (IsEnter(key)) {
        Guarded([this] { RzListView1DblClick(); });
        return true;
    }
    if (key.key() == Qt::Key_Delete) {
        ActionDelSc->trigger();
        return true;
    }
    if (key.key() == Qt::Key_F5) {
        ActionRefresh->trigger();
        return true;
    }
    return TypeIntoFindBox(key);
}

bool TfrmMain::FindKeyPress(const QKeyEvent& key)
{
    if (IsEnter(key)) {
        Guarded([this] { StartSelectedOrFirst(); });
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        RzFindEdit->clear();
        return true;
    }
    if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down)
        return false;
    RzListView1->setFocus(Qt::OtherFocusReason);
    if (!RzListView1->selectionModel()->hasSelection() && m_filter->rowCount() > 0)
        RzListView1->setCurrentIndex(m_filter->index(0, 0));
    return true;
}

void TfrmMain::ActionRefreshExecute()
{
    RefreshShortCuts();
}

void TfrmMain::ClearTrayMenu()
{
    for (QObject* item : std::as_const(m_trayItems))
        delete item;
    m_trayItems.clear();
}

void TfrmMain::BuildTrayMenu()
{
    ClearTrayMenu();
    QAction* first = PopupMenu1->actions().constFirst();

    // Cutting a caption to its width lays the text out: the captions of the openings before
    // are reused while the menu's font stays.
    if (PopupMenu1->font() != m_trayCaptionFont) {
        m_trayCaptions.Clear();
        m_trayCaptionFont = PopupMenu1->font();
    }
    m_trayCaptions.NextLoad();
    const QFontMetrics metrics(m_trayCaptionFont);
    const auto caption = [this, &metrics](const QString& name) {
        return m_trayCaptions.Get(name, [&metrics](const QString& text) {
            return ShownAsShortCaption(text, metrics, LongestMenuCaption);
        });
    };
    auto* showMain = new QAction(caption(GetTitle()), PopupMenu1);
    showMain->setToolTip("启动VELMO主界面");
    connect(showMain, &QAction::triggered, ActionShowMain, &QAction::trigger);
    auto* separator = new QAction(PopupMenu1);
    separator->setSeparator(true);
    separator->setEnabled(false);
    m_trayItems = {showMain, separator};
    PopupMenu1->insertActions(first, {showMain, separator});

    m_programPictures.NextLoad();
    for (const TQShortCutGroup& group : dm->GetShortCutGroups()) {
        const QList<TQShortCut> shortCuts =
            dm->GetShortCuts(group.GroupName, Tdm::TPictures::AsStored);
        const QIcon picture = dm->ImageList1.IconOrNone(group.ImageIndex);
        if (shortCuts.isEmpty()) {
            auto* item = new QAction(picture, caption(group.GroupName), PopupMenu1);
            item->setToolTip(group.GroupName);
            m_trayItems.append(item);
            PopupMenu1->insertAction(first, item);
            continue;
        }
        auto* submenu = new QMenu(caption(group.GroupName), PopupMenu1);
        submenu->setIcon(picture);
        submenu->setToolTipsVisible(true);
        submenu->menuAction()->setToolTip(group.GroupName);
        for (const TQShortCut& shortCut : shortCuts) {
            auto* item = new TdSubMenuItem(caption(shortCut.SCText), shortCut.FileName,
                                           shortCut.Parameters, submenu);
            item->setToolTip(shortCut.SCText);
            item->setIcon(TrayPictureOf(shortCut));
            submenu->addAction(item);
        }
        m_trayItems.append(submenu);
        PopupMenu1->insertMenu(first, submenu);
    }
}

QIcon TfrmMain::TrayPictureOf(const TQShortCut& shortCut)
{
    // The file is looked for when the item is first drawn: a menu that is opened shows only
    // the items of the submenus it opens.
    const QIcon program = m_programPictures.Picture(shortCut.StoredPicture);
    return TDeferredPictureEngine::Icon([shortCut, program] {
        const TFileKind kind = FileKindOf(shortCut.TargetExists(), shortCut.FileName);
        return shortCut.ShowsProgramPicture(kind) ? program : QIcon(dm->FileKindBitmap(kind));
    });
}

void TfrmMain::CoolTrayIcon1Click(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        ActionShowMainExecute();
}

void TfrmMain::ActionShowMainExecute()
{
    showNormal();
    raise();
    activateWindow();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == RzListView1 && ListKeyPress(key))
            return true;
        if (watched == RzFindEdit && FindKeyPress(key))
            return true;
        if (watched == RzTabControl1 && TypeIntoFindBox(key))
            return true;
    }
    if (RzListView1 && watched == RzListView1->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        Guarded([&] { RzListView1MouseMove(position); });
    }
    return QMainWindow::eventFilter(watched, event);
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
    event->accept();
    QApplication::quit();
}
