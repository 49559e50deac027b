// The list and the tray menu reuse pictures and captions across loads; a change to the
// catalogue or to the drive's files still shows at the next load, as a window opened afresh
// shows it.
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "PngBytes.h"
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
            const QAction* item = action->menu()->actions().constFirst();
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
    TfrmMain window{*dm};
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
    TfrmMain fresh{*dm};
    fresh.show();
    QVERIFY(after == shown(fresh));
}

QTEST_MAIN(TestCatalogueChanges)
#include "tst_catalogue_changes.moc"
