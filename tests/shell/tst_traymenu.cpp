#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "TestCatalogue.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "udMenuItem.h"

#include <QtTest>

namespace {

QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions.append(action->isSeparator() ? QString("-") : action->text());
    return captions;
}

QAction* Item(const QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

QImage PictureOf(const QAction* action)
{
    return action->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Image(const QPixmap& pixmap)
{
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
    void programPictures_data();
    void programPictures();
    void programStartsFromTheDriveOfTheMoment();
    void mostUsedAtTheTop();
};

void TestTrayMenu::openingTwiceGivesTheSameItems()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/edit");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    const QStringList first = Captions(TrayMenu(window));
    emit TrayMenu(window)->aboutToShow();

    QCOMPARE(Captions(TrayMenu(window)), first);
    QCOMPARE(first, (QStringList{"velmo portable drive:STICK", "-", "Tools", "-",
                                 QString::fromUtf8("設定"), QString::fromUtf8("離開")}));
    QCOMPARE(TrayMenu(window)->actions()[0]->toolTip(), QString::fromUtf8("启动VELMO主界面"));
}

void TestTrayMenu::emptyCatalogueShowsOneSeparator()
{
    TCatalogueFixture catalogue;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TrayMenu(window)->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(TrayMenu(window)));

    int shownSeparators = 0;
    for (QAction* action : TrayMenu(window)->actions()) {
        if (action->isSeparator() && !TrayMenu(window)->actionGeometry(action).isEmpty())
            ++shownSeparators;
    }
    QCOMPARE(shownSeparators, 1);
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

    QCOMPARE(Item(TrayMenu(window), "Empty")->menu(), nullptr);
    QMenu* full = Item(TrayMenu(window), "Full")->menu();
    QVERIFY(full);
    QCOMPARE(Captions(full), QStringList{"edit"});
}

void TestTrayMenu::followsTheCatalogueAtEveryOpening()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("a");
    catalogue.AddCategory("b");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();

    catalogue.AddCategory("c");
    TestCatalogue()->SetShortCutGroupIndex("a", 9);
    emit TrayMenu(window)->aboutToShow();
    QCOMPARE(Captions(TrayMenu(window)).mid(2, 3), (QStringList{"b", "c", "a"}));
}

void TestTrayMenu::programPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("withIcon"); // an icon file with the program's name beside it
    QTest::addColumn<QString>("picture");

    const QByteArray script = "#!/bin/sh\n";
    const QByteArray text = "plain text\n";
    QTest::newRow(".exe without an icon") << "a.exe" << true << text << false << "program";
    QTest::newRow(".EXE without an icon") << "a.EXE" << true << text << false << "program";
    QTest::newRow(".bat") << "a.bat" << true << text << false << "bat";
    QTest::newRow(".COM") << "a.COM" << true << text << false << "com";
    QTest::newRow(".txt") << "a.txt" << true << text << false << "other";
    QTest::newRow("document with a picture beside it")
        << "a.txt" << true << text << true << "other";
    QTest::newRow("script with its icon") << "run.sh" << true << script << true << "own";
    QTest::newRow("script without an icon") << "run" << true << script << false << "program";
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
    const QAction* item = Item(TrayMenu(window), "Tools")->menu()->actions().constFirst();

    const QMap<QString, QImage> expected{{"bat", Image(TestCatalogue()->BatBitmap)},
                                         {"com", Image(TestCatalogue()->ComBitmap)},
                                         {"other", Image(TestCatalogue()->OtherBitmap)},
                                         {"missing", Image(TestCatalogue()->MissingBitmap)},
                                         {"program", Image(TestCatalogue()->ComBitmap)},
                                         {"own", icon}};
    QCOMPARE(PictureOf(item), expected[picture]);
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
    QCOMPARE(TrayMenu(window)->actions()[0]->text(), QString("velmo portable drive:G"));

    qputenv("removedrive", QFile::encodeName(root + "/H"));
    Item(TrayMenu(window), "Tools")->menu()->actions().constFirst()->trigger();
    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), 1);
    QVERIFY(catalogue.Drive.Launcher->Launches[0].Arguments.contains(root + "/H/Apps/edit"));
}

void TestTrayMenu::mostUsedAtTheTop()
{
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths.append(
            catalogue.AddProgram("Tools", QString("Apps/p%1.sh").arg(i, 2, 10, QChar('0'))));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();
    const QString mostUsed = QString::fromUtf8("最近使用");
    QVERIFY(!Item(TrayMenu(window), mostUsed)); // nothing started yet

    // A start from the tray is recorded, and the program is offered at the top.
    Item(TrayMenu(window), "Tools")->menu()->actions().at(5)->trigger();
    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), 1);
    QCOMPARE(Captions(TrayMenu(window)).mid(0, 4),
             (QStringList{"velmo portable drive:STICK", "-", mostUsed, "Tools"}));
    QCOMPARE(Captions(Item(TrayMenu(window), mostUsed)->menu()), QStringList{"p05.sh"});

    // Ten at most, the most used first.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 12; ++i) {
        for (int start = 0; start < 2 * i; ++start)
            TestCatalogue()->RecordStart(paths[i], now);
    }
    emit TrayMenu(window)->aboutToShow();
    QCOMPARE(Captions(Item(TrayMenu(window), mostUsed)->menu()),
             (QStringList{"p11.sh", "p10.sh", "p09.sh", "p08.sh", "p07.sh", "p06.sh", "p05.sh",
                          "p04.sh", "p03.sh", "p02.sh"}));
}

QTEST_MAIN(TestTrayMenu)
#include "tst_traymenu.moc"
