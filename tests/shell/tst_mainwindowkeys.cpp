#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ModalAnswer.h"
#include "TestCatalogue.h"
#include "uFrmMain.h"
#include "uTranslations.h"

#include <QComboBox>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Three categories, the middle one with a missing program. Tools: edit, view; Games: chess,
// ghost (missing); Office: write.
class TKeysFixture {
public:
    TKeysFixture()
    {
        for (const char* category : {"Tools", "Games", "Office"})
            Catalogue.AddCategory(category);
        Catalogue.AddProgram("Tools", "Tools/edit");
        Catalogue.AddProgram("Tools", "Tools/view");
        Catalogue.AddProgram("Games", "Games/chess");
        Catalogue.AddProgram("Games", "Games/ghost", {}, false);
        Catalogue.AddProgram("Office", "Office/write");
        Window.LoadGroups(); // the window was made before the categories were stored
        Window.show();
        Window.activateWindow();
    }

    TCatalogueFixture Catalogue;
    TfrmMain Window{*TestCatalogue(), TestEnvironment()};
};

QWidget* Part(const TfrmMain& window, const QString& name)
{
    if (name == "find")
        return FindBox(window);
    if (name == "tabs")
        return Tabs(window);
    return List(window);
}

// What a key did, in the words of the table below.
QString Outcome(const QString& kind, TKeysFixture& fixture, const QString& dialogSeen)
{
    TfrmMain& window = fixture.Window;
    if (kind == "tab")
        return QString("tab %1 %2: %3")
            .arg(Tabs(window)->SelectedIndex())
            .arg(window.GetCurrentGroupName(), ItemCaptions(window).join(' '));
    if (kind == "focus")
        return "focus " + QApplication::focusWidget()->objectName();
    if (kind == "dialog")
        return "dialog " + dialogSeen;
    if (kind == "asked")
        return "asked " + fixture.Catalogue.Messages.Messenger->Texts().join('|') + ": " +
               ItemCaptions(window).join(' ');
    if (kind == "started") {
        QStringList started;
        for (const TRecordedLaunch& launch : fixture.Catalogue.Drive.Launcher->Launches)
            started.append(QFileInfo(launch.Program).fileName());
        return "started " + started.join(' ');
    }
    QWidget* popup = QApplication::activePopupWidget();
    return "menu " + (popup ? popup->objectName() : QString());
}

// The mnemonic letter of a caption, or nothing.
QString Mnemonic(const QString& caption)
{
    return QKeySequence::mnemonic(caption).toString();
}

} // namespace

// The main window by keyboard alone: each key does what its table row says, the Tab key goes
// round the window in reading order, every menu opens by a letter.
class TestMainWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { InstallTranslations(TUiLanguage::Untranslated); }
    void keysDoWhatTheySay_data();
    void keysDoWhatTheySay();
    void tabGoesRoundInReadingOrder();
    void mnemonicsAreUniqueInEachMenu_data();
    void mnemonicsAreUniqueInEachMenu();
};

