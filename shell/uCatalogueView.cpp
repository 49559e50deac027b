/*
 * Builds and runs the window's catalogue part: a category tab bar, a list of shortcut icons and a
 * find box. The list shows TFinding's model, which switches between the loaded category's rows
 * (m_categoryShortCuts), the rows matching the find box and the most-used ones. TFinding signals
 * back so the view can set the layout mode, the status text and the list's accessible name.
 * m_shownGroups holds one record per tab in tab order, and dragging a tab keeps it in step. Tab
 * clicks and reorders, double-clicks and key presses end in catalogue calls or in signals the
 * window handles. CreateCategoryKeys and NameTheList use the tabs, list and finding, so these are
 * created first.
 */
#include "uCatalogueView.h"

#include "uCataloguePictures.h"
#include "uCategoryTabAccessible.h"
#include "uCategoryTabBar.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uFileKind.h"
#include "uFindFilterModel.h"
#include "uFinding.h"
#include "uKeyKinds.h"
#include "uMessages.h"
#include "uProgramPictures.h"
#include "uProgramStarts.h"
#include "uShortCutListModel.h"

#include <QAccessible>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace {

// Used as the batch size in Batched layout, the mode found rows use.
constexpr int LaidOutAtOnce = 500; // items: more than a large screen shows

QString MatchCountText(int count)
{
    //: How many shortcuts of all categories match the find box's text.
    return TCatalogueView::tr("找到%n個程式", nullptr, count);
}

// A link names the file it finally leads to, which may be anywhere: "<path> → <target>".
QString PathAndTarget(const QFileInfo& file)
{
    // canonicalFilePath follows the whole chain of links to the final file; a plain file shows
    // just its path.
    if (!file.isSymLink())
        return file.filePath();
    return file.filePath() + " → " + file.canonicalFilePath();
}

} // namespace

TCatalogueView::TCatalogueView(Tdm& catalogue, TProgramPictures& pictures, QWidget* parent)
    : QWidget(parent)
    , m_catalogue(catalogue)
    , m_pictures(pictures)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateTabs();
    // The tabs take no stretch and sit at the top; the panel's stretch of 1 gives the list all the
    // remaining width.
    layout->addWidget(m_tabs, 0, Qt::AlignTop);
    auto* panel = new QFrame(this);
    panel->setObjectName("RzPanel1");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    CreateList();
    panelLayout->addWidget(m_list);
    layout->addWidget(panel, 1);
    CreateFindBox();
    CreateCategoryKeys();
    NameTheList();
}

void TCatalogueView::CreateTabs()
{
    TCategoryTabBarAccessible::Install();
    m_tabs = new TCategoryTabBar(this);
    m_tabs->setObjectName("RzTabControl1");
    m_tabs->setAccessibleName(tr("分類"));
    connect(m_tabs, &TCategoryTabBar::TabClick, this,
            [this] { Guarded([this] { TabClicked(); }); });
    connect(m_tabs, &TCategoryTabBar::TabOrderChange, this,
            [this] { Guarded([this] { TabOrderChanged(); }); });
    // Moving m_shownGroups with the dragged tab keeps CurrentGroup's index into it and the order
    // TabOrderChanged saves right.
    connect(m_tabs, &QTabBar::tabMoved, this,
            [this](int from, int to) { m_shownGroups.move(from, to); });
    // Through the filter, text typed on the tabs goes on to the find box.
    m_tabs->installEventFilter(this);
}

void TCatalogueView::CreateList()
{
    const auto pictureOf = [this](const TQShortCut& shortCut, bool exists) {
        // The model says whether the file exists, and FileKindOf turns that into the kind the
        // picture is chosen by.
        return m_pictures.ListPicture(shortCut, FileKindOf(exists, shortCut.FileName));
    };
    m_categoryShortCuts = new TShortCutListModel(pictureOf, false, this);
    // TFinding wraps the category's model, and its Shown proxy is what the list displays.
    m_finding = new TFinding(m_catalogue, m_pictures, *m_categoryShortCuts, this);
    connect(m_finding, &TFinding::RowsAboutToShow, this, &TCatalogueView::LayOutForRows);
    connect(m_finding, &TFinding::CategoryShown, this, &TCatalogueView::ShowCategory);
    connect(m_finding, &TFinding::MatchCountChanged, this, &TCatalogueView::ShowMatchCount);

    m_list = new QListView(this);
    m_list->setObjectName("RzListView1");
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    const QSize cell(96, 72);
    m_list->setGridSize(cell);
    // The same 96×72 cell goes to the view's grid and to both models.
    m_categoryShortCuts->SetItemSize(cell);
    m_finding->SetItemSize(cell);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true); // lays out without asking every item its size
    m_list->setBatchSize(LaidOutAtOnce);
    m_list->setModel(m_finding->Shown());
    // Mouse tracking makes the viewport's filter see moves without a button pressed, which
    // ShowPathUnder needs.
    m_list->setMouseTracking(true);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QListView::doubleClicked, this,
            [this] { Guarded([this] { StartSelected(); }); });
    // This must follow setModel, because setModel gives the view a new selection model, and a
    // connection to the old one would no longer fire.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { NameTheCategoryOf(current); });
}

