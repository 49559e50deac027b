/*
 * Drives the main window's tray menu through its aboutToShow and aboutToHide signals, real popups
 * and key presses, and checks the captions, submenus, pictures and launches it produces. Every
 * test builds a TCatalogueFixture before the TfrmMain, which is built on TestCatalogue() and
 * TestEnvironment(). Changes made after that show up in the tests' checks only after a later
 * aboutToShow. The helpers in the anonymous namespace turn a menu into a list of captions, find an
 * item by its text and reduce icons to ARGB32 images that can be compared. ChangeAsAnotherCopy
 * writes to the catalogue's database file through a connection of its own, outside the window's
 * store.
 */
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "TestCatalogue.h"
#include "uCataloguePictures.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "udMenuItem.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Gives a menu's items in order as text, so a whole menu can be checked with one QStringList
// comparison.
QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    // Separators have no text, so each is written as "-"; a category between two separators gives
    // {"-", "Tools", "-"}.
    for (const QAction* action : menu->actions())
        captions.append(action->isSeparator() ? QString("-") : action->text());
    return captions;
}

// Looks for an exact, case-sensitive match of the item text.
QAction* Item(const QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    // No item has that caption; callers that dereference the result without checking need the
    // caption to be present.
    return nullptr;
}

QImage PictureOf(const QAction* action)
{
    // Renders the item's icon at 32x32 and converts it to ARGB32, the same form Image gives the
    // expected pictures, so their pixels can be compared directly.
    return action->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A change made by another copy of VELMO, through a connection of its own.
void ChangeAsAnotherCopy(const TCatalogueFixture& catalogue, const char* sql)
{
    // The TSqliteDatabase is a temporary that lives only for this one statement, and it opens the
    // database file in the drive's data folder rather than going through the window's store.
    TSqliteDatabase(catalogue.Drive.DataDir() + '/' + Tdm::DatabaseFileName()).Execute(sql);
}

QImage Image(const QPixmap& pixmap)
{
    // Expected pictures are converted the same way PictureOf converts shown ones, so the two sides
    // meet in one pixel format.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestTrayMenu : public QObject {
    Q_OBJECT

private slots:
    void openingTwiceGivesTheSameItems();
    void emptyCatalogueShowsOneSeparator();
    void categoryWithoutShortcutsHasNoSubmenu();
    void followsTheCatalogueAtEveryOpening();
    // Each row of the table is run once by programPictures, with its columns fetched by name.
    void programPictures_data();
    void programPictures();
    void programStartsFromTheDriveOfTheMoment();
    void mostUsedAtTheTop();
    void categoriesWhoseNamesReadAlikeKeepTheirPrograms();
    void submenuFilledWhenOpenedAndEmptiedWhenClosed();
    void keyboardOpensASubmenuAndStartsItsProgram();
};

void TestTrayMenu::openingTwiceGivesTheSameItems()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    const QStringList first = Captions(TrayMenu(window));
    // A second aboutToShow must rebuild the menu rather than add to it, so the captions must equal
    // those of the first opening.
    emit TrayMenu(window)->aboutToShow();

    QCOMPARE(Captions(TrayMenu(window)), first);
    // Order: the drive item, a separator, the categories, a second separator, then the two fixed
    // items.
    QCOMPARE(first, (QStringList{"velmo portable drive:STICK", "-", "Tools", "-",
                                 QString::fromUtf8("設定"), QString::fromUtf8("離開")}));
    QCOMPARE(TrayMenu(window)->actions()[0]->toolTip(), QString::fromUtf8("启动VELMO主界面"));
}

void TestTrayMenu::emptyCatalogueShowsOneSeparator()
{
    TCatalogueFixture catalogue;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    // The menu is really shown, because whether a separator takes up space can only be read from
    // the laid-out geometry.
    TrayMenu(window)->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(TrayMenu(window)));

    int shownSeparators = 0;
    for (QAction* action : TrayMenu(window)->actions()) {
        // A separator whose geometry is empty is still among the actions but is collapsed; only
        // separators that take up space are counted.
        if (action->isSeparator() && !TrayMenu(window)->actionGeometry(action).isEmpty())
            ++shownSeparators;
    }
    QCOMPARE(shownSeparators, 1);
    // Five items, one fewer than with one category: the drive item, two separators and the two
    // fixed items. Of the two separators, only one takes up space.
    QCOMPARE(Captions(TrayMenu(window)).size(), 5);
    TrayMenu(window)->hide();
}

