// Times what the user waits for in the main window, each figure beside its floor measured in
// the same run: a category of 500 and of 10,000 shortcuts shown from the tab click to the
// first painted frame (floor: a plain QListView given the same items with pictures decoded in
// advance), the find box per keystroke (floor: SQLite LIKE over the same names) and the tray
// menu for 50 categories of 50 shortcuts (floor: the same QMenu tree built by plain Qt with
// pictures decoded in advance, and a plain SQLite read of the rows). It prints; it never
// passes or fails. With "list" or "tray" as argument it measures only those figures, as a
// profiler is given them.
#include "BenchSupport.h"
#include "MainWindowProbe.h"
#include "OpenCatalogue.h"
#include "TestCatalogue.h"
#include "uCategoryTabBar.h"
#include "uDataModule.h"
#include "uFrmMain.h"

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>

namespace {

// The names and decoded pictures of a category, as a floor is given them.
struct TDecodedItems {
    QStringList Names;
    QList<QIcon> Pictures;
};

// Read straight from the catalogue's table, so the floor owes nothing to VELMO's own reading.
TDecodedItems DecodedItems(const TTempDrive& drive, const QString& category)
{
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    TSqliteStatement rows(db.Handle(), "SELECT SCTEXT, FICON FROM t_sc WHERE ShortCutGroupName = ?"
                                       " ORDER BY FileName");
    rows.Bind(1, category);
    TDecodedItems items;
    while (rows.Step()) {
        items.Names.append(rows.Text(0));
        items.Pictures.append(QIcon(QPixmap::fromImage(QImage::fromData(rows.Blob(1)))));
    }
    return items;
}

double PlainReadMs(const TTempDrive& drive, const QStringList& categories)
{
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    return MedianMs([&] {
        for (const QString& category : categories) {
            TSqliteStatement rows(db.Handle(), "SELECT * FROM t_sc WHERE ShortCutGroupName = ?");
            rows.Bind(1, category);
            while (rows.Step())
                (void)rows.Blob(4);
        }
    });
}

// A click on the category's tab, as the mouse gives it.
void ClickTab(TfrmMain& window, const QString& category)
{
    TCategoryTabBar* tabs = Tabs(window);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toString() != category)
            continue;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        return;
    }
}

// What is waiting is done and the window painted, as the next frame shows it.
void PaintNow(QWidget& widget)
{
    QApplication::processEvents();
    widget.repaint();
}

double ShowCategoryMs(TfrmMain& window, const QString& category)
{
    return MedianMs(
        [&] {
            ClickTab(window, category);
            PaintNow(window);
        },
        [&] {
            ClickTab(window, "Small");
            PaintNow(window);
        });
}

// The floor: a QListView laid out as the main window's list, given the items and painted.
double PlainListMs(const QListView& shape, const TDecodedItems& items)
{
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setIconSize(shape.iconSize());
    view.setGridSize(shape.gridSize());
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setWordWrap(true);
    view.setUniformItemSizes(true);
    view.resize(shape.size());
    view.show();
    QStandardItemModel model;
    view.setModel(&model);
    return MedianMs(
        [&] {
            for (int i = 0; i < items.Names.size(); ++i)
                model.appendRow(new QStandardItem(items.Pictures[i], items.Names[i]));
            PaintNow(view);
        },
        [&] {
            model.clear();
            PaintNow(view);
        });
}

const QString Typed = "ram 12";

double FindBoxPerKeyMs(TfrmMain& window, bool paint)
{
    return MedianMs(
               [&] {
                   for (const QChar key : Typed) {
                       QTest::keyClick(FindBox(window), key.toLatin1());
                       if (paint)
                           PaintNow(window);
                   }
               },
               [&] {
                   FindBox(window)->clear();
                   PaintNow(window);
               }) /
           static_cast<double>(Typed.size());
}

double SqliteLikePerKeyMs(const TTempDrive& drive)
{
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    return MedianMs([&] {
               for (int length = 1; length <= Typed.size(); ++length) {
                   TSqliteStatement rows(db.Handle(),
                                         "SELECT SCTEXT FROM t_sc WHERE SCTEXT LIKE ?");
                   rows.Bind(1, '%' + Typed.left(length) + '%');
                   while (rows.Step())
                       (void)rows.Text(0);
               }
           }) /
           static_cast<double>(Typed.size());
}

// The floor: the tray menu's tree built by plain Qt from names and pictures held in memory.
double PlainMenuTreeMs(const TTempDrive& drive, const QStringList& categories)
{
    QList<TDecodedItems> decoded;
    for (const QString& category : categories)
        decoded.append(DecodedItems(drive, category));
    return MedianMs([&] {
        QMenu menu;
        for (int c = 0; c < categories.size(); ++c) {
            QMenu* submenu = menu.addMenu(categories[c]);
            for (int i = 0; i < decoded[c].Names.size(); ++i)
                submenu->addAction(decoded[c].Pictures[i], decoded[c].Names[i]);
        }
    });
}

void MainWindowFigures(QTextStream& out)
{
    TTempDrive drive;
    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    Fill(drive, "Small", 1, 1);
    Fill(drive, "Big", 500, 2);
    Fill(drive, "Huge", 10000, 3);

    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    Report(out, "load a category of 500 shortcuts",
           MedianMs([&] { View(window)->LoadShortCuts("Big"); }), "plain SQLite read",
           PlainReadMs(drive, {"Big"}));
    for (const QString& category : {QString("Big"), QString("Huge")}) {
        const TDecodedItems items = DecodedItems(drive, category);
        Report(out, QString("category of %1 shown, tab click to painted").arg(items.Names.size()),
               ShowCategoryMs(window, category), "plain QListView",
               PlainListMs(*List(window), items));
    }
    const double likeMs = SqliteLikePerKeyMs(drive);
    Report(out, "find box over 10,501 shortcuts, per key", FindBoxPerKeyMs(window, false),
           "SQLite LIKE per key", likeMs);
    Report(out, "find box over 10,501 shortcuts, per key, painted", FindBoxPerKeyMs(window, true),
           "SQLite LIKE per key", likeMs);
    TestCatalogue() = nullptr;
}

void TrayFigures(QTextStream& out)
{
    TTempDrive drive;
    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    QStringList categories;
    for (int c = 0; c < 50; ++c) {
        categories.append(QString("Tray%1").arg(c, 2, 10, QChar('0')));
        Fill(drive, categories.last(), 50, c + 1);
    }
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    const double trayMs = MedianMs([&] { TrayMenu(window)->BuildTrayMenu(); });
    Report(out, "tray menu, 50 categories of 50 shortcuts", trayMs, "plain Qt QMenu tree",
           PlainMenuTreeMs(drive, categories));
    Report(out, "tray menu, 50 categories of 50 shortcuts", trayMs, "plain SQLite read",
           PlainReadMs(drive, categories));
    TestCatalogue() = nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString only = QApplication::arguments().value(1);
    if (only != "tray")
        MainWindowFigures(out);
    if (only != "list")
        TrayFigures(out);
    return 0;
}