void TestMainWindowKeys::keysDoWhatTheySay_data()
{
    QTest::addColumn<QString>("focus");       // find, tabs or list
    QTest::addColumn<int>("tab");             // the category chosen before; -1 none
    QTest::addColumn<QString>("typed");       // in the find box before
    QTest::addColumn<int>("row");             // selected in the list before; -1 none
    QTest::addColumn<QKeyCombination>("key"); // what the user presses
    QTest::addColumn<QString>("kind");        // what is looked at after it
    QTest::addColumn<QString>("outcome");

    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return QKeyCombination(m, k);
    };
    const QString tools = "tab 0 Tools: edit new view"; // reloaded: with the one stored since
    const QString games = "tab 1 Games: chess ghost";
    const QString office = "tab 2 Office: write";
    // The tabs themselves.
    QTest::newRow("Down, none chosen")
        << "tabs" << -1 << "" << -1 << key(Qt::Key_Down) << "tab" << tools;
    QTest::newRow("Down") << "tabs" << 0 << "" << -1 << key(Qt::Key_Down) << "tab" << games;
    QTest::newRow("Right") << "tabs" << 0 << "" << -1 << key(Qt::Key_Right) << "tab" << games;
    QTest::newRow("Up") << "tabs" << 1 << "" << -1 << key(Qt::Key_Up) << "tab" << tools;
    QTest::newRow("Left") << "tabs" << 1 << "" << -1 << key(Qt::Key_Left) << "tab" << tools;
    QTest::newRow("Up, none chosen")
        << "tabs" << -1 << "" << -1 << key(Qt::Key_Up) << "tab" << office;
    QTest::newRow("End") << "tabs" << 0 << "" << -1 << key(Qt::Key_End) << "tab" << office;
    QTest::newRow("Home") << "tabs" << 2 << "" << -1 << key(Qt::Key_Home) << "tab" << tools;
    QTest::newRow("Space chooses the tab with the focus")
        << "tabs" << -1 << "" << -1 << key(Qt::Key_Space) << "tab" << tools;
    // Categories from anywhere in the window; a category chosen shows whole, not what was found.
    QTest::newRow("Ctrl+Tab") << "list" << 0 << "" << -1 << key(Qt::Key_Tab, Qt::ControlModifier)
                              << "tab" << games;
    QTest::newRow("Ctrl+Tab from the last goes round")
        << "list" << 2 << "" << -1 << key(Qt::Key_Tab, Qt::ControlModifier) << "tab" << tools;
    QTest::newRow("Ctrl+Shift+Tab from the first goes round")
        << "list" << 0 << "" << -1 << key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)
        << "tab" << office;
    QTest::newRow("Ctrl+PgDn, while finding")
        << "find" << 0 << "ch" << -1 << key(Qt::Key_PageDown, Qt::ControlModifier) << "tab"
        << games;
    QTest::newRow("Ctrl+PgUp") << "tabs" << 1 << "" << -1
                               << key(Qt::Key_PageUp, Qt::ControlModifier) << "tab" << tools;
    QTest::newRow("Alt+3") << "list" << -1 << "" << -1 << key(Qt::Key_3, Qt::AltModifier) << "tab"
                           << office;
    QTest::newRow("Alt+1") << "find" << 2 << "" << -1 << key(Qt::Key_1, Qt::AltModifier) << "tab"
                           << tools;
    QTest::newRow("Alt+9, no ninth category")
        << "list" << 1 << "" << -1 << key(Qt::Key_9, Qt::AltModifier) << "tab" << games;
    // Commands.
    QTest::newRow("Ctrl+N adds to the category shown")
        << "list" << 1 << "" << -1 << key(Qt::Key_N, Qt::ControlModifier) << "dialog"
        << "dialog frmShortCut Games: ";
    QTest::newRow("F2 edits the selected") << "list" << 0 << "" << 1 << key(Qt::Key_F2) << "dialog"
                                           << "dialog frmShortCut Tools: view";
    QTest::newRow("F2, none selected") << "list" << 0 << "" << -1 << key(Qt::Key_F2) << "dialog"
                                       << "dialog ";
    QTest::newRow("Delete asks, then removes")
        << "list" << 0 << "" << 0 << key(Qt::Key_Delete) << "asked"
        << QString::fromUtf8("asked  确定删除选中的快速启动项目？: new view");
    QTest::newRow("Delete in the find box edits the text")
        << "find" << 0 << "ch" << -1 << key(Qt::Key_Delete) << "asked"
        << "asked : chess";
    QTest::newRow("Enter starts the selected")
        << "list" << 0 << "" << 1 << key(Qt::Key_Return) << "started"
        << "started view";
    QTest::newRow("Enter, a missing program starts nothing")
        << "list" << 1 << "" << 1 << key(Qt::Key_Return) << "started"
        << "started ";
    QTest::newRow("F5 reloads") << "find" << 0 << "" << -1 << key(Qt::Key_F5) << "tab"
                                << "tab 0 Tools: edit new view";
    QTest::newRow("menu key opens the list's menu")
        << "list" << 0 << "" << 0 << key(Qt::Key_Menu) << "menu"
        << "menu PopupMenu2";
    QTest::newRow("Shift+F10 opens it too, none selected")
        << "list" << 0 << "" << -1 << key(Qt::Key_F10, Qt::ShiftModifier) << "menu"
        << "menu PopupMenu2";
    QTest::newRow("Ctrl+F goes to the find box")
        << "tabs" << 0 << "" << -1 << key(Qt::Key_F, Qt::ControlModifier) << "focus"
        << "focus RzFindEdit";
    QTest::newRow("Down from the find box goes to the list")
        << "find" << 0 << "" << -1 << key(Qt::Key_Down) << "focus"
        << "focus RzListView1";
}

