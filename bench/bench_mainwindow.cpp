// Times what the user waits for in the main window, each figure beside its floor measured in
// the same run: a category of 500 and of 10,000 shortcuts shown from the tab click to the
// painted frame of the tabs and the list (floor: a plain QListView given the same items with
// pictures decoded in advance), the find box per keystroke, alone and with the box, the list and
// the status bar painted (floor: SQLite LIKE over the same names); the tray menu for 50 categories
// of 50 shortcuts, opened and with every submenu filled (floor: the same QMenu tree built by plain
// Qt with pictures decoded in advance), and for 100,000 shortcuts in 500 categories, opened and
// with a submenu shown, with the resident memory after it (floors: a plain SQLite read of the
// names, and the memory before the opening); the find box per keystroke over 10,000 Chinese names
// found by their pinyin (floors: the same names written in Latin letters, found without pinyin, and
// SQLite LIKE over those); and a category switch among 100,000 shortcuts in 500 categories (floor:
// a plain QListView of one category's items) with the memory it keeps. It prints; it never passes
// or fails. With "list", "pinyin", "tray", "tray100k" or "scale" as argument it measures only those
// figures, as a profiler is given them. With "find-scale" or "find-scale-detailed" it measures the
// find box over 100,000 shortcuts, per key, the first key after a change and after a start, and the
// memory the process then holds.
#include "BenchSupport.h"
#include "MainWindowProbe.h"
#include "MeasuredChild.h"
#include "OpenCatalogue.h"
#include "TestCatalogue.h"
#include "uCategoryTabBar.h"
#include "uDataModule.h"
#include "uFrmMain.h"
#include "uPinyin.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>

#include <optional>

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

// What a tab click changes, painted as the next frame shows it: the tabs and the list. The rest
// of the window stays as it was, and the floor's frame holds nothing else.
void PaintClickedParts(TfrmMain& window)
{
    QApplication::processEvents();
    Tabs(window)->repaint();
    List(window)->repaint();
}

