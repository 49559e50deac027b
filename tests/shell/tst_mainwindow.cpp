/*
 * A Qt Test suite that checks the main window TfrmMain against a catalogue built by
 * TCatalogueFixture. Each test stores categories and programs in the fixture, builds the window
 * from TestCatalogue() and TestEnvironment(), and then acts through the probe helpers (Tabs, List,
 * ClickTab, ItemCaptions, StatusPane). It then compares what the window shows, what the fixture's
 * launcher or messenger recorded, or what sits in the SQLite table t_scg. Programs stored after
 * the window is built reach the list only when it is reloaded, so each test fills the fixture
 * before it acts on the window. Tests with a _data slot run once per row, and each row's columns
 * are read back with QFETCH.
 */
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ShownText.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uCataloguePictures.h"
#include "uCategoryTabBar.h"
#include "uEnvironment.h"
#include "uFrmMain.h"

#include <QAccessible>
#include <QPixmapCache>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

QStringList TabCaptions(const TfrmMain& window)
{
    QStringList captions;
    for (int i = 0; i < Tabs(window)->count(); ++i)
        captions.append(Tabs(window)->tabData(i).toString());
    return captions;
}

// The category positions as stored, in name order.
QList<int> StoredPositions(const QString& dataDir)
{
    // The database file in the drive's data folder is read directly rather than through the
    // window, so tests see exactly what was written. The database handle lives only as long as
    // this call.
    TSqliteDatabase db(dataDir + "/velmo.db");
    // Ordering by name gives the list a fixed meaning whatever the positions are. With categories
    // a to e, element 0 is always a's position.
    TSqliteStatement rows(db.Handle(), "SELECT groupindex FROM t_scg ORDER BY groupname");
    QList<int> positions;
    // Step yields one row per call and returns false after the last one. An empty table therefore
    // gives an empty list.
    while (rows.Step())
        positions.append(static_cast<int>(rows.Integer(0)));
    return positions;
}

void MoveMouseOver(TfrmMain& window, const QPoint& position)
{
    // The move carries no pressed button, so the list treats it as hovering. The global position
    // is mapped from the viewport, because the list's hit testing works in viewport coordinates.
    QMouseEvent move(QEvent::MouseMove, position, List(window)->viewport()->mapToGlobal(position),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the status pane has already reacted when this
    // returns.
    QApplication::sendEvent(List(window)->viewport(), &move);
}

QPoint CentreOf(TfrmMain& window, int row)
{
    // This gives the centre in viewport coordinates, which is what MoveMouseOver expects.
    return List(window)->visualRect(List(window)->model()->index(row, 0)).center();
}

} // namespace

// QTEST_MAIN runs these private slots in turn, and before each test it calls the matching _data
// slot to supply its rows.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithTabsAndNothingSelected();
    void catalogueWithoutCategories();
    void tabsAreAsWideAsTheirCaptionsInTheFontNow();
    void tabsArePaintedAsTheyAreNow_data();
    void tabsArePaintedAsTheyAreNow();
    void clickOnSelectedTabReloads();
    void rebuildingTabsKeepsTheList();
    void iconRule_data();
    void iconRule();
    void imageListKeepsTheFileKindsOnly();
    void statusNamesTheProgramUnderTheMouse_data();
    void statusNamesTheProgramUnderTheMouse();
    void doubleClickStartsOnlyTheFirstSelected();
    void windowsProgramWithoutWineSaysSo();
    void draggingATabRenumbersEveryCategory();
    void dropOnItselfWritesNothing();
    void dragsThatEndWhereTheyBeganWriteNothing_data();
    void dragsThatEndWhereTheyBeganWriteNothing();
    void screenReaderReadsTabsAndItems();
};

