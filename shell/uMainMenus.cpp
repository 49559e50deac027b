/*
 * Builds the menu bar's 檔案 and 說明 menus and the list's context menu, and puts the find box in the
 * bar's top-right corner. The menus reuse the actions from TMainActions::Create, so a command
 * reached from a menu, the toolbar or a key is one action. Add returns the 檔案 menu, its separator
 * before 離開 and the list's menu.
 */
#include "uMainMenus.h"

#include "uMainActions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

void PlaceFindBox(QMainWindow& window, QLineEdit* findBox)
{
    // The menu bar places its corner by the size hint: a holder's hint is the box's fixed width,
    // where a field's own hint would push the box past the window's edge.
    auto* holder = new QWidget(window.menuBar());
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(findBox);
    window.menuBar()->setCornerWidget(holder, Qt::TopRightCorner);
    // Parented to the window, the platform's Find keys reach the box from any widget in the
    // window. Selecting all lets new typing replace the previous search.
    auto* find = new QShortcut(QKeySequence::Find, &window);
    QObject::connect(find, &QShortcut::activated, findBox, [findBox] {
        findBox->setFocus(Qt::ShortcutFocusReason);
        findBox->selectAll();
    });
}

QMenu* AddListMenu(QMainWindow& window, const TMainActions& actions)
{
    // Parented to the window and returned for the caller to show. It holds the same Relink action
    // as 檔案.
    auto* listMenu = new QMenu(&window);
    listMenu->setObjectName("PopupMenu2");
    listMenu->addAction(actions.OpenFolder);
    listMenu->addSeparator();
    listMenu->addActions({actions.AddSc, actions.UpdateSc, actions.DelSc});
    listMenu->addSeparator();
    listMenu->addAction(actions.Relink);
    return listMenu;
}

} // namespace

TMainMenus TMainMenus::Add(QMainWindow& window, const TMainActions& actions,
                           const QList<QAction*>& fileCommands, QLineEdit* findBox)
{
    TMainMenus menus;
    window.menuBar()->setAccessibleName(tr("選單列"));
    menus.File = window.menuBar()->addMenu(tr("檔案"));
    menus.File->setObjectName("File1");
    menus.File->addActions(fileCommands);
    menus.File->addSeparator();
    menus.File->addAction(actions.Relink);
    menus.FileEnd = menus.File->addSeparator();
    menus.FileEnd->setObjectName("N1");
    // Exit closes the window through QWidget::close, so the window's own close handling runs. Its
    // keys are the platform's Quit bindings.
    QAction* exit = menus.File->addAction(tr("離開"), &window, &QWidget::close);
    exit->setObjectName("Exit1");
    exit->setShortcuts(QKeySequence::Quit);

    QMenu* help = window.menuBar()->addMenu(tr("說明"));
    help->setObjectName("Help1");
    help->addAction(actions.About);

    menus.List = AddListMenu(window, actions);
    PlaceFindBox(window, findBox);
    return menus;
}