void TestTrayMenu::categoryWithoutShortcutsHasNoSubmenu()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Empty");
    catalogue.AddCategory("Full");
    catalogue.AddProgram("Full", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();

    // A category with no programs gets a plain item with no submenu at all, not an empty submenu.
    QCOMPARE(Item(TrayMenu(window), "Empty")->menu(), nullptr);
    QMenu* full = Item(TrayMenu(window), "Full")->menu();
    QVERIFY(full);
    // The submenu is checked only after Opened, because it is filled when it opens (see
    // submenuFilledWhenOpenedAndEmptiedWhenClosed).
    QCOMPARE(Captions(Opened(full)), QStringList{"edit"});
}

void TestTrayMenu::followsTheCatalogueAtEveryOpening()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("a");
    catalogue.AddCategory("b");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();

    catalogue.AddCategory("c");
    // After the first opening, category c is added and a is moved to index 9.
    TestCatalogue()->SetShortCutGroupIndex("a", 9);
    emit TrayMenu(window)->aboutToShow();
    // Items 2 to 4 are the three categories. The rebuilt menu puts a after b and c, so categories
    // follow their index, not the order in which they were added.
    QCOMPARE(Captions(TrayMenu(window)).mid(2, 3), (QStringList{"b", "c", "a"}));
}

void TestTrayMenu::programPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    // When true, Apps/<name up to the first dot>.png is written next to the program before it is
    // added.
    QTest::addColumn<bool>("withIcon"); // an icon file with the program's name beside it
    // The key, in programPictures' expected map, of the picture the item must show.
    QTest::addColumn<QString>("picture");

    const QByteArray script = "#!/bin/sh\n";
    const QByteArray text = "plain text\n";
    // An .exe with no icon beside it shows the same picture as .com, because the "program" key
    // maps to ComBitmap.
    QTest::newRow(".exe without an icon") << "a.exe" << true << text << false << "program";
    QTest::newRow(".EXE without an icon") << "a.EXE" << true << text << false << "program";
    QTest::newRow(".bat") << "a.bat" << true << text << false << "bat";
    QTest::newRow(".COM") << "a.COM" << true << text << false << "com";
    QTest::newRow(".txt") << "a.txt" << true << text << false << "other";
    // A picture with the same name as a document is not used; the document keeps the picture for
    // other files.
    QTest::newRow("document with a picture beside it")
        << "a.txt" << true << text << true << "other";
    // run.sh with run.png beside it shows the pixels of that png itself.
    QTest::newRow("script with its icon") << "run.sh" << true << script << true << "own";
    // A script with no extension and no icon falls back to the picture for programs.
    QTest::newRow("script without an icon") << "run" << true << script << false << "program";
    // When the file is missing, the missing picture is shown whatever the extension.
    QTest::newRow("missing .exe") << "a.exe" << false << text << false << "missing";
    QTest::newRow("missing .bat") << "a.bat" << false << text << false << "missing";
}

void TestTrayMenu::programPictures()
{
    QFETCH(QString, file);
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, withIcon);
    QFETCH(QString, picture);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(20, 140, 60));
    if (withIcon)
        icon.save(catalogue.Drive.WriteFile("Apps/" + file.section('.', 0, 0) + ".png"));
    catalogue.AddProgram("Tools", "Apps/" + file, {}, exists, content);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    // Tools holds one program, so it is the first item of the opened submenu.
    const QAction* item = Opened(Item(TrayMenu(window), "Tools")->menu())->actions().constFirst();

    // "program" and "com" share a bitmap, which is why the loop below compares images rather than
    // keys.
    const QMap<QString, QImage> expected{{"bat", Image(CataloguePictures().BatBitmap)},
                                         {"com", Image(CataloguePictures().ComBitmap)},
                                         {"other", Image(CataloguePictures().OtherBitmap)},
                                         {"missing", Image(CataloguePictures().MissingBitmap)},
                                         {"program", Image(CataloguePictures().ComBitmap)},
                                         {"own", icon}};
    QCOMPARE(PictureOf(item), expected[picture]);
    // The item must also differ from every distinct picture, so a row cannot pass because two
    // expected pictures happen to be equal. Keys whose image equals the expected one are skipped,
    // such as "com" when "program" is expected.
    for (const QString& other : expected.keys()) {
        if (expected[other] != expected[picture])
            QVERIFY(PictureOf(item) != expected[other]);
    }
}

