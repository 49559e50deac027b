/*
 * Builds the main window's actions and then its toolbar. TActionMaker gives each action an
 * objectName, a caption and a toolbar text without its mnemonic, a tooltip and an optional
 * picture. For a command action, it also ties the trigger to a member function of one of the given
 * parts. Create runs it once per action and then binds the window-wide keys. AddMainToolbar needs
 * the actions Create returns, because each button takes its text, picture and trigger from its
 * action.
 */
#include "uMainActions.h"

#include "uBatchImport.h"
#include "uCatalogueCommands.h"
#include "uCatalogueView.h"
#include "uImageList.h"
#include "uMessages.h"
#include "uRelinkCommand.h"
#include "uStickRemoval.h"

#include <QAction>
#include <QMainWindow>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// A caption as a toolbar button and a tooltip show it: without the mnemonic that the menus
// underline, which the Chinese translations write as "(&X)" after the words and the English
// ones as "&" before a letter ("&&" shows one "&").
QString WithoutMnemonic(QString caption)
{
    // Removes a parenthesised mnemonic of one character other than "&", so a caption such as
    // "新增(&N)" becomes "新增".
    static const QRegularExpression marked(R"(\(&[^&]\))");
    caption.remove(marked);
    // Removing the "&" at i moves the next character to i, and ++i then steps over it. So "&Open"
    // gives "Open", and "Save && Quit" keeps one "&" as "Save & Quit".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == '&')
            caption.remove(i, 1);
    }
    return caption;
}

// Lives for one call of Create. It holds the window that becomes each action's parent and the
// pictures the icons are taken from.
class TActionMaker {
public:
    TActionMaker(QMainWindow& window, const TImageList& pictures)
        : m_window(window)
        , m_pictures(pictures)
    {
    }

    QAction* Action(const char* name, const QString& caption, const QString& hint, int image)
    {
        // Parented to the window, so the window deletes it.
        auto* action = new QAction(caption, &m_window);
        action->setObjectName(name);
        action->setIconText(WithoutMnemonic(caption));
        // With no hint, the tooltip is the caption without its mnemonic.
        action->setToolTip(hint.isEmpty() ? action->iconText() : hint);
        // A negative image gives no icon. Create passes -1 only for ShowMain, Relink and
        // RemoveStick, none of which gets a toolbar button.
        if (image >= 0)
            action->setIcon(m_pictures.Icon(image));
        return action;
    }

    template <typename Part>
    QAction* Command(const char* name, const QString& caption, const QString& hint, int image,
                     Part& part, void (Part::*command)())
    {
        QAction* action = Action(name, caption, hint, image);
        // The part is the connection's context, so once it is destroyed the trigger calls nothing.
        // Each run calls the member pointer on the part inside Guarded.
        QObject::connect(action, &QAction::triggered, &part,
                         [&part, command] { Guarded([&part, command] { (part.*command)(); }); });
        return action;
    }

    // Keys that trigger the action wherever the focus is in the window.
    void Keys(QAction* action, const QList<QKeySequence>& keys)
    {
        // An action's shortcut fires only while the action belongs to a visible widget. So the
        // action is added to the window as well as to any menu or button that shows it.
        action->setShortcuts(keys);
        m_window.addAction(action);
    }

private:
    QMainWindow& m_window;
    const TImageList& m_pictures;
};

} // namespace