// A found program may be of any category: the status bar names the one of the current item.
void TCatalogueView::NameTheCategoryOf(const QModelIndex& item)
{
    // Only found rows get this, since they may come from any category; in a category view the
    // selected tab already names it.
    if (item.isValid() && m_finding->ShowsFound())
        //: The category of the program that is current among the found ones.
        emit StatusChanged(tr("分類：%1").arg(ShortCutOf(item).GroupName));
}

void TCatalogueView::CreateFindBox()
{
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName("RzFindEdit");
    m_findBox->setPlaceholderText(tr("輸入名稱尋找程式"));
    m_findBox->setAccessibleName(tr("尋找程式"));
    // Wide enough for its hint in any language; the frame and Qt's margins take 16 pixels.
    const int hintWidth = m_findBox->fontMetrics().horizontalAdvance(m_findBox->placeholderText());
    // A hint 200 pixels wide gives a box of 216; a narrower hint keeps the 180-pixel minimum.
    m_findBox->setFixedWidth(std::max(180, hintWidth + 16));
    m_findBox->installEventFilter(this);
    connect(m_findBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { Guarded([&] { m_finding->Find(text); }); });
}

void TCatalogueView::CreateCategoryKeys()
{
    // Each QShortcut is a child of this view with Qt's default window context, so its keys work
    // anywhere in the window; with m_tabs as the context, the connection goes with the tab bar.
    const auto addKeys = [this](QList<QKeySequence> keys, auto choose) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, m_tabs, choose);
    };
    // The platform's own NextChild bindings are kept, and Ctrl+PgDn is added; SelectNextTab steps
    // by +1 or −1.
    addKeys(QKeySequence::keyBindings(QKeySequence::NextChild) +
                QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
            [this] { m_tabs->SelectNextTab(1); });
    addKeys(QKeySequence::keyBindings(QKeySequence::PreviousChild) +
                QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
            [this] { m_tabs->SelectNextTab(-1); });
    // This relies on Key_1 to Key_9 being consecutive codes, so index 0..8 maps Alt+1..Alt+9 to
    // the tab at that position: Alt+3 selects index 2.
    for (int index = 0; index < 9; ++index)
        addKeys({QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + index))},
                [this, index] { m_tabs->SelectTab(index); });
}

void TCatalogueView::NameTheList()
{
    QString name;
    // Priority: most used, then found rows, then the loaded category; before any load, the plain
    // name.
    if (m_finding->ShowsMostUsed())
        //: The list of the programs started most, as a screen reader calls it.
        name = tr("最近使用");
    else if (m_finding->ShowsFound())
        name = tr("找到的捷徑");
    else if (m_loadedGroupName)
        //: The list of the shortcuts of the category %1, as a screen reader calls it.
        name = tr("%1 的捷徑").arg(*m_loadedGroupName);
    else
        name = tr("捷徑");
    if (name != m_list->accessibleName()) // a screen reader hears each new name once
        m_list->setAccessibleName(name);
}

QList<QWidget*> TCatalogueView::PartsInTabOrder() const
{
    return {m_tabs, m_list};
}

void TCatalogueView::SetContextMenu(QMenu* menu)
{
    connect(m_list, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(m_list->viewport()->mapToGlobal(at)); });
}

QString TCatalogueView::GetCurrentGroupName() const
{
    const int selected = m_tabs->SelectedIndex();
    // tabData holds the category's name. With no tab selected the result is empty, which
    // LoadShortCuts takes as nothing to load.
    return selected < 0 ? QString() : m_tabs->tabData(selected).toString();
}

std::optional<TQShortCutGroup> TCatalogueView::CurrentGroup() const
{
    const int selected = m_tabs->SelectedIndex();
    if (selected < 0)
        return std::nullopt;
    // at() relies on m_shownGroups having one entry for each tab, which LoadGroups and the
    // tabMoved handler keep.
    return m_shownGroups.at(selected);
}