void TestTrayMenu::programStartsFromTheDriveOfTheMoment()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    const QString root = catalogue.Drive.Root();
    // The same program is written under G and H, standing for where the drive is at two moments.
    // The shortcut stores %removedrive% instead of a folder.
    catalogue.Drive.WriteFile("G/Apps/edit");
    catalogue.Drive.WriteFile("H/Apps/edit");
    TQShortCut shortCut;
    shortCut.GroupName = "Tools";
    shortCut.SCText = "edit";
    shortCut.FileName = "%removedrive%/Apps/edit";
    TestCatalogue()->AddShortCut(shortCut);
    qputenv("removedrive", QFile::encodeName(root + "/G"));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    // The drive item's caption ends with the last folder of removedrive as it was when the menu
    // was built.
    QCOMPARE(TrayMenu(window)->actions()[0]->text(), QString("velmo portable drive:G"));

    // removedrive moves after the menu was built. The launch must use the H copy, so the path is
    // expanded when the program starts, not when the menu is filled.
    qputenv("removedrive", QFile::encodeName(root + "/H"));
    Opened(Item(TrayMenu(window), "Tools")->menu())->actions().constFirst()->trigger();
    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), 1);
    QVERIFY(catalogue.Drive.Launcher->Launches[0].Arguments.contains(root + "/H/Apps/edit"));
}

void TestTrayMenu::mostUsedAtTheTop()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    QStringList paths;
    // Twelve programs, p00.sh to p11.sh; the numbers are padded to two digits, so the names sort
    // in numeric order.
    for (int i = 0; i < 12; ++i)
        paths.append(
            catalogue.AddProgram("Tools", QString("Apps/p%1.sh").arg(i, 2, 10, QChar('0'))));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    const QString mostUsed = QString::fromUtf8("最近使用");
    QVERIFY(!Item(TrayMenu(window), mostUsed)); // nothing started yet

    // A start from the tray is recorded, and the program is offered at the top.
    Opened(Item(TrayMenu(window), "Tools")->menu())->actions().at(5)->trigger();
    // The tray start is recorded, and the most-used submenu appears between the separator and
    // Tools without another aboutToShow.
    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), 1);
    QCOMPARE(Captions(TrayMenu(window)).mid(0, 4),
             (QStringList{"velmo portable drive:STICK", "-", mostUsed, "Tools"}));
    QCOMPARE(Captions(Opened(Item(TrayMenu(window), mostUsed)->menu())), QStringList{"p05.sh"});

    // Ten at most, the most used first.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Program i gets 2*i more starts, so p11 has 22 and p00 none, while p05 has 11 counting its
    // tray start. The list keeps the ten with the most starts, p11 down to p02, and drops p01 and
    // p00.
    for (int i = 0; i < 12; ++i) {
        for (int start = 0; start < 2 * i; ++start)
            TestCatalogue()->RecordStart(paths[i], now);
    }
    // These starts were recorded straight into the catalogue, so the menu shows them only after
    // the next opening.
    emit TrayMenu(window)->aboutToShow();
    QCOMPARE(Captions(Opened(Item(TrayMenu(window), mostUsed)->menu())),
             (QStringList{"p11.sh", "p10.sh", "p09.sh", "p08.sh", "p07.sh", "p06.sh", "p05.sh",
                          "p04.sh", "p03.sh", "p02.sh"}));
}