void TestMainWindow::startsWithTabsAndNothingSelected()
{
    TCatalogueFixture catalogue;
    // The positions 3 and 11, with the third category added without one, give the tab order
    // checked below.
    catalogue.AddCategory("Tools", 3);
    catalogue.AddCategory(QString::fromUtf8("游戏"), 11);
    catalogue.AddCategory("A&B");
    catalogue.AddProgram("Tools", "Apps/edit");

    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QCOMPARE(TabCaptions(window), (QStringList{"Tools", QString::fromUtf8("游戏"), "A&B"}));
    // The visible text doubles the ampersand so that a literal & shows instead of a shortcut
    // letter.
    QCOMPARE(Tabs(window)->tabText(2), QString("A&&B"));
    // At start no tab is chosen, so the list stays empty and no group name is current, even though
    // Tools holds a program.
    QCOMPARE(Tabs(window)->SelectedIndex(), -1);
    QCOMPARE(window.GetCurrentGroupName(), QString());
    QCOMPARE(List(window)->model()->rowCount(), 0);
    QCOMPARE(StatusPane(window)->text(), QString());
    QCOMPARE(window.windowTitle(), QString("velmo portable drive:STICK"));
}

void TestMainWindow::catalogueWithoutCategories()
{
    TCatalogueFixture catalogue;
    // The program's category is never added as a category, so the window has no tab to show it
    // under.
    catalogue.AddProgram("Tools", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QCOMPARE(Tabs(window)->count(), 0);
    // Refreshing with no category chosen leaves the list empty and does not fail.
    Action(window, "ActionRefresh")->trigger();
    QCOMPARE(List(window)->model()->rowCount(), 0);
}

// The tabs are as wide as the widest caption in bold, also after the font changes (the
// captions' measures are kept).
void TestMainWindow::tabsAreAsWideAsTheirCaptionsInTheFontNow()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddCategory(QString::fromUtf8("遊戲與娛樂軟體"));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TCategoryTabBar* tabs = Tabs(window);
    // The expected width is the icon width plus the widest bold caption plus 24 pixels. It is
    // recomputed from the current font, so it follows the font change below.
    const auto widestCaption = [tabs] {
        QFont bold = tabs->font();
        bold.setBold(true);
        int widest = 0;
        for (int i = 0; i < tabs->count(); ++i)
            widest = qMax(widest, QFontMetrics(bold).horizontalAdvance(tabs->tabText(i)));
        return tabs->iconSize().width() + widest + 24;
    };
    // Tab 0 ("Tools") is narrower as text than the Chinese caption. Matching the widest caption
    // therefore shows that the tabs share one width.
    QCOMPARE(tabs->tabRect(0).width(), widestCaption());
    const int before = tabs->tabRect(0).width();

    QFont larger = tabs->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    tabs->setFont(larger);

    // This guards against both the tab width and the expectation staying at their old values,
    // which would make the next comparison pass trivially.
    QVERIFY(tabs->tabRect(0).width() > before);
    QCOMPARE(tabs->tabRect(0).width(), widestCaption());
}

void TestMainWindow::tabsArePaintedAsTheyAreNow_data()
{
    // Each row supplies a change to apply to the tab bar after its first painting.
    QTest::addColumn<std::function<void(TCategoryTabBar*)>>("change");
    QTest::newRow("another tab selected")
        << std::function([](TCategoryTabBar* tabs) { tabs->SelectTab(1); });
    QTest::newRow("dark colours") << std::function([](TCategoryTabBar* tabs) {
        QPalette dark = tabs->palette();
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::Button, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        tabs->setPalette(dark);
    });
    QTest::newRow("larger font") << std::function([](TCategoryTabBar* tabs) {
        QFont larger = tabs->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        tabs->setFont(larger);
    });
    QTest::newRow("a category renamed")
        << std::function([](TCategoryTabBar* tabs) { tabs->setTabText(0, "Renamed"); });
}

// The tabs' pictures are kept between paintings: what shows is what a fresh painting draws.
void TestMainWindow::tabsArePaintedAsTheyAreNow()
{
    QFETCH(std::function<void(TCategoryTabBar*)>, change);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddCategory("Games");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TCategoryTabBar* tabs = Tabs(window);
    // One tab is selected so that the first picture has both a selected and a plain tab.
    tabs->SelectTab(0);
    const QImage before = tabs->grab().toImage();

    change(tabs);
    const QImage after = tabs->grab().toImage();
    // Clearing the pixmap cache forces a painting from scratch. If the bar kept a picture that
    // ignored the change, after would differ from fresh.
    QPixmapCache::clear();
    const QImage fresh = tabs->grab().toImage();

    // The change must be visible at all, otherwise comparing after with fresh would prove nothing.
    QVERIFY(after != before);
    QCOMPARE(after, fresh);
}