void TCatalogueView::LoadGroups()
{
    m_tabs->ClearTabs();
    // The tabs and m_shownGroups are rebuilt from the same read, so index i of one matches index i
    // of the other.
    m_shownGroups = m_catalogue.GetShortCutGroups();
    for (const TQShortCutGroup& group : std::as_const(m_shownGroups))
        m_tabs->AddCategoryTab(group.GroupName,
                               CataloguePictures().CategoryPictures.IconOrNone(group.ImageIndex));
}

void TCatalogueView::LoadShortCuts(const QString& groupName)
{
    // On an empty name the rows already loaded and m_loadedGroupName stay as they were.
    if (groupName.isEmpty())
        return;
    m_pictures.NextLoad();
    // The reader fetches rows on demand: first 100 and count 50 read rows 100 to 149. groupName is
    // captured by copy, so the reader keeps it after this call returns.
    m_categoryShortCuts->Reset([&catalogue = m_catalogue, groupName](int first, int count) {
        return catalogue.GetShortCuts(groupName, first, count, Tdm::TPictures::AsStored);
    });
    m_loadedGroupName = groupName;
    NameTheList();
}

void TCatalogueView::RefreshShortCuts()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The scope guard restores the cursor even if a load throws.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    LoadShortCuts(GetCurrentGroupName());
    // The found results are reloaded too, so they follow every change to the catalogue.
    m_finding->Reload();
}

void TCatalogueView::ShowCategory()
{
    // Clearing both drops the match count that a previous search left there.
    emit StatusChanged({});
    m_findBox->setAccessibleDescription({});
    NameTheList();
}

void TCatalogueView::ShowMatchCount(int found)
{
    NameTheList();
    const QString count = MatchCountText(found);
    emit StatusChanged(count);
    m_findBox->setAccessibleDescription(count);
    // The DescriptionChanged event lets a screen reader announce the new count while the focus
    // stays in the find box.
    QAccessibleEvent announcement(m_findBox, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&announcement);
}

QList<TQShortCut> TCatalogueView::SelectedShortCuts() const
{
    QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    // Qt does not give selectedIndexes in row order; sorting makes the first record the lowest
    // row.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<TQShortCut> selected;
    for (const QModelIndex& row : std::as_const(rows))
        selected.append(ShortCutOf(row));
    return selected;
}

const TQShortCut& TCatalogueView::ShortCutOf(const QModelIndex& item) const
{
    // The item belongs to the Shown proxy, and mapToSource gives its row in ShownRows, which holds
    // the records; the returned reference points into that model.
    return m_finding->ShownRows()->ShortCutAt(m_finding->Shown()->mapToSource(item).row());
}

void TCatalogueView::TabClicked()
{
    // Clearing the box emits textChanged, so Find runs with empty text before the refresh.
    m_findBox->clear(); // the clicked category is shown whole
    RefreshShortCuts();
}

void TCatalogueView::TabOrderChanged()
{
    // The saved order is m_shownGroups as the tabMoved handler has rearranged it.
    m_catalogue.SetShortCutGroupOrder(m_shownGroups);
}

void TCatalogueView::ShowPathUnder(const QPoint& position)
{
    const QModelIndex item = m_list->indexAt(position);
    if (!item.isValid()) {
        emit StatusChanged({});
        return;
    }
    const TQShortCut& shortCut = ShortCutOf(item);
    const QFileInfo file(ExpandedPath(shortCut.FileName));
    // isFile follows links, so a link to a file counts as present; the status then shows the path,
    // any target and the expanded parameters.
    if (file.isFile())
        emit StatusChanged(PathAndTarget(file) + ' ' + ExpandedPath(shortCut.Parameters));
    else
        emit StatusChanged(tr("%1不存在!").arg(file.filePath()));
}

void TCatalogueView::StartSelected()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (!selected.isEmpty())
        StartShortCut(selected.first());
}

void TCatalogueView::StartShortCut(const TQShortCut& shortCut)
{
    // A missing file starts nothing here; hovering over it shows that it does not exist.
    if (QFileInfo(ExpandedPath(shortCut.FileName)).isFile())
        TProgramStarts::Of(this).Start(m_catalogue, shortCut.SCText, shortCut.FileName,
                                       shortCut.Parameters);
}

void TCatalogueView::StartSelectedOrFirst()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (!selected.isEmpty())
        StartShortCut(selected.first());
    else if (m_finding->Shown()->rowCount() > 0)
        StartShortCut(ShortCutOf(m_finding->Shown()->index(0, 0)));
}