// Two categories whose names differ only in bytes that are no UTF-8 read alike, and each keeps
// its own programs.
void TestTrayMenu::categoriesWhoseNamesReadAlikeKeepTheirPrograms()
{
    TCatalogueFixture catalogue;
    // The rows are inserted as text cast from raw bytes, and the programs are inserted in the
    // opposite order to their categories, so pairing them by the order of insertion would match
    // them wrongly.
    ChangeAsAnotherCopy(
        catalogue,
        "INSERT INTO t_scg VALUES (1, CAST(X'546F6F6C73FF' AS TEXT), 0),"
        " (2, CAST(X'546F6F6C73FE' AS TEXT), 0);"
        "INSERT INTO t_sc VALUES (CAST(X'546F6F6C73FE' AS TEXT), 'second', '/b', '', NULL),"
        " (CAST(X'546F6F6C73FF' AS TEXT), 'first', '/a', '', NULL)");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();

    const QList<QAction*> items = TrayMenu(window)->actions();
    const QString unreadable = "Tools" + QString(QChar::ReplacementCharacter);
    // Both category names read as the same caption, so only the submenus tell items 2 and 3 apart.
    QCOMPARE(Captions(TrayMenu(window)).mid(2, 2), (QStringList{unreadable, unreadable}));
    QCOMPARE(Captions(Opened(items[2]->menu())), QStringList{"first"});
    QCOMPARE(Captions(Opened(items[3]->menu())), QStringList{"second"});
}

// A submenu gets its items when it is opened, and lets them go with their pictures when the menu
// closes; the next opening shows what another copy of VELMO changed meanwhile.
void TestTrayMenu::submenuFilledWhenOpenedAndEmptiedWhenClosed()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/view.exe");
    catalogue.AddProgram("Tools", "Apps/edit.exe");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    QMenu* tools = Item(TrayMenu(window), "Tools")->menu();
    // Just after aboutToShow the submenu already exists but holds no items.
    QVERIFY(tools->isEmpty());

    // Items are sorted by caption: edit.exe comes before view.exe although it was added second.
    QCOMPARE(Captions(Opened(tools)), (QStringList{"edit.exe", "view.exe"}));
    // As in programPictures, an .exe with no icon of its own shows ComBitmap.
    QCOMPARE(PictureOf(tools->actions().constFirst()), Image(CataloguePictures().ComBitmap));
    emit TrayMenu(window)->aboutToHide();
    // QTRY_VERIFY polls while it processes events, so the submenu may be emptied after the signal
    // returns, through the event loop.
    QTRY_VERIFY(tools->isEmpty());
    // Opening it again fills the same items.
    QCOMPARE(Captions(Opened(tools)), (QStringList{"edit.exe", "view.exe"}));

    // The rename goes through another connection. The next opening reads the store again, and the
    // submenu shows "editor" in place of "edit.exe".
    ChangeAsAnotherCopy(catalogue, "UPDATE t_sc SET SCTEXT = 'editor' WHERE SCTEXT = 'edit.exe'");
    emit TrayMenu(window)->aboutToShow();
    QCOMPARE(Captions(Opened(Item(TrayMenu(window), "Tools")->menu())),
             (QStringList{"editor", "view.exe"}));
}

void TestTrayMenu::keyboardOpensASubmenuAndStartsItsProgram()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    const QString path = catalogue.AddProgram("Tools", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TTrayMenu* tray = TrayMenu(window);
    tray->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(tray));
    QAction* tools = Item(tray, "Tools");
    // Tools is made the active item, so that pressing Right opens its submenu.
    tray->setActiveAction(tools);

    QTest::keyClick(tray, Qt::Key_Right);
    // A submenu opened by key is shown through the event loop, hence the retry.
    QTRY_VERIFY(tools->menu()->isVisible());
    QCOMPARE(Captions(tools->menu()), QStringList{"edit"});
    // Screen readers must get the program's caption as the name of its item.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(tools->menu())->child(0)->text(QAccessible::Name),
        QString("edit"));
    // A submenu opened by keyboard starts with its first item active, so Return starts that
    // program.
    QCOMPARE(tools->menu()->activeAction(), tools->menu()->actions().constFirst());
    QTest::keyClick(tools->menu(), Qt::Key_Return);
    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), 1);
    QCOMPARE(catalogue.Drive.Launcher->Launches[0].Program, path);
    // Starting a program closes the whole tray menu, not just the submenu.
    QVERIFY(!tray->isVisible());
}

QTEST_MAIN(TestTrayMenu)
#include "tst_traymenu.moc"