void TestMainWindow::clickOnSelectedTabReloads()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddCategory("Games");
    catalogue.AddProgram("Tools", "Apps/b-edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();

    // A right click chooses the tab too.
    ClickTab(window, 0, Qt::RightButton);
    QCOMPARE(window.GetCurrentGroupName(), QString("Tools"));
    QCOMPARE(ItemCaptions(window), QStringList{"b-edit"});

    // This is stored after the list was loaded, so it shows only if clicking the already selected
    // tab reloads.
    catalogue.AddProgram("Tools", "Apps/a-view");
    ClickTab(window, 0);
    // The reloaded captions come sorted, with a-view before b-edit.
    QCOMPARE(ItemCaptions(window), (QStringList{"a-view", "b-edit"}));
}

void TestMainWindow::rebuildingTabsKeepsTheList()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    catalogue.AddCategory("Games");
    // Rebuilding the tabs clears the selection but keeps the items already listed.
    window.LoadGroups();
    QCOMPARE(Tabs(window)->count(), 2);
    QCOMPARE(Tabs(window)->SelectedIndex(), -1);
    QCOMPARE(ItemCaptions(window), QStringList{"edit"});

    catalogue.AddProgram("Tools", "Apps/view");
    // With no tab selected, refresh does not reload: the list still shows only edit, although view
    // is stored.
    Action(window, "ActionRefresh")->trigger();
    QCOMPARE(ItemCaptions(window), QStringList{"edit"});
}

void TestMainWindow::iconRule_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    // A value of 0 to 3 is an index into FileKindPictures. The rows below use 0 for a file that
    // does not exist, 1 for .bat, 2 for .com and 3 for any other kind.
    QTest::addColumn<int>("image"); // -1: the program's own picture, appended after the four

    const QByteArray script = "#!/bin/sh\n";
    const QByteArray text = "plain text\n";
    QTest::newRow(".exe") << "a.exe" << true << text << -1;
    // The extension is matched without regard to case, as the .EXE, .Exe and .BAT rows show.
    QTest::newRow(".EXE") << "a.EXE" << true << text << -1;
    QTest::newRow(".Exe") << "a.Exe" << true << text << -1;
    QTest::newRow(".BAT") << "a.BAT" << true << text << 1;
    QTest::newRow(".com") << "a.com" << true << text << 2;
    QTest::newRow(".txt") << "a.txt" << true << text << 3;
    QTest::newRow("no extension") << "a" << true << text << 3;
    // Only the file name's own extension counts; a dot in a folder name is ignored.
    QTest::newRow("dot in a folder name only") << "v1.exe/a" << true << text << 3;
    // Content that starts with "#!" makes the file a program whatever its extension.
    QTest::newRow("#! script without an extension") << "a" << true << script << -1;
    QTest::newRow("#! script named .txt") << "a.txt" << true << script << -1;
    // A file that does not exist gets picture 0 even when its extension names a program kind.
    QTest::newRow("missing .exe") << "a.exe" << false << text << 0;
    QTest::newRow("missing .bat") << "a.bat" << false << text << 0;
}

void TestMainWindow::iconRule()
{
    QFETCH(QString, file);
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, image);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    // The arguments after the path are the parameters, whether the file exists, and its content.
    catalogue.AddProgram("Tools", "Apps/" + file, {}, exists, content);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    QCOMPARE(List(window)->model()->rowCount(), 1);
    const QIcon shown = List(window)->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    if (image >= 0)
        QCOMPARE(shown.cacheKey(), CataloguePictures().FileKindPictures.Icon(image).cacheKey());
    // None of these programs has an icon of its own: each shows the plain program window,
    // a whole picture where the caption expects one.
    if (image < 0) {
        // A full 32 by 32 size shows the picture fills the space rather than being a smaller image
        // inside it.
        QCOMPARE(shown.actualSize(QSize(32, 32)), QSize(32, 32));
        QCOMPARE(shown.pixmap(32, 32).toImage(), CataloguePictures().ComBitmap.toImage());
    }
}

