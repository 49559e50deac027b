/*
 * Checks that names from the catalogue and the drive label reach each place they show (window
 * title, tray menu items, an options-dialog button) exactly as stored, even when they hold & or
 * [*]. It also checks that a 10,000-character text is cut short where it is drawn, while its
 * tooltip and accessible name keep it whole. Each row builds a fresh catalogue fixture and fills
 * it for the place under test. It then constructs the main window on TestCatalogue() and reads the
 * text back through the accessibility interface, as a screen reader would. Tray checks emit
 * aboutToShow before reading the menu's actions.
 */
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "TestCatalogue.h"
#include "uCategoryTabBar.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uFrmOption.h"

#include <QAccessible>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// What a screen reader hears for a menu item: the caption as the menu shows it.
QString ShownItem(QMenu* menu, const QAction* item)
{
    // The item's accessible child is looked up by its position in the menu's action list; indexOf
    // yields -1 when item is not in the menu.
    const int index = static_cast<int>(menu->actions().indexOf(item));
    return QAccessible::queryAccessibleInterface(menu)->child(index)->text(QAccessible::Name);
}

} // namespace

// Every place that shows a stored name shows it as stored, whatever markup it holds.
class TestShownNames : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each _data slot before the test slot of the same name, once per row it adds.
    void namesShowAsStored_data();
    void namesShowAsStored();
    void longTextsAreCutShort_data();
    void longTextsAreCutShort();

private:
    // Sets up the catalogue or environment for place, opens the main window and returns the text a
    // screen reader gets there.
    static QString Shown(const QString& place, const QString& name, TCatalogueFixture& catalogue);
    // Returns the accessible name of the options dialog's create-file button once a drive named
    // driveName is mounted under the fixture's root.
    static QString ShownByOptions(const QString& driveName, TCatalogueFixture& catalogue);
};

void TestShownNames::namesShowAsStored_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // {drive} stands for the drive's mount point

    // The expected title keeps [*] literally, so it must not be consumed as Qt's window-modified
    // placeholder.
    QTest::newRow("window title, drive label with the modified mark")
        << "window title"
        << "X[*]"
        << "velmo portable drive:X[*]";
    // & marks a mnemonic in menu captions; the row expects it read back unchanged, not dropped or
    // doubled.
    QTest::newRow("tray title item, drive label with &") << "tray title"
                                                         << "A&B"
                                                         << "velmo portable drive:A&B";
    // The two category rows differ only in whether a program is added, which can change how the
    // category is built in the tray.
    QTest::newRow("tray category without programs") << "tray category"
                                                    << "a&b"
                                                    << "a&b";
    QTest::newRow("tray category with programs") << "tray submenu"
                                                 << "a&b"
                                                 << "a&b";
    QTest::newRow("tray program") << "tray program"
                                  << "a&b"
                                  << "a&b";
    // {drive} is replaced in namesShowAsStored by the fixture's drive root, so the mount made by
    // ShownByOptions appears inside the message.
    QTest::newRow("autorun button, drive label with &")
        << "autorun button"
        << "A&B" << QString::fromUtf8("在磁碟機{drive}/A&B生成autorun.inf檔案");
}

void TestShownNames::namesShowAsStored()
{
    QFETCH(QString, place);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // A fresh fixture per row keeps categories and programs from earlier rows out of the tray
    // menu.
    TCatalogueFixture catalogue;
    // replace works in place on the fetched copy; rows without {drive} are compared as given.
    QCOMPARE(Shown(place, name, catalogue), shown.replace("{drive}", catalogue.Drive.Root()));
}

QString TestShownNames::Shown(const QString& place, const QString& name,
                              TCatalogueFixture& catalogue)
{
    // The button lives in the options dialog, not the main window, so it takes its own path.
    if (place == "autorun button")
        return ShownByOptions(name, catalogue);
    if (place == "window title" || place == "tray title") {
        // The label is the last segment of the removedrive path; a path ending in /A&B is expected
        // to give the title suffix A&B.
        qputenv("removedrive", QFile::encodeName("/media/alice/" + name));
    } else if (place == "tray program") {
        // Tools holds the program whose name is under test, so the category name itself stays
        // plain.
        catalogue.AddCategory("Tools");
        catalogue.AddProgram("Tools", "Apps/" + name);
    } else {
        // The name under test becomes the category; for tray submenu a program is added so the
        // category has content.
        catalogue.AddCategory(name);
        if (place == "tray submenu")
            catalogue.AddProgram(name, "Apps/edit");
    }

    // Constructed only after the catalogue and removedrive are set up above.
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    if (place == "window title") {
        // windowHandle() exists only once the window has been created, so it is shown first; its
        // title is what the platform receives.
        window.show();
        return window.windowHandle()->title();
    }
    emit TrayMenu(window)->aboutToShow();
    const QList<QAction*> items = TrayMenu(window)->actions(); // title, separator, category
    if (place == "tray title")
        return ShownItem(TrayMenu(window), items[0]);
    if (place == "tray program")
        return ShownItem(items[2]->menu(), Opened(items[2]->menu())->actions().constFirst());
    // Both category rows read the category item in the top menu, whether or not it carries a
    // submenu.
    return ShownItem(TrayMenu(window), items[2]);
}