double ShowCategoryMs(TfrmMain& window, const QString& category)
{
    return MedianMs(
        [&] {
            ClickTab(window, category);
            PaintClickedParts(window);
        },
        [&] {
            ClickTab(window, "Small");
            PaintClickedParts(window);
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

// What a key in the find box changes, painted as the next frame shows it: the box, the list and
// the status bar with its count.
void PaintTypedParts(TfrmMain& window)
{
    QApplication::processEvents();
    FindBox(window)->repaint();
    List(window)->repaint();
    StatusPane(window)->repaint();
}

double FindBoxPerKeyMs(TfrmMain& window, bool paint, const QString& typed = Typed)
{
    return MedianMs(
               [&] {
                   for (const QChar key : typed) {
                       QTest::keyClick(FindBox(window), key.toLatin1());
                       if (paint)
                           PaintTypedParts(window);
                   }
               },
               [&] {
                   FindBox(window)->clear();
                   PaintNow(window);
               }) /
           static_cast<double>(typed.size());
}

// The first key of a finding after the catalogue changed, as the change made it.
double FirstKeyAfterMs(TfrmMain& window, const QString& typed, const std::function<void()>& change)
{
    return MedianMs([&] { QTest::keyClick(FindBox(window), typed.front().toLatin1()); },
                    [&] {
                        FindBox(window)->clear();
                        change();
                        QCoreApplication::processEvents();
                    });
}

// After a change to a shortcut (its row written again): the rows are read again and their keys
// made again.
double FirstKeyAfterChangeMs(TfrmMain& window, Tdm& catalogue, const QString& typed)
{
    const TQShortCut shortCut = catalogue.GetAllShortCuts().front();
    return FirstKeyAfterMs(window, typed, [&] { catalogue.UpdateShortCut(shortCut, shortCut); });
}

// After a program was started: the kept rows are only ranked again.
double FirstKeyAfterStartMs(TfrmMain& window, Tdm& catalogue, const QString& typed)
{
    const QString started = catalogue.GetAllShortCuts().back().FileName;
    return FirstKeyAfterMs(
        window, typed, [&] { catalogue.RecordStart(started, QDateTime::currentSecsSinceEpoch()); });
}

double SqliteLikePerKeyMs(const TTempDrive& drive, const QString& typed = Typed)
{
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    return MedianMs([&] {
               for (int length = 1; length <= typed.size(); ++length) {
                   TSqliteStatement rows(db.Handle(),
                                         "SELECT SCTEXT FROM t_sc WHERE SCTEXT LIKE ?");
                   rows.Bind(1, '%' + typed.left(length) + '%');
                   while (rows.Step())
                       (void)rows.Text(0);
               }
           }) /
           static_cast<double>(typed.size());
}

// Names of programs as a Chinese stick holds them: two to four characters each, drawn from the
// words of program names.
QStringList ChineseNames(int count)
{
    const QList<uint> characters =
        QString::fromUtf8(
            "微信腾讯音乐视频浏览器文件管理工具下载游戏办公文档表格图片编辑播放录屏截图"
            "翻译词典输入法安全卫士杀毒压缩解压网盘同步邮件日历笔记阅读地图天气股票银"
            "行购物外卖打车地铁火车飞机酒店旅游新闻直播相机美颜剪辑设计绘画建模编程终"
            "端数据库服务器")
            .toUcs4();
    QStringList names;
    quint32 state = 12345;
    const auto next = [&state](int bound) {
        state = state * 1103515245U + 12345U;
        return static_cast<int>((state >> 8) % static_cast<quint32>(bound));
    };
    for (int i = 0; i < count; ++i) {
        QList<uint> name;
        for (int length = 2 + next(3); length > 0; --length)
            name.append(characters.at(next(static_cast<int>(characters.size()))));
        names.append(
            QString::fromUcs4(reinterpret_cast<const char32_t*>(name.constData()), name.size()));
    }
    return names;
}

// The same names in Latin letters, as their pinyin: finding them takes no pinyin.
QStringList LatinNames(const QStringList& chinese)
{
    TPinyinMaker pinyin;
    QStringList names;
    for (const QString& name : chinese)
        names.append(pinyin.Of(name).Whole);
    return names;
}

double FindBoxPerKeyMs(const QStringList& names, const QString& typed, double* likeMs = nullptr,
                       double* firstKeyMs = nullptr)
{
    TTempDrive drive;
    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    Fill(drive, "Names", names, 1);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    const double perKeyMs = FindBoxPerKeyMs(window, false, typed);
    if (likeMs)
        *likeMs = SqliteLikePerKeyMs(drive, typed);
    if (firstKeyMs)
        *firstKeyMs = FirstKeyAfterChangeMs(window, data, typed);
    TestCatalogue() = nullptr;
    return perKeyMs;
}

void PinyinFigures(QTextStream& out)
{
    const QString typed = "weix";
    const QStringList chinese = ChineseNames(10000);
    double likeMs = 0;
    const double latinMs = FindBoxPerKeyMs(LatinNames(chinese), typed, &likeMs);
    double firstKeyMs = 0;
    const double pinyinMs = FindBoxPerKeyMs(chinese, typed, nullptr, &firstKeyMs);
    Report(out, "find box, 10,000 Chinese names by pinyin, per key", pinyinMs,
           "same names in Latin, per key", latinMs);
    Report(out, "find box, 10,000 Chinese names by pinyin, per key", pinyinMs,
           "SQLite LIKE per key", likeMs);
    Report(out, "the same, first key after a change", firstKeyMs, "SQLite LIKE per key", likeMs);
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
    QList<double> shownMs;
    for (const QString& category : {QString("Big"), QString("Huge")}) {
        const TDecodedItems items = DecodedItems(drive, category);
        shownMs.append(ShowCategoryMs(window, category));
        Report(out, QString("category of %1 shown, tab click to painted").arg(items.Names.size()),
               shownMs.last(), "plain QListView", PlainListMs(*List(window), items));
    }
    Report(out, "category of 10000 shown, tab click to painted", shownMs.last(),
           "category of 500 shown", shownMs.first());
    const double likeMs = SqliteLikePerKeyMs(drive);
    Report(out, "find box over 10,501 shortcuts, per key", FindBoxPerKeyMs(window, false),
           "SQLite LIKE per key", likeMs);
    Report(out, "find box over 10,501 shortcuts, per key, painted", FindBoxPerKeyMs(window, true),
           "SQLite LIKE per key", likeMs);
    Report(out, "find box over 10,501 shortcuts, first key after a change",
           FirstKeyAfterChangeMs(window, data, Typed), "SQLite LIKE per key", likeMs);
    Report(out, "find box over 10,501 shortcuts, first key after a start",
           FirstKeyAfterStartMs(window, data, Typed), "SQLite LIKE per key", likeMs);
    TestCatalogue() = nullptr;
}

double MegaBytes(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Pixels of its own in each picture of "find-scale-detailed", as a real program's picture.
constexpr int DetailedSpeckles = 1024;

// 100,000 shortcuts in 500 categories; the memory figure is the whole process's after the
// finding, so these figures run alone ("find-scale", or "find-scale-detailed" for detailed
// pictures).
void FindScaleFigures(QTextStream& out, int speckles)
{
    TTempDrive drive;
    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    for (int c = 0; c < 500; ++c)
        Fill(drive, QString("Scale%1").arg(c, 3, 10, QChar('0')), 200, c + 1, speckles);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    const double likeMs = SqliteLikePerKeyMs(drive);
    const qint64 before = OwnResidentMemory();
    const QString pictures = speckles > 0 ? "detailed pictures" : "pictures";
    Report(out, QString("find box, 100,000 shortcuts with %1, per key, painted").arg(pictures),
           FindBoxPerKeyMs(window, true), "SQLite LIKE per key", likeMs);
    QTest::keyClicks(FindBox(window), Typed);
    PaintNow(window);
    out << QString("resident before finding %1 MB, after %2 MB (goal at most 200 MB)\n")
               .arg(MegaBytes(before), 0, 'f', 0)
               .arg(MegaBytes(OwnResidentMemory()), 0, 'f', 0);
    Report(out, "the same, first key after a change", FirstKeyAfterChangeMs(window, data, Typed),
           "SQLite LIKE per key", likeMs);
    Report(out, "the same, first key after a start", FirstKeyAfterStartMs(window, data, Typed),
           "SQLite LIKE per key", likeMs);
    TestCatalogue() = nullptr;
}

// Every submenu the tray menu shows now.
QList<QMenu*> Submenus(const TTrayMenu& tray)
{
    QList<QMenu*> submenus;
    for (const QAction* item : tray.actions()) {
        if (item->menu())
            submenus.append(item->menu());
    }
    return submenus;
}

// The tray menu as the user opens it: its items, then the submenu at `shown`, if any, painted.
void OpenTray(TTrayMenu& tray, std::optional<int> shown = std::nullopt)
{
    emit tray.aboutToShow();
    if (!shown)
        return;
    QMenu* submenu = Submenus(tray).at(*shown);
    emit submenu->aboutToShow();
    submenu->grab(); // paints it, the pictures of its items made
}

// What closing the menu lets go is let go.
void CloseTray(TTrayMenu& tray)
{
    emit tray.aboutToHide();
    QCoreApplication::processEvents();
}

// 100,000 shortcuts in 500 categories of 200: a switch to another category, against a plain
// QListView given one category's items; and the peak resident memory once every category was
// shown, beside the peak when the first one was.
void CategoryScaleFigures(QTextStream& out)
{
    constexpr int CategoryCount = 500;
    TTempDrive drive;
    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    QStringList categories;
    for (int c = 0; c < CategoryCount; ++c) {
        categories.append(QString("Scale%1").arg(c, 3, 10, QChar('0')));
        Fill(drive, categories.last(), 200, c + 1);
    }
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    int next = 0;
    const auto showNext = [&] {
        ClickTab(window, categories.at(next++ % CategoryCount));
        PaintNow(window);
    };
    showNext();
    const double firstShownMb = static_cast<double>(OwnPeakMemory()) / 1e6;
    Report(out, "100,000 shortcuts, category switch, painted", MedianMs(showNext),
           "plain QListView of 200", PlainListMs(*List(window), DecodedItems(drive, "Scale000")));
    while (next < CategoryCount)
        showNext();
    out << QString(
               "100,000 shortcuts, peak resident: first category shown %1 MB, every one %2 MB\n")
               .arg(firstShownMb, 0, 'f', 1)
               .arg(static_cast<double>(OwnPeakMemory()) / 1e6, 0, 'f', 1);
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
    TTrayMenu& tray = *TrayMenu(window);
    const double plainMs = PlainMenuTreeMs(drive, categories);
    const double openedMs = MedianMs([&] { OpenTray(tray); }, [&] { CloseTray(tray); });
    Report(out, "tray menu, 50 x 50, opened", openedMs, "plain Qt QMenu tree", plainMs);
    const double filledMs = MedianMs(
        [&] {
            emit tray.aboutToShow();
            for (QMenu* submenu : Submenus(tray))
                emit submenu->aboutToShow();
        },
        [&] { CloseTray(tray); });
    Report(out, "tray menu, 50 x 50, every submenu filled", filledMs, "plain Qt QMenu tree",
           plainMs);
    Report(out, "tray menu, 50 x 50, every submenu filled", filledMs, "plain SQLite read",
           PlainReadMs(drive, categories));
    TestCatalogue() = nullptr;
}

double PlainNamesReadMs(const TTempDrive& drive)
{
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    return MedianMs([&] {
        TSqliteStatement rows(db.Handle(), "SELECT ShortCutGroupName, SCTEXT FROM t_sc");
        while (rows.Step())
            (void)rows.Text(1);
    });
}

// 100,000 shortcuts in 500 categories, each program's picture of about a kilobyte, and the
// submenu of the 251st shown.
constexpr int ShownSubmenu = 250;

void LargeTrayFigures(QTextStream& out)
{
    TTempDrive drive;
    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    for (int c = 0; c < 500; ++c)
        Fill(drive, QString("Large%1").arg(c, 3, 10, QChar('0')), 200, c + 1, 90);
    const qint64 catalogueBytes = QFileInfo(drive.DataDir() + "/velmo.db").size();
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QCoreApplication::processEvents();
    TTrayMenu& tray = *TrayMenu(window);
    const qint64 before = OwnResidentMemory();

    QElapsedTimer first;
    first.start();
    OpenTray(tray);
    const double firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
    OpenTray(tray, ShownSubmenu);
    const qint64 opened = OwnResidentMemory();
    CloseTray(tray);
    const double readMs = PlainNamesReadMs(drive);
    out << QString("catalogue of 100,000 shortcuts in 500 categories: %1 MB\n")
               .arg(MegaBytes(catalogueBytes), 0, 'f', 1);
    out.flush();
    Report(out, "tray menu, 100,000 in 500, first opening", firstMs, "plain SQLite read of names",
           readMs);
    Report(out, "tray menu, 100,000 in 500, opened",
           MedianMs([&] { OpenTray(tray); }, [&] { CloseTray(tray); }),
           "plain SQLite read of names", readMs);
    Report(out, "tray menu, 100,000 in 500, opened, 200 shown",
           MedianMs([&] { OpenTray(tray, ShownSubmenu); }, [&] { CloseTray(tray); }),
           "plain SQLite read of names", readMs);
    out << QString("resident memory: %1 MB after the window, %2 MB after the tray opened and a "
                   "submenu of 200 shown (ratio %3), %4 MB after it closed\n")
               .arg(MegaBytes(before), 0, 'f', 1)
               .arg(MegaBytes(opened), 0, 'f', 1)
               .arg(static_cast<double>(opened) / static_cast<double>(before), 0, 'f', 2)
               .arg(MegaBytes(OwnResidentMemory()), 0, 'f', 1);
    out.flush();
    TestCatalogue() = nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString only = QApplication::arguments().value(1);
    if (only.isEmpty() || only == "list")
        MainWindowFigures(out);
    if (only.isEmpty() || only == "pinyin")
        PinyinFigures(out);
    if (only.isEmpty() || only == "tray")
        TrayFigures(out);
    if (only.isEmpty() || only == "tray100k")
        LargeTrayFigures(out);
    if (only.isEmpty() || only == "scale")
        CategoryScaleFigures(out);
    if (only == "find-scale")
        FindScaleFigures(out, 0);
    if (only == "find-scale-detailed")
        FindScaleFigures(out, DetailedSpeckles);
    return 0;
}
