// Times what the user waits for in the main window, each figure beside its floor measured in
// the same run: a category of 500 and of 10,000 shortcuts shown from the tab click to the
// first painted frame (floor: a plain QListView given the same items with pictures decoded in
// advance), the find box per keystroke (floor: SQLite LIKE over the same names) and the tray
// menu for 50 categories of 50 shortcuts (floor: the same QMenu tree built by plain Qt with
// pictures decoded in advance, and a plain SQLite read of the rows); and the find box per
// keystroke over 10,000 Chinese names found by their pinyin (floors: the same names written in
// Latin letters, found without pinyin, and SQLite LIKE over those); and a category switch among
// 100,000 shortcuts in 500 categories (floor: a plain QListView of one category's items) with
// the memory it keeps. It prints; it never passes or fails. With "list", "pinyin", "tray" or
// "scale" as argument it measures only those figures, as a profiler is given them.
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

double FindBoxPerKeyMs(TfrmMain& window, bool paint, const QString& typed = Typed)
{
    return MedianMs(
               [&] {
                   for (const QChar key : typed) {
                       QTest::keyClick(FindBox(window), key.toLatin1());
                       if (paint)
                           PaintNow(window);
                   }
               },
               [&] {
                   FindBox(window)->clear();
                   PaintNow(window);
               }) /
           static_cast<double>(typed.size());
}

// The first key of a finding after the catalogue changed (a start recorded, say): the rows are
// read again and their keys made again.
double FirstKeyAfterChangeMs(TfrmMain& window, Tdm& catalogue, const QString& typed)
{
    return MedianMs([&] { QTest::keyClick(FindBox(window), typed.front().toLatin1()); },
                    [&] {
                        FindBox(window)->clear();
                        catalogue.ForgetAllStarts(); // a change
                        QCoreApplication::processEvents();
                    });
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
    TestCatalogue() = nullptr;
}

// 100,000 shortcuts in 500 categories of 200: a switch to another category, against a plain
// QListView given one category's items; and the peak resident memory once every category was
// shown, beside the peak when the first one was.
void ScaleFigures(QTextStream& out)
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
    if (only.isEmpty() || only == "list")
        MainWindowFigures(out);
    if (only.isEmpty() || only == "pinyin")
        PinyinFigures(out);
    if (only.isEmpty() || only == "tray")
        TrayFigures(out);
    if (only.isEmpty() || only == "scale")
        ScaleFigures(out);
    return 0;
}
