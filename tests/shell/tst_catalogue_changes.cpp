// The list and the tray menu reuse pictures and captions across loads; a change to the
// catalogue or to the drive's files still shows at the next load, as a window opened afresh
// shows it.
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "PngBytes.h"
#include "TestCatalogue.h"
#include "uFrmMain.h"

#include <QtTest>

namespace {

// What a view shows of the first program of the category "Tools": its caption and picture.
struct TShown {
    QString Caption;
    QImage Picture;
    bool operator==(const TShown&) const = default;
};

QImage Drawn(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

TShown InList(TfrmMain& window)
{
    ClickTab(window, 0);
    const QModelIndex item = List(window)->model()->index(0, 0);
    return {item.data().toString(), Drawn(item.data(Qt::DecorationRole).value<QIcon>())};
}

TShown InTray(TfrmMain& window)
{
    emit TrayMenu(window)->aboutToShow();
    for (const QAction* action : TrayMenu(window)->actions()) {
        if (action->text() == "Tools" && action->menu()) {
            const QAction* item = Opened(action->menu())->actions().constFirst();
            return {item->text(), Drawn(item->icon())};
        }
    }
    return {};
}

QByteArray RedPng()
{
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    return PngBytes(red);
}

template <typename Value>
void Store(const TCatalogueFixture& catalogue, const char* sql, const Value& value)
{
    TSqliteDatabase db(catalogue.Drive.DataDir() + "/velmo.db");
    TSqliteStatement(db.Handle(), sql).Bind(1, value).Run();
}

} // namespace

class TestCatalogueChanges : public QObject {
    Q_OBJECT

private slots:
    void changeShowsAtTheNextLoad_data();
    void changeShowsAtTheNextLoad();
    void changeThroughTheCatalogueIsFollowed_data();
    void changeThroughTheCatalogueIsFollowed();
};

void TestCatalogueChanges::changeShowsAtTheNextLoad_data()
{
    QTest::addColumn<bool>("tray"); // the tray menu, or the list
    QTest::addColumn<QString>("change");
    for (const bool tray : {false, true}) {
        const char* view = tray ? "tray" : "list";
        for (const char* change : {"picture", "name", "file removed", "file made"})
            QTest::addRow("%s, %s", view, change) << tray << QString(change);
    }
}

void TestCatalogueChanges::changeShowsAtTheNextLoad()
{
    QFETCH(bool, tray);
    QFETCH(QString, change);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    const QString path = catalogue.AddProgram("Tools", "Apps/edit.exe", {}, change != "file made");
    const auto shown = [tray](TfrmMain& window) { return tray ? InTray(window) : InList(window); };
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    const TShown before = shown(window);

    if (change == "picture")
        Store(catalogue, "UPDATE t_sc SET FICON = ?1", RedPng());
    else if (change == "name")
        Store(catalogue, "UPDATE t_sc SET SCTEXT = ?1", QString("renamed"));
    else if (change == "file removed")
        QVERIFY(QFile::remove(path));
    else
        catalogue.Drive.WriteFile("Apps/edit.exe");

    const TShown after = shown(window);
    QVERIFY(!(after == before));
    TfrmMain fresh{*TestCatalogue(), TestEnvironment()};
    fresh.show();
    QVERIFY(after == shown(fresh));
}

namespace {

// The captions the tray menu holds now, without being opened, and those of its submenus as a
// tray asks for them when it opens one: a category with programs shows as
// "category: program, program".
QStringList TrayItemsNow(TfrmMain& window)
{
    QStringList items;
    for (const QAction* action : TrayMenu(window)->actions()) {
        if (action->isSeparator() || action->objectName() == "N2" || action->text().isEmpty())
            continue;
        QStringList programs;
        if (action->menu()) {
            for (const QAction* program : Opened(action->menu())->actions())
                programs.append(program->text());
        }
        items.append(programs.isEmpty() ? action->text()
                                        : action->text() + ": " + programs.join(", "));
    }
    return items;
}

} // namespace

// A change made through the catalogue, by a dialog, the batch import or the path repair, shows
// in the tray menu and in the find box's results without anyone asking them to reload.
void TestCatalogueChanges::changeThroughTheCatalogueIsFollowed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("tray");
    QTest::addColumn<QStringList>("found"); // what the find box, showing "e", lists
    QTest::newRow("a category added (the category dialog)")
        << "category" << QStringList{"Tools: edit.exe", "Games", "設定"} << QStringList{"edit.exe"};
    QTest::newRow("a shortcut added (the editor, the batch import)")
        << "shortcut" << QStringList{"Tools: edit.exe, viewer", "設定"}
        << QStringList{"edit.exe", "viewer"};
    QTest::newRow("a path repaired")
        << "path" << QStringList{"Tools: edit.exe", "設定"} << QStringList{"edit.exe"};
    QTest::newRow("shortcuts removed")
        << "removed" << QStringList{"Tools", "設定"} << QStringList{};
}

void TestCatalogueChanges::changeThroughTheCatalogueIsFollowed()
{
    QFETCH(QString, change);
    QFETCH(QStringList, tray);
    QFETCH(QStringList, found);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    const QString path = catalogue.AddProgram("Tools", "Apps/edit.exe");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    FindBox(window)->setText("e");
    TrayMenu(window)->BuildTrayMenu();

    if (change == "category") {
        TestCatalogue()->AddShortCutGroup({"Games", 0});
    } else if (change == "shortcut") {
        TQShortCut viewer;
        viewer.GroupName = "Tools";
        viewer.SCText = "viewer";
        viewer.FileName = catalogue.Drive.Root() + "/Apps/viewer";
        TestCatalogue()->AddShortCut(viewer);
    } else if (change == "path") {
        TestCatalogue()->SetShortCutFileNames(
            {{TestCatalogue()->GetAllShortCuts().constFirst(), path + ".moved"}});
        QCOMPARE(TestCatalogue()->GetAllShortCuts().constFirst().FileName, path + ".moved");
    } else {
        TestCatalogue()->DeleteShortCuts(TestCatalogue()->GetAllShortCuts());
    }

    QCOMPARE(TrayItemsNow(window).mid(1), tray); // after the main window's own item
    QTRY_COMPARE(ItemCaptions(window), found);
}

QTEST_MAIN(TestCatalogueChanges)
#include "tst_catalogue_changes.moc"