// The program pictures are the list's own, made as its rows are shown: the image list keeps
// only the file-kind pictures, however many categories were shown.
void TestMainWindow::imageListKeepsTheFileKindsOnly()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Five");
    catalogue.AddCategory("Two");
    for (int i = 0; i < 5; ++i)
        catalogue.AddProgram("Five", QString("Five/p%1.exe").arg(i));
    catalogue.AddProgram("Two", "Two/a.exe");
    catalogue.AddProgram("Two", "Two/b.exe");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();

    // Both categories are shown, seven .exe programs in all.
    ClickTab(window, 0);
    ClickTab(window, 1);
    // The image list still holds only its four file-kind pictures.
    QCOMPARE(CataloguePictures().FileKindPictures.Count(), 4);
    for (int row = 0; row < 2; ++row) {
        const QIcon shown =
            List(window)->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        QCOMPARE(shown.pixmap(32, 32).toImage(), CataloguePictures().ComBitmap.toImage());
    }
}

void TestMainWindow::statusNamesTheProgramUnderTheMouse_data()
{
    // Only "program" makes a real file. The link rows create their own links, and "missing" leaves
    // the path absent.
    QTest::addColumn<QString>("file"); // program, missing, link or dangling link
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("overItem");
    // {path} stands for the program's expanded path, {target} for the file a link leads to
    QTest::addColumn<QString>("status");

    QTest::newRow("existing with parameters")
        << "program"
        << "edit"
        << "%removedrive%/doc.txt" << true << "{path} {drive}/doc.txt";
    QTest::newRow("existing without parameters") << "program"
                                                 << "edit"
                                                 << "" << true << "{path} ";
    QTest::newRow("missing") << "missing"
                             << "edit"
                             << "-x" << true << QString::fromUtf8("{path}不存在!");
    QTest::newRow("empty space") << "program"
                                 << "edit"
                                 << "" << false << "";
    QTest::newRow("markup in the name") << "program"
                                        << "<u>x"
                                        << "<i>y" << true << "{path} <i>y";
    QTest::newRow("link off the drive")
        << "link"
        << "sh"
        << "-c" << true << QString::fromUtf8("{path} → {target} -c");
    QTest::newRow("link to nothing") << "dangling link"
                                     << "sh"
                                     << "" << true << QString::fromUtf8("{path}不存在!");
}

void TestMainWindow::statusNamesTheProgramUnderTheMouse()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, parameters);
    QFETCH(bool, overItem);
    QFETCH(QString, status);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    TfrmMain window{*TestCatalogue(), TestEnvironment()}; // defines removedrive as the drive
    const QString path =
        catalogue.AddProgram("Tools", "Apps/" + name, parameters, file == "program");
    const QTemporaryDir offTheDrive;
    // The canonical path is used so that a temporary folder reached through a symbolic link still
    // matches the target the window resolves.
    const QString target = QDir(offTheDrive.path()).canonicalPath() + "/system-sh";
    if (file == "link") {
        QFile program(target);
        QVERIFY(program.open(QIODevice::WriteOnly));
    }
    // The link's folder is made first, because the link sits inside Apps, which only a real
    // program would have created.
    if (file == "link" || file == "dangling link")
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) && QFile::link(target, path));
    window.show();
    ClickTab(window, 0);
    // A known status is shown first, so the empty expectation in the empty-space row proves the
    // move cleared it.
    window.ShowStatus("before");

    // A point two pixels inside the bottom-right corner lies below the single row, over empty
    // space.
    const QPoint position = overItem ? CentreOf(window, 0)
                                     : QPoint(List(window)->viewport()->width() - 2,
                                              List(window)->viewport()->height() - 2);
    MoveMouseOver(window, position);
    // The placeholders are filled with the real paths only now, because the path and target are
    // known only at run time.
    status.replace("{path}", path)
        .replace("{target}", target)
        .replace("{drive}", catalogue.Drive.Root());
    QCOMPARE(ShownText(StatusPane(window)), status);
}