void TestMainWindowKeys::keysDoWhatTheySay()
{
    QFETCH(QString, focus);
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, kind);
    QFETCH(QString, outcome);
    TKeysFixture fixture;
    TfrmMain& window = fixture.Window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (tab >= 0)
        ClickTab(window, tab);
    if (!typed.isEmpty())
        QTest::keyClicks(FindBox(window), typed);
    if (row >= 0)
        List(window)->setCurrentIndex(List(window)->model()->index(row, 0));
    Part(window, focus)->setFocus(Qt::OtherFocusReason);
    fixture.Catalogue.AddProgram("Tools", "Tools/new"); // stored, not yet shown
    fixture.Catalogue.Messages.Messenger->Answers = {true};
    // Armed only where a dialog is due: a dialog that opens where none is due leaves the test
    // waiting, which its time limit reports.
    const auto dialogSeen = std::make_shared<QString>();
    const bool dialogDue = kind == "dialog" && outcome != "dialog ";
    if (dialogDue) {
        AnswerNextDialog([dialogSeen](QDialog* dialog) {
            *dialogSeen = dialog->objectName() + ' ' +
                          dialog->findChild<QComboBox*>("RzComboBox1")->currentText() + ": " +
                          dialog->findChild<QLineEdit*>("RzEditText")->text();
            dialog->reject();
        });
    }

    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());

    if (dialogDue)
        QTRY_VERIFY(!dialogSeen->isEmpty());
    QCOMPARE(Outcome(kind, fixture, *dialogSeen), outcome);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Tab from the find box passes every toolbar button left to right, then the tabs and the list,
// and comes back to the find box; Shift+Tab goes the same way back.
void TestMainWindowKeys::tabGoesRoundInReadingOrder()
{
    TKeysFixture fixture;
    TfrmMain& window = fixture.Window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList expected{"RzFindEdit"};
    for (QToolButton* button : Toolbar(window)->findChildren<QToolButton*>()) {
        if (button->defaultAction())
            expected.append(button->objectName());
    }
    expected += QStringList{"RzTabControl1", "RzListView1", "RzFindEdit"};
    FindBox(window)->setFocus(Qt::OtherFocusReason);

    QStringList forward{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(forward, expected);

    QStringList back{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.append(QApplication::focusWidget()->objectName());
    }
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(back, expected);
}

void TestMainWindowKeys::mnemonicsAreUniqueInEachMenu_data()
{
    QTest::addColumn<TUiLanguage>("language");
    QTest::newRow("English") << TUiLanguage::English;
    QTest::newRow("Traditional Chinese") << TUiLanguage::TraditionalChinese;
    QTest::newRow("Simplified Chinese") << TUiLanguage::SimplifiedChinese;
}

// In the menu bar and in each menu every item of the program's own has a letter, no letter twice;
// the tray menu's categories and the window's title are names as stored, without one. The
// toolbar shows its captions without the letters.
void TestMainWindowKeys::mnemonicsAreUniqueInEachMenu()
{
    QFETCH(TUiLanguage, language);
    InstallTranslations(language);
    TKeysFixture fixture;
    TfrmMain& window = fixture.Window;
    // The stick's removal, offered only on a removable drive.
    window.findChild<QMenu*>("File1")->addAction(Action(window, "ActionRemoveStick"));
    TrayMenu(window)->AddFixedItem(Action(window, "ActionRemoveStick"));
    emit TrayMenu(window)->aboutToShow();

    QList<QPair<QString, QList<QAction*>>> menus{{"menu bar", window.menuBar()->actions()}};
    for (const char* name : {"File1", "Help1", "PopupMenu2", "PopupMenu1"})
        menus.append({name, window.findChild<QMenu*>(name)->actions()});
    for (const auto& [menu, items] : std::as_const(menus)) {
        QStringList letters;
        for (const QAction* item : items) {
            if (item->isSeparator() || (menu == "PopupMenu1" && item->objectName().isEmpty()))
                continue;
            const QString letter = Mnemonic(item->text()).toUpper();
            QVERIFY2(!letter.isEmpty(), qPrintable(menu + ": " + item->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(menu + ": " + item->text()));
            letters.append(letter);
        }
    }
    QCOMPARE(Mnemonic(window.menuBar()->actions().constFirst()->text()), QString("Alt+F"));
    // The toolbar's buttons and their tooltips show the words alone.
    static const QRegularExpression mark(R"(&|\([A-Z]\))");
    for (QToolButton* button : Toolbar(window)->findChildren<QToolButton*>()) {
        QVERIFY2(!button->text().contains(mark), qPrintable(button->text()));
        QVERIFY2(!button->toolTip().contains(mark), qPrintable(button->toolTip()));
    }
}

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindowkeys.moc"
