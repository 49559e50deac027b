#include "uTrayMenu.h"

#include "uCataloguePictures.h"
#include "uDataModule.h"
#include "uDeferredPicture.h"
#include "uFileKind.h"
#include "uMessages.h"
#include "uProgramPictures.h"
#include "uShownText.h"
#include "udMenuItem.h"

#include <QDateTime>

namespace {

constexpr int LongestMenuCaption = 320; // pixels
constexpr int MostUsedItems = 10;

} // namespace

TTrayMenu::TTrayMenu(Tdm& catalogue, TProgramPictures& pictures, std::function<QString()> title,
                     QAction* showMain, QWidget* parent)
    : QMenu(parent)
    , m_catalogue(catalogue)
    , m_pictures(pictures)
    , m_title(std::move(title))
    , m_showMain(showMain)
{
    setObjectName("PopupMenu1");
    setSeparatorsCollapsible(true);
    setToolTipsVisible(true);
    m_fixedItems = addSeparator();
    m_fixedItems->setObjectName("N6");
    connect(this, &QMenu::aboutToShow, this, [this] { Guarded([this] { BuildTrayMenu(); }); });
    // After the item chosen, if any, has done its work.
    connect(this, &QMenu::aboutToHide, this, &TTrayMenu::EmptyProgramsMenus, Qt::QueuedConnection);
    connect(&m_catalogue, &Tdm::Changed, this, [this] {
        if (m_catalogue.IsOpen())
            Guarded([this] { BuildTrayMenu(); });
    });
}

void TTrayMenu::AddFixedItem(QAction* item)
{
    insertAction(m_fixedItems, item);
}

void TTrayMenu::ClearProgramItems()
{
    for (QObject* item : std::as_const(m_programItems))
        delete item;
    m_programItems.clear();
}

// Cutting a caption to its width lays the text out: the captions of the openings before are
// reused while the menu's font stays.
QString TTrayMenu::Caption(const QString& name)
{
    return m_captions.Get(name, [this](const QString& text) {
        return ShownAsShortCaption(text, QFontMetrics(m_captionFont), LongestMenuCaption);
    });
}

void TTrayMenu::BuildTrayMenu()
{
    ClearProgramItems();
    QAction* first = actions().constFirst();
    if (font() != m_captionFont) {
        m_captions.Clear();
        m_captionFont = font();
    }
    m_captions.NextLoad();

    auto* showMain = new QAction(Caption(m_title()), this);
    showMain->setToolTip(tr("启动VELMO主界面"));
    connect(showMain, &QAction::triggered, m_showMain, &QAction::trigger);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    separator->setEnabled(false);
    m_programItems = {showMain, separator};
    insertActions(first, {showMain, separator});

    m_pictures.NextLoad();
    AddMostUsed(first);
    for (const TCategoryShortCuts& category : m_catalogue.GetShortCutTree()) {
        const TQShortCutGroup& group = category.Group;
        const QIcon picture = CataloguePictures().CategoryPictures.IconOrNone(group.ImageIndex);
        if (category.ShortCutRows.isEmpty()) {
            auto* item = new QAction(picture, Caption(group.GroupName), this);
            item->setToolTip(group.GroupName);
            m_programItems.append(item);
            insertAction(first, item);
            continue;
        }
        QMenu* submenu =
            ProgramsMenu(Caption(group.GroupName), [this, rows = category.ShortCutRows] {
                return m_catalogue.GetShortCutsOfRows(rows);
            });
        submenu->setIcon(picture);
        submenu->menuAction()->setToolTip(group.GroupName);
        insertMenu(first, submenu);
    }
}

// A submenu of programs, empty until it is opened.
QMenu* TTrayMenu::ProgramsMenu(const QString& caption, std::function<QList<TQShortCut>()> shortCuts)
{
    auto* submenu = new QMenu(caption, this);
    submenu->setToolTipsVisible(true);
    connect(submenu, &QMenu::aboutToShow, submenu, [this, submenu, shortCuts] {
        if (submenu->isEmpty())
            Guarded([&] { AddProgramItems(submenu, shortCuts()); });
    });
    m_programItems.append(submenu);
    return submenu;
}

// What the submenus opened made, their pictures with it, is let go; they fill again when opened.
void TTrayMenu::EmptyProgramsMenus()
{
    for (QObject* item : std::as_const(m_programItems)) {
        if (auto* submenu = qobject_cast<QMenu*>(item))
            qDeleteAll(submenu->actions());
    }
}

// The programs started most, at the top, when any has been started.
void TTrayMenu::AddMostUsed(QAction* before)
{
    const QList<TQShortCut> mostUsed =
        m_catalogue.MostUsedShortCuts(QDateTime::currentSecsSinceEpoch(), MostUsedItems);
    if (mostUsed.isEmpty())
        return;
    QMenu* submenu = ProgramsMenu(tr("最近使用"), [mostUsed] { return mostUsed; });
    submenu->setObjectName("MostUsed");
    insertMenu(before, submenu);
}

void TTrayMenu::AddProgramItems(QMenu* submenu, const QList<TQShortCut>& shortCuts)
{
    for (const TQShortCut& shortCut : shortCuts) {
        auto* item = new TdSubMenuItem(m_catalogue, Caption(shortCut.SCText), shortCut.FileName,
                                       shortCut.Parameters, submenu);
        item->setToolTip(shortCut.SCText);
        item->setIcon(PictureOf(shortCut));
        submenu->addAction(item);
    }
}

QIcon TTrayMenu::PictureOf(const TQShortCut& shortCut)
{
    // The file is looked for when the item is first drawn: a menu that is opened shows only
    // the items of the submenus it opens.
    const QIcon program = m_pictures.Picture(shortCut);
    return TDeferredPictureEngine::Icon([shortCut, program] {
        const TFileKind kind = FileKindOf(shortCut.TargetExists(), shortCut.FileName);
        return shortCut.ShowsProgramPicture(kind) ? program
                                                  : QIcon(CataloguePictures().FileKindBitmap(kind));
    });
}