void TestMainWindow::doubleClickStartsOnlyTheFirstSelected()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/a");
    const QString second = catalogue.AddProgram("Tools", "Apps/b", "--flag");
    catalogue.AddProgram("Tools", "Apps/c");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    // Row 2 and then row 1 are selected, and the double-click lands on row 2.
    List(window)->selectionModel()->select(List(window)->model()->index(2, 0),
                                           QItemSelectionModel::Select);
    List(window)->selectionModel()->select(List(window)->model()->index(1, 0),
                                           QItemSelectionModel::Select);
    emit List(window)->doubleClicked(List(window)->model()->index(2, 0));

    // Exactly one launch happens: row 1's program b with its --flag. So the first selected row in
    // list order is started, not the row clicked.
    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), 1);
    QCOMPARE(catalogue.Drive.Launcher->Launches[0].Program, second);
    QCOMPARE(catalogue.Drive.Launcher->Launches[0].Arguments, QStringList{"--flag"});
}

void TestMainWindow::windowsProgramWithoutWineSaysSo()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    const QString program = catalogue.AddProgram("Tools", "Apps/編輯/edit.exe");
    QTemporaryDir noTools; // a PATH without wine
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty folder before the window is built, so no wine can be found.
    qputenv("PATH", QFile::encodeName(noTools.path()));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    const QModelIndex item = List(window)->model()->index(0, 0);
    List(window)->selectionModel()->select(item, QItemSelectionModel::Select);

    emit List(window)->doubleClicked(item);
    // PATH is restored before the checks, so a failing comparison does not leave it changed for
    // later tests.
    qputenv("PATH", path);

    QVERIFY(catalogue.Drive.Launcher->Launches.isEmpty());
    // The message names the full program path, including its non-ASCII folder, and nothing is
    // launched.
    QCOMPARE(catalogue.Messages.Messenger->TitledTexts(),
             QStringList("VELMO: 無法啟動 " + program +
                         "：它是 Windows 程式，而這部電腦沒有安裝用來啟動 Windows 程式的 Wine."));
}

void TestMainWindow::draggingATabRenumbersEveryCategory()
{
    TCatalogueFixture catalogue;
    for (const char* name : {"a", "b", "c", "d", "e"})
        catalogue.AddCategory(name);
    catalogue.AddProgram("c", "C/tool");
    {
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TCategoryTabBar* tabs = Tabs(window);
        // The drop point lies a quarter tab height above tab 0's centre, in its upper half.
        const QPoint from = tabs->tabRect(2).center();
        const QPoint to = tabs->tabRect(0).center() - QPoint(0, tabs->tabRect(0).height() / 4);
        // Pressing alone already chooses c and shows its program.
        QTest::mousePress(tabs, Qt::LeftButton, {}, from);
        QCOMPARE(ItemCaptions(window), QStringList{"tool"});
        // Ten small moves carry the mouse past the drag threshold and across the tabs between.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(tabs, from + (to - from) * step / 10);
        QTest::mouseRelease(tabs, Qt::LeftButton, {}, to);

        QCOMPARE(TabCaptions(window), (QStringList{"c", "a", "b", "d", "e"}));
        QCOMPARE(window.GetCurrentGroupName(), QString("c"));
        QCOMPARE(ItemCaptions(window), QStringList{"tool"});
        // In name order a to e, the stored positions read 2, 3, 1, 4, 5: every category is
        // renumbered from 1 in its new tab order.
        QCOMPARE(StoredPositions(catalogue.Drive.DataDir()), (QList<int>{2, 3, 1, 4, 5}));
    }
    // The first window is destroyed at the end of the inner block, so this new one reads the order
    // only from what was stored.
    TfrmMain restarted{*TestCatalogue(), TestEnvironment()};
    QCOMPARE(TabCaptions(restarted), (QStringList{"c", "a", "b", "d", "e"}));
}

void TestMainWindow::dropOnItselfWritesNothing()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("a");
    catalogue.AddCategory("b");
    {
        TSqliteDatabase db(catalogue.Drive.DataDir() + "/velmo.db");
        // The position of b is set to 5 so that any rewrite, which would renumber it, shows.
        db.Execute("UPDATE t_scg SET groupindex = 5 WHERE groupname = 'b'");
    }
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint on = Tabs(window)->tabRect(1).center();
    QTest::mousePress(Tabs(window), Qt::LeftButton, {}, on);
    // A two-pixel move stays on the same tab.
    QTest::mouseMove(Tabs(window), on + QPoint(0, 2));
    QTest::mouseRelease(Tabs(window), Qt::LeftButton, {}, on + QPoint(0, 2));

    // The positions a=1 and b=5 are unchanged, so nothing was written.
    QCOMPARE(StoredPositions(catalogue.Drive.DataDir()), (QList<int>{1, 5}));
}