// At the current item, or at the list's corner when there is none.
void TCatalogueView::OpenContextMenuByKey()
{
    const QRect item = m_list->visualRect(m_list->currentIndex());
    // Emitting the list's own signal reuses the connection made in SetContextMenu; QPoint() is the
    // viewport's top-left corner.
    emit m_list->customContextMenuRequested(item.isEmpty() ? QPoint() : item.center());
}

bool TCatalogueView::TypeIntoFindBox(const QKeyEvent& key)
{
    if (!IsTypedText(key))
        return false;
    // Focus moves first, so the character typed on the list or the tabs lands in the box and
    // starts a search.
    m_findBox->setFocus(Qt::ShortcutFocusReason);
    m_findBox->insert(key.text());
    return true;
}

// A category reads its rows a window at a time, so it is laid out at once; the found rows
// are every shortcut, so a long list of them is painted once its first screens are laid out,
// the rest following in batches while the window waits for the next key.
void TCatalogueView::LayOutForRows(bool found)
{
    m_list->setLayoutMode(found ? QListView::Batched : QListView::SinglePass);
}

// Every row read and laid out at once, where the list would read or lay out the rest later.
void TCatalogueView::ReachEveryRow()
{
    // All rows are fetched, one single-pass layout is forced, and the previous layout mode is put
    // back for later changes.
    m_finding->ShownRows()->FetchAll();
    const QListView::LayoutMode layout = m_list->layoutMode();
    m_list->setLayoutMode(QListView::SinglePass);
    m_list->doItemsLayout();
    m_list->setLayoutMode(layout);
}

bool TCatalogueView::ListKeyPress(const QKeyEvent& key)
{
    // The list then moves to the true last row rather than to the last one fetched or laid out so
    // far.
    if (ReachesTheLastRow(key))
        ReachEveryRow(); // then the list's own handling of the key
    if (IsEnter(key)) {
        Guarded([this] { StartSelected(); });
        return true;
    }
    // This check must come before the general Delete below, which would otherwise take the key in
    // the most-used view too.
    if (key.key() == Qt::Key_Delete && m_finding->ShowsMostUsed()) {
        // The programs leave the most used; they stay in their categories.
        Guarded([this] { m_catalogue.ForgetStarts(SelectedShortCuts()); });
        return true;
    }
    if (key.key() == Qt::Key_Delete) {
        emit RemoveAsked();
        return true;
    }
    if (IsContextMenuKey(key)) {
        OpenContextMenuByKey();
        return true;
    }
    if (key.key() == Qt::Key_F5) {
        emit RefreshAsked();
        return true;
    }
    if (key.key() == Qt::Key_Escape && m_findBox->text().isEmpty()) {
        emit HideAsked();
        return true;
    }
    return TypeIntoFindBox(key);
}

bool TCatalogueView::FindKeyPress(const QKeyEvent& key)
{
    // Enter in an empty box shows the most used; a second Enter finds them shown and falls through
    // to starting the selected or first one.
    if (IsEnter(key) && m_findBox->text().isEmpty() && !m_finding->ShowsMostUsed()) {
        Guarded([this] { m_finding->ShowMostUsed(); });
        return true;
    }
    if (IsEnter(key)) {
        Guarded([this] { StartSelectedOrFirst(); });
        return true;
    }
    // With an empty box Esc also asks to hide; a most-used list is replaced by an empty search.
    if (key.key() == Qt::Key_Escape) {
        if (m_findBox->text().isEmpty())
            emit HideAsked();
        m_findBox->clear();
        if (m_finding->ShowsMostUsed())
            Guarded([this] { m_finding->Find({}); });
        return true;
    }
    if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down)
        return false;
    m_list->setFocus(Qt::OtherFocusReason);
    // Up or Down moves into the list and is consumed; with nothing selected, the first row becomes
    // current so the focus lands on an item.
    if (!m_list->selectionModel()->hasSelection() && m_finding->Shown()->rowCount() > 0)
        m_list->setCurrentIndex(m_finding->Shown()->index(0, 0));
    return true;
}

bool TCatalogueView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == m_list && ListKeyPress(key))
            return true;
        if (watched == m_findBox && FindKeyPress(key))
            return true;
        if (watched == m_tabs && TypeIntoFindBox(key))
            return true;
    }
    // The tabs install this filter before m_list exists, so their events can reach it while m_list
    // is still null.
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        Guarded([&] { ShowPathUnder(position); });
    }
    // Events not handled above go on to the base filter.
    return QWidget::eventFilter(watched, event);
}
