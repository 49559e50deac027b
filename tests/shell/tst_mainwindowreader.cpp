#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "TestCatalogue.h"
#include "uFrmMain.h"
#include "uTranslations.h"

#include <QAccessible>
#include <QtTest>

namespace {

// The roles of what a user works or reads: each needs a name of its own.
const QList<QAccessible::Role> ControlRoles = {
    QAccessible::PushButton, QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
    QAccessible::CheckBox,   QAccessible::ComboBox,    QAccessible::EditableText,
    QAccessible::List,       QAccessible::PageTabList, QAccessible::PageTab,
    QAccessible::ToolBar,    QAccessible::MenuBar,     QAccessible::MenuItem,
    QAccessible::StatusBar,  QAccessible::Table,       QAccessible::Tree,
};

struct TControl {
    QAccessible::Role Role;
    QString Name;
    QString Description;
};

// The shown controls below the interface, as a screen reader walks them; the list's items
// are the catalogue's names, not the window's.
void CollectControls(QAccessibleInterface* node, QList<TControl>& controls)
{
    if (!node || node->state().invisible)
        return;
    if (ControlRoles.contains(node->role()))
        controls.append(
            {node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description)});
    if (node->role() == QAccessible::List)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        CollectControls(node->child(i), controls);
}

// The find box sits in the menu bar's corner, which Qt's menu bar does not count among its
// children: a screen reader meets it when it takes the focus.
QList<TControl> ControlsOf(TfrmMain& window)
{
    QList<TControl> controls;
    CollectControls(QAccessible::queryAccessibleInterface(&window), controls);
    CollectControls(QAccessible::queryAccessibleInterface(FindBox(window)), controls);
    return controls;
}

QString ListName(const TfrmMain& window)
{
    return QAccessible::queryAccessibleInterface(List(window))->text(QAccessible::Name);
}

} // namespace

// What a screen reader hears of the main window: every control named for what it is for, no
// two alike, the list named after what it shows, a missing program said to be missing.
class TestMainWindowReader : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { InstallTranslations(TUiLanguage::Untranslated); }
    void everyControlHasANameOfItsOwn_data();
    void everyControlHasANameOfItsOwn();
    void listIsNamedAfterWhatItShows();
    void itemsAndTabsSayTheirState();
};

void TestMainWindowReader::everyControlHasANameOfItsOwn_data()
{
    QTest::addColumn<TUiLanguage>("language");
    QTest::newRow("no language") << TUiLanguage::Untranslated;
    QTest::newRow("English") << TUiLanguage::English;
    QTest::newRow("Traditional Chinese") << TUiLanguage::TraditionalChinese;
    QTest::newRow("Simplified Chinese") << TUiLanguage::SimplifiedChinese;
}

void TestMainWindowReader::everyControlHasANameOfItsOwn()
{
    QFETCH(TUiLanguage, language);
    InstallTranslations(language);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ClickTab(window, 0);
    QStringList objectNames;
    for (const QObject* part : window.findChildren<QObject*>())
        objectNames.append(part->objectName());

    const QList<TControl> controls = ControlsOf(window);
    QVERIFY(controls.size() > 15);
    QStringList seen;
    for (const TControl& control : controls) {
        const QString shown = QString("%1 \"%2\"").arg(control.Role).arg(control.Name);
        QVERIFY2(!control.Name.trimmed().isEmpty(), qPrintable(shown));
        QVERIFY2(!objectNames.contains(control.Name), qPrintable(shown));
        bool number = false;
        control.Name.toInt(&number);
        QVERIFY2(!number, qPrintable(shown));
        QVERIFY2(!seen.contains(shown), qPrintable(shown));
        seen.append(shown);
    }
    if (language != TUiLanguage::Untranslated)
        return;
    for (const char* name : {"新增分類", "移除分類", "新增捷徑", "移除捷徑", "修改"})
        QVERIFY2(
            seen.contains(
                QString("%1 \"%2\"").arg(QAccessible::PushButton).arg(QString::fromUtf8(name))),
            name);
    QVERIFY(seen.contains(QString::fromUtf8("%1 \"分類\"").arg(QAccessible::PageTabList)));
    QVERIFY(seen.contains(QString::fromUtf8("%1 \"尋找程式\"").arg(QAccessible::EditableText)));
}

void TestMainWindowReader::listIsNamedAfterWhatItShows()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory(QString::fromUtf8("常用工具"));
    catalogue.AddCategory("Games");
    catalogue.AddProgram("Games", "Apps/chess");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QCOMPARE(ListName(window), QString::fromUtf8("捷徑"));
    ClickTab(window, 0);
    QCOMPARE(ListName(window), QString::fromUtf8("常用工具 的捷徑"));
    QTest::keyClicks(FindBox(window), "ch");
    QCOMPARE(ListName(window), QString::fromUtf8("找到的捷徑"));
    QTest::keyClick(FindBox(window), Qt::Key_Escape);
    QCOMPARE(ListName(window), QString::fromUtf8("常用工具 的捷徑"));
    ClickTab(window, 1);
    QCOMPARE(ListName(window), QString::fromUtf8("Games 的捷徑"));
}

// A missing program is described as missing, a present one not; the tab chosen reads as
// selected, and as focused while the keyboard is on the tabs.
void TestMainWindowReader::itemsAndTabsSayTheirState()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddCategory("Games");
    catalogue.AddProgram("Tools", "Apps/edit");
    catalogue.AddProgram("Tools", "Apps/gone", {}, false);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Tabs(window)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Tabs(window), Qt::Key_Down);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(window));
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QString("edit"));
    QCOMPARE(list->child(0)->text(QAccessible::Description), QString());
    QCOMPARE(list->child(1)->text(QAccessible::Name), QString("gone"));
    QCOMPARE(list->child(1)->text(QAccessible::Description), QString::fromUtf8("程式遺失"));

    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Tabs(window));
    QVERIFY(tabs->child(0)->state().selected && tabs->child(0)->state().focused);
    QVERIFY(!tabs->child(1)->state().selected && !tabs->child(1)->state().focused);
    QTest::keyClick(Tabs(window), Qt::Key_Down);
    QVERIFY(tabs->child(1)->state().selected && tabs->child(1)->state().focused);
    List(window)->setFocus(Qt::TabFocusReason);
    QVERIFY(tabs->child(1)->state().selected && !tabs->child(1)->state().focused);
}

QTEST_MAIN(TestMainWindowReader)
#include "tst_mainwindowreader.moc"