void TestMainWindow::dragsThatEndWhereTheyBeganWriteNothing_data()
{
    // The mouse is pressed on the first tab's centre, passes through the points in turn and
    // is released on the last; "tab N" is that tab's centre, offsets in pixels.
    QTest::addColumn<QList<QPoint>>("offsets");
    // Each point is the centre of the tab with this index plus the matching offset.
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("dropped below the tabs")
        << QList<QPoint>{{0, 0}, {0, 0}, {0, 60}} << QList<int>{0, 2, 2};
    QTest::newRow("dropped beside a neighbour, off the bar")
        << QList<QPoint>{{0, 0}, {200, 0}} << QList<int>{0, 1};
    QTest::newRow("over a neighbour and back")
        << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}} << QList<int>{1, 2, 1};
}

void TestMainWindow::dragsThatEndWhereTheyBeganWriteNothing()
{
    QFETCH(QList<QPoint>, offsets);
    QFETCH(QList<int>, tabs);
    TCatalogueFixture catalogue;
    for (const char* name : {"a", "b", "c"})
        catalogue.AddCategory(name);
    {
        TSqliteDatabase db(catalogue.Drive.DataDir() + "/velmo.db");
        // Positions become multiples of 10, so a renumbering to 1, 2, 3 would show.
        db.Execute("UPDATE t_scg SET groupindex = groupindex * 10");
    }
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TCategoryTabBar* bar = Tabs(window);
    QList<QPoint> path;
    for (qsizetype i = 0; i < tabs.size(); ++i)
        path.append(bar->tabRect(tabs[i]).center() + offsets[i]);

    QTest::mousePress(bar, Qt::LeftButton, {}, path.first());
    for (qsizetype i = 1; i < path.size(); ++i) {
        // Each leg of the path is taken in ten steps, as a hand-made drag would be.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(bar, path[i - 1] + (path[i] - path[i - 1]) * step / 10);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, path.last());

    QCOMPARE(TabCaptions(window), (QStringList{"a", "b", "c"}));
    // The category pressed at the start stays the chosen one.
    QCOMPARE(window.GetCurrentGroupName(), bar->tabData(tabs.first()).toString());
    QCOMPARE(StoredPositions(catalogue.Drive.DataDir()), (QList<int>{10, 20, 30}));
}

void TestMainWindow::screenReaderReadsTabsAndItems()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory(QString::fromUtf8("常用工具"));
    catalogue.AddCategory("A&B");
    catalogue.AddProgram(QString::fromUtf8("常用工具"), QString::fromUtf8("Apps/記事本"));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Tabs(window));
    QVERIFY(tabs);
    QCOMPARE(tabs->childCount(), 2);
    // Each tab reads to a screen reader as a page tab named by its stored caption, with "A&B" read
    // without the doubled ampersand.
    QCOMPARE(tabs->child(0)->role(), QAccessible::PageTab);
    QCOMPARE(tabs->child(0)->text(QAccessible::Name), QString::fromUtf8("常用工具"));
    QCOMPARE(tabs->child(1)->text(QAccessible::Name), QString("A&B"));
    QVERIFY(tabs->child(0)->state().selected);
    QVERIFY(!tabs->child(1)->state().selected);
    // Rebuilding the tabs clears the choice, so neither tab reads as selected afterwards.
    window.LoadGroups(); // no category chosen: no tab reads as selected
    QVERIFY(!tabs->child(0)->state().selected);
    QVERIFY(!tabs->child(1)->state().selected);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(window));
    QVERIFY(list);
    QCOMPARE(list->childCount(), 1);
    // The list's one item is read by its caption, the program's file name.
    QCOMPARE(list->child(0)->text(QAccessible::Name), QString::fromUtf8("記事本"));
    for (QToolButton* button : Toolbar(window)->findChildren<QToolButton*>()) {
        // Only buttons that carry an action are checked, and each must have a name a screen reader
        // can read.
        if (button->defaultAction())
            QVERIFY(
                !QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
    }
}

// QTEST_MAIN creates the application and runs every test slot. The moc include follows because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
