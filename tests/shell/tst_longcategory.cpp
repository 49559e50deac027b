// A long category as the user meets it: the list reads its rows as they are needed, and yet the
// keys, the commands, the pictures and the status bar see every row of the category.
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "PngBytes.h"
#include "uCataloguePictures.h"
#include "uFrmMain.h"
#include "uShortCutListModel.h"

#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

constexpr int MissingEvery = 7; // every seventh program is missing

QString Caption(int row)
{
    return QString("Program %1").arg(row, 5, 10, QChar('0'));
}

bool IsMissing(int row)
{
    return row % MissingEvery == MissingEvery - 1;
}

// The picture stored with the program of the row: a colour of its own.
QImage PictureOf(int row)
{
    return SolidSquare(32, QColor::fromHsv(row * 37 % 360, 200, 220));
}

// A category of count shortcuts in caption order, written in one transaction; each program is
// on the drive but for the missing ones. Gives the count.
int FillCategory(TCatalogueFixture& catalogue, const QString& category, int count)
{
    catalogue.AddCategory(category);
    TSqliteDatabase db(catalogue.Drive.DataDir() + "/velmo.db");
    db.Execute("BEGIN");
    for (int row = 0; row < count; ++row) {
        const QString relativePath = QString("%1/p%2.exe").arg(category, Caption(row));
        if (!IsMissing(row))
            catalogue.Drive.WriteFile(relativePath, "MZ");
        TSqliteStatement insert(db.Handle(), "INSERT INTO t_sc VALUES (?, ?, ?, '', ?)");
        insert.Bind(1, category)
            .Bind(2, Caption(row))
            .Bind(3, catalogue.Drive.Root() + '/' + relativePath)
            .Bind(4, PngBytes(PictureOf(row)))
            .Run();
    }
    db.Execute("COMMIT");
    return count;
}

qint64 StoredCount(const TCatalogueFixture& catalogue, const QString& category)
{
    TSqliteDatabase db(catalogue.Drive.DataDir() + "/velmo.db");
    TSqliteStatement count(db.Handle(), "SELECT COUNT(*) FROM t_sc WHERE ShortCutGroupName = ?");
    count.Bind(1, category);
    count.Step();
    return count.Integer(0);
}

// The user drags the scroll bar to its end until the list grows no longer.
void ScrollToTheEnd(QListView* list)
{
    int rows = -1;
    while (rows != list->model()->rowCount()) {
        rows = list->model()->rowCount();
        QCoreApplication::processEvents(); // the list laid out
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
}

// A category of count shortcuts shown in the main window.
struct TLongCategory {
    explicit TLongCategory(int count)
        : Count(FillCategory(Catalogue, "Long", count))
    {
        Window.resize(640, 480);
        Window.show();
        ClickTab(Window, 0);
    }

    TCatalogueFixture Catalogue;
    int Count; // stored before the window reads the catalogue
    TfrmMain Window{*TestCatalogue(), TestEnvironment()};
};

} // namespace

class TestLongCategory : public QObject {
    Q_OBJECT

private slots:
    void scrollingToTheEndShowsTheLastRow_data();
    void scrollingToTheEndShowsTheLastRow();
    void keysReachRowsNotReadYet_data();
    void keysReachRowsNotReadYet();
    void findingCountsEveryRow();
    void manyCategoriesScrollInTheWindow();
};

void TestLongCategory::scrollingToTheEndShowsTheLastRow_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("one window") << TShortCutListModel::WindowRows;
    QTest::newRow("one more than a window") << TShortCutListModel::WindowRows + 1;
    QTest::newRow("ten thousand, the last one missing") << 10000 - 3;
    QTest::newRow("ten thousand") << 10000;
}

void TestLongCategory::scrollingToTheEndShowsTheLastRow()
{
    QFETCH(int, count);
    TLongCategory shown(count);
    QListView* list = List(shown.Window);
    if (count > TShortCutListModel::WindowRows)
        QVERIFY(list->model()->rowCount() < count); // read as needed

    ScrollToTheEnd(list);

    QCOMPARE(list->model()->rowCount(), count);
    const QModelIndex last = list->model()->index(count - 1, 0);
    QCOMPARE(last.data().toString(), Caption(count - 1));
    QVERIFY(list->viewport()->rect().intersects(list->visualRect(last)));
    const QIcon picture = last.data(Qt::DecorationRole).value<QIcon>();
    if (IsMissing(count - 1)) {
        QCOMPARE(picture.cacheKey(), CataloguePictures().FileKindPictures.Icon(0).cacheKey());
        QCOMPARE(last.data(Qt::AccessibleDescriptionRole).toString(), QString("程式遺失"));
    } else {
        QCOMPARE(picture.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                 PictureOf(count - 1).convertToFormat(QImage::Format_ARGB32));
        QVERIFY(last.data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    }
}

void TestLongCategory::keysReachRowsNotReadYet_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("selected"); // rows selected by the key
    QTest::addColumn<QString>("current");
    const int count = 1000;
    QTest::newRow("select all") << QKeySequence(QKeySequence::SelectAll) << count << Caption(0);
    QTest::newRow("end") << QKeySequence(Qt::Key_End) << 1 << Caption(count - 1);
    QTest::newRow("shift+end") << QKeySequence(Qt::SHIFT | Qt::Key_End) << count
                               << Caption(count - 1);
}

// A command after the key acts on every row it reached: the delete takes them from the
// catalogue.
void TestLongCategory::keysReachRowsNotReadYet()
{
    QFETCH(QKeySequence, key);
    QFETCH(int, selected);
    QFETCH(QString, current);
    const int count = 1000;
    TLongCategory shown(count);
    QListView* list = List(shown.Window);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));

    QTest::keySequence(list, key);

    QCOMPARE(list->selectionModel()->selectedIndexes().size(), selected);
    QCOMPARE(list->currentIndex().data().toString(), current);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(StoredCount(shown.Catalogue, "Long"), count - selected);
    QCOMPARE(View(shown.Window)->SelectedShortCuts().size(), 0);
}

// The find box counts what matches among every row stored, not among those the list has read.
void TestLongCategory::findingCountsEveryRow()
{
    TLongCategory shown(10000);
    QTest::keyClicks(FindBox(shown.Window), "Program 0");
    QCOMPARE(StatusPane(shown.Window)->text(), QString("找到10000個程式"));
    QTest::keyClicks(FindBox(shown.Window), "999");
    QCOMPARE(StatusPane(shown.Window)->text(), QString("找到10個程式")); // 09990 to 09999
}

// The tabs of more categories than fit scroll; the window stays within the screen.
void TestLongCategory::manyCategoriesScrollInTheWindow()
{
    TCatalogueFixture catalogue;
    for (int c = 0; c < 300; ++c)
        catalogue.AddCategory(QString("Category %1").arg(c));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    QVERIFY(window.frameGeometry().height() <= window.screen()->availableGeometry().height());
    QCOMPARE(Tabs(window)->count(), 300);
    QVERIFY(Tabs(window)->height() < Tabs(window)->sizeHint().height());
}

QTEST_MAIN(TestLongCategory)
#include "tst_longcategory.moc"