void TestShownNames::longTextsAreCutShort_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("category tab") << "tab";
    QTest::newRow("status bar") << "status";
    QTest::newRow("tray category without programs") << "tray category";
    QTest::newRow("tray category with programs") << "tray submenu";
    QTest::newRow("tray program") << "tray program";
}

// A 10,000-character name or parameter text is cut short where it shows, so neither the window
// nor a menu grows wider than a screen; its tooltip and the name a screen reader reads keep it
// whole (menu items: the tooltip).
void TestShownNames::longTextsAreCutShort()
{
    QFETCH(QString, place);
    // 1 + 9,999 = 10,000 characters, beginning with a non-Latin character.
    const QString text = QString::fromUtf8("長") + QString(9999, 'w');
    TCatalogueFixture catalogue;
    // For tray program the long text is the program's name, so its category stays short.
    catalogue.AddCategory(place == "tray program" ? "Tools" : text);
    if (place == "tray submenu")
        catalogue.AddProgram(text, "Apps/edit");
    if (place == "tray program")
        catalogue.AddProgram("Tools", "Apps/" + text, {}, false); // no file: too long a name
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    // Widths are read only once the window is exposed and placed on a screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Available geometry leaves out panels and docks, so it is the widest the window may grow.
    const int screenWidth = window.screen()->availableGeometry().width();
    // The status text is set after showing, so the window must also stay narrow when a long text
    // arrives after start.
    if (place == "status")
        window.ShowStatus(text);
    // Lets pending layout and resize events run before sizes are read.
    QCoreApplication::processEvents();
    // The minimum size hint is checked as well as the width, since a layout cannot shrink below
    // it; on failure the message prints the hint.
    QVERIFY2(window.minimumSizeHint().width() <= screenWidth,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    QVERIFY(window.width() <= screenWidth);

    QAccessibleInterface* reader = nullptr;
    QString toolTip;
    if (place == "tab") {
        // Child 0 of the tab bar's accessible interface is the first tab, the one named by the
        // long category.
        reader = QAccessible::queryAccessibleInterface(Tabs(window))->child(0);
        toolTip = Tabs(window)->tabToolTip(0);
    } else if (place == "status") {
        reader = QAccessible::queryAccessibleInterface(StatusPane(window));
        toolTip = StatusPane(window)->toolTip();
    } else {
        emit TrayMenu(window)->aboutToShow();
        // Index 2 is the category item, after the title and the separator.
        QAction* category = TrayMenu(window)->actions()[2];
        QMenu* menu = TrayMenu(window);
        QAction* item = category;
        if (place == "tray program") {
            menu = Opened(category->menu());
            item = menu->actions().constFirst();
        }
        // The menu holding the item and, where present, the category's submenu must each fit on
        // the screen.
        QVERIFY(menu->sizeHint().width() <= screenWidth);
        if (category->menu())
            QVERIFY(category->menu()->sizeHint().width() <= screenWidth);
        // For menu items the full text lives only in the tooltip, so the menu must show tooltips.
        QVERIFY(menu->toolTipsVisible());
        toolTip = item->toolTip();
        // The shown caption ends with an ellipsis, so it was cut.
        QVERIFY(item->text().endsWith(QString::fromUtf8("…")));
    }
    QCOMPARE(toolTip, text);
    // reader stays null for menu items, whose full text is checked through the tooltip alone.
    if (reader)
        QCOMPARE(reader->text(QAccessible::Name), text);
}

QString TestShownNames::ShownByOptions(const QString& driveName, TCatalogueFixture& catalogue)
{
    // The mount point is a subfolder of the fixture root named by driveName, and the program path
    // is placed inside it.
    const QString drive = catalogue.Drive.Root() + '/' + driveName;
    // The entry gives mount point, filesystem type and device, in that order.
    catalogue.Drive.Mounts->Mounts.append({drive, "vfat", "/dev/sdc1"});
    catalogue.Drive.SetProgramPath(drive + "/velmo");
    TfrmOption dialog{TestEnvironment()};
    // Looked up by object name, so renaming the button in the dialog makes this return null.
    auto* button = dialog.findChild<QPushButton*>("RzButtonCreateFile");
    return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
}

QTEST_MAIN(TestShownNames)
#include "tst_shownnames.moc"