TMainActions TMainActions::Create(QMainWindow& window, const TImageList& pictures,
                                  const TCommandParts& parts)
{
    using C = TCatalogueCommands;
    TActionMaker make(window, pictures);
    TCatalogueCommands& commands = parts.Commands;
    // Value-initialised, so every pointer starts null. ShowMain alone is made below without a
    // command.
    TMainActions a{};
    // Pictures 0 to 10 are each used once, which matches PictureCount's 11. The second tr argument
    // tells translators which 新增 or 移除 is meant, so the category and shortcut captions can be
    // translated apart.
    a.NewGroup = make.Command("ActionNewGroup", tr("新增", "a category"), tr("新增分類"), 0,
                              commands, &C::ActionNewGroupExecute);
    a.DelGroup = make.Command("ActionDelGroup", tr("移除", "a category"), tr("移除現用的選取分類"),
                              1, commands, &C::ActionDelGroupExecute);
    a.AddSc = make.Command("ActionAddSc", tr("新增", "a shortcut"), tr("新增快速模式"), 3, commands,
                           &C::ActionAddScExecute);
    a.UpdateSc = make.Command("ActionUpdateSc", tr("修改"), tr("修改快速模式"), 4, commands,
                              &C::ActionUpdateScExecute);
    a.DelSc = make.Command("ActionDelSc", tr("移除", "a shortcut"), tr("移除快速模式，可以多選"), 5,
                           commands, &C::ActionDelScExecute);
    //: Removes the shortcuts and deletes their programs' folders from the disk.
    a.Deltree = make.Command("ActionDeltree", tr("物理移除"),
                             tr("移除快速模式，並且移除套用程式所在目錄下所有檔案\n慎用該功能"), 8,
                             commands, &C::ActionDeltreeExecute);
    a.SearchSc = make.Command("ActionSearchSc", tr("尋找"),
                              tr("搜尋指定目錄下的可執行檔案，批次建立快速模式"), 7, parts.Import,
                              &TBatchImport::ActionSearchScExecute);
    a.Refresh = make.Command("ActionRefresh", tr("重整"), tr("重整現用的選取的分類"), 6, parts.View,
                             &TCatalogueView::RefreshShortCuts);
    a.Option = make.Command("ActionOption", tr("設定"), "", 2, commands, &C::ActionOptionExecute);
    a.About = make.Command("ActionAbout", tr("關於"), "", 9, commands, &C::ActionAboutExecute);
    a.ShowMain = make.Action("ActionShowMain", tr("顯示主視窗"), "", -1);
    a.OpenFolder = make.Command("ActionOpenFolder", tr("開啟資料夾"), "", 10, commands,
                                &C::ActionOpenFolderExecute);
    a.Relink = make.Command("ActionRelink", tr("修復遺失的路徑"),
                            tr("在本程式的磁碟上尋找遺失的程式，修復捷徑的路徑"), -1, parts.Relink,
                            &TRelinkCommand::ActionRelinkExecute);
    a.RemoveStick = make.Command("ActionRemoveStick", tr("安全移除隨身碟"),
                                 tr("結束使用隨身碟的程式，卸載並移除本程式所在的隨身碟"), -1,
                                 parts.Removal, &TStickRemoval::ActionRemoveStickExecute);
    // New and Refresh give the platform's own bindings, possibly more than one key each; F2 is
    // fixed.
    make.Keys(a.AddSc, QKeySequence::keyBindings(QKeySequence::New));
    make.Keys(a.UpdateSc, {QKeySequence(Qt::Key_F2)});
    make.Keys(a.Refresh, QKeySequence::keyBindings(QKeySequence::Refresh));
    return a;
}

QList<QWidget*> AddMainToolbar(QMainWindow& window, const TMainActions& actions)
{
    // The title is what a screen reader calls the tool bar.
    QToolBar* toolbar = window.addToolBar(TMainActions::tr("工具列"));
    toolbar->setObjectName("RzToolbar4");
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Hiding the toggle action keeps the toolbar out of the window's context menu, so the user
    // cannot hide it there.
    toolbar->toggleViewAction()->setVisible(false);

    QList<QWidget*> buttons;
    // spokenName: where the caption alone does not say what the button acts on.
    const auto addButton = [toolbar, &buttons](QAction* action, const char* name, int width,
                                               const QString& spokenName = {}) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(name);
        // As the default action, the button follows the action's text, icon, tooltip and enabled
        // state, and triggers the action when clicked.
        button->setDefaultAction(action);
        // An empty spokenName leaves the screen reader the button's own text.
        button->setAccessibleName(spokenName);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        // The width the window was drawn with, or more where a language's word is longer.
        button->setFixedWidth(std::max(width, button->sizeHint().width()));
        toolbar->addWidget(button);
        buttons.append(button);
    };
    addButton(actions.NewGroup, "RzToolButton7", 68, TMainActions::tr("新增分類"));
    addButton(actions.DelGroup, "RzToolButtonDelShortCutGroup", 68, TMainActions::tr("移除分類"));
    // The separators are named like the buttons, but they are not in the returned list.
    toolbar->addSeparator()->setObjectName("RzSpacer1");
    addButton(actions.AddSc, "RzToolButtonNew", 68, TMainActions::tr("新增捷徑"));
    addButton(actions.UpdateSc, "RzToolButtonEdit", 68);
    addButton(actions.DelSc, "RzToolButtonDel", 68, TMainActions::tr("移除捷徑"));
    addButton(actions.Deltree, "RzToolButton5", 92);
    addButton(actions.SearchSc, "RzToolButton3", 68);
    toolbar->addSeparator()->setObjectName("RzSpacer2");
    addButton(actions.Refresh, "RzToolButton2", 68);
    addButton(actions.Option, "RzToolButton1", 68);
    addButton(actions.About, "RzToolButton4", 68);
    return buttons;
}
