/*
 * Checks that the main window and its dialogs fit whole inside a screen's available area. FitFrame
 * and StartFrame are tested on rectangles alone, and TMachineSettings on the geometry it stores
 * per machine. For real screens, the test restarts its own executable with the OnThisScreen
 * argument, an offscreen platform given a one-screen JSON file, and a scale factor. main then runs
 * TWindowsOnThisScreen in that child instead of TestScreenFit, and the parent passes only when the
 * child's output reports no failures and no skips.
 */
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ModalAnswer.h"
#include "TestCatalogue.h"
#include "uFrmMain.h"
#include "uMachineSettings.h"
#include "uScreenFit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

// Windows on screens of every size and pixel density: whole inside the screen's available
// area, the main window where it was when that screen is still there.

namespace {

// Run with this as its only argument, the test checks the windows on the screen its platform
// was given (TWindowsOnThisScreen) instead of running its own cases.
const QString OnThisScreen = "--windows-on-this-screen";

QString Described(const QRect& rect)
{
    // Gives "x,y w×h", such as "624,300 400×300", for failure messages.
    return QString("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

void VerifyInside(const QRect& rect, const QRect& area, const QString& what)
{
    QVERIFY2(area.contains(rect),
             qPrintable(
                 QString("%1 at %2 is not inside %3").arg(what, Described(rect), Described(area))));
}

// The main window and its dialogs, checked against the screen they are on.
class TWindowsOnThisScreen : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a fresh catalogue holding the single category "Tools", and a shown
    // main window built after it.
    void init()
    {
        m_catalogue.emplace();
        m_catalogue->AddCategory("Tools");
        m_window.emplace(*TestCatalogue(), TestEnvironment());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*m_window));
    }
    void cleanup()
    {
        // The window goes before the fixture, the reverse of the order init builds them in.
        m_window.reset();
        m_catalogue.reset();
    }

    void mainWindowIsWhole()
    {
        const QRect area = m_window->screen()->availableGeometry();
        VerifyInside(m_window->frameGeometry(), area, "the main window");
        QStatusBar* bar = m_window->statusBar();
        QVERIFY(bar->isVisible());
        VerifyInside({bar->mapToGlobal(QPoint()), bar->size()}, area, "the status bar");
        // This is the width and height the window frame adds around the client area.
        const QSize frameMargins = m_window->frameGeometry().size() - m_window->size();
        // expandedTo leaves the area's size unchanged only when the area is at least 800×600 plus
        // the frame in both directions. Only then must the window keep 800×600; on a 1024×576 area
        // the height is too small, so this check is skipped.
        if (area.size().expandedTo(QSize(800, 600) + frameMargins) == area.size())
            QCOMPARE(m_window->size(), QSize(800, 600));
    }

    void dialogIsWhole_data()
    {
        QTest::addColumn<QString>("action");
        for (const char* action :
             {"ActionNewGroup", "ActionAddSc", "ActionSearchSc", "ActionOption", "ActionAbout"})
            QTest::newRow(action) << action;
    }
    void dialogIsWhole()
    {
        QFETCH(QString, action);
        QRect frame;
        QRect area;
        // The callback runs on the next dialog shown, records its frame and screen area, and
        // rejects it so the triggered action returns.
        AnswerNextDialog([&](QDialog* dialog) {
            frame = dialog->frameGeometry();
            area = dialog->screen()->availableGeometry();
            dialog->reject();
        });
        Action(*m_window, qPrintable(action))->trigger();
        // A frame that is still invalid means no dialog was shown for this action.
        QVERIFY(frame.isValid());
        VerifyInside(frame, area, action + "'s dialog");
    }

private:
    std::optional<TCatalogueFixture> m_catalogue;
    std::optional<TfrmMain> m_window;
};

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void fitsFrame_data();
    void fitsFrame();
    void startsInsideTheScreens_data();
    void startsInsideTheScreens();
    void windowsAreWholeOnScreen_data();
    void windowsAreWholeOnScreen();
    void dialogLargerThanTheScreenIsFitted();
    void geometryIsKeptPerMachine();
    void windowOpensWhereItClosed();
};

void TestScreenFit::fitsFrame_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    // "past the right and bottom": the right edge moves to 1024, so x = 1024 − 400 = 624, and the
    // bottom moves to 24 + 576 = 600, so y = 600 − 300 = 300.
    const QRect screen(0, 24, 1024, 576); // 1024×600 with a panel at the top
    QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << screen
                                  << QRect(100, 100, 400, 300);
    QTest::newRow("past the right and bottom")
        << QRect(900, 500, 400, 300) << screen << QRect(624, 300, 400, 300);
    QTest::newRow("above and left of the area")
        << QRect(-114, -176, 400, 300) << screen << QRect(0, 24, 400, 300);
    // A frame taller than the area is cut to the area's 576 height and moved down to y 24.
    QTest::newRow("taller than the area")
        << QRect(112, 0, 800, 604) << screen << QRect(112, 24, 800, 576);
    // 1366×768 at scale 2 leaves a 683×384 area, so an 804×629 frame becomes the whole area.
    QTest::newRow("larger than the area at scale 2")
        << QRect(-114, -176, 804, 629) << QRect(0, 0, 683, 384) << QRect(0, 0, 683, 384);
    QTest::newRow("on a second screen")
        << QRect(1900, 100, 400, 300) << QRect(1920, 0, 1280, 1024) << QRect(1920, 100, 400, 300);
}

void TestScreenFit::fitsFrame()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(FitFrame(frame, area), fitted);
}

void TestScreenFit::startsInsideTheScreens_data()
{
    QTest::addColumn<QRect>("remembered"); // a null rectangle for none
    QTest::addColumn<QRect>("primary");
    QTest::addColumn<QRect>("second"); // a null rectangle for none
    QTest::addColumn<QRect>("frame");
    const QRect large(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 1024);
    // Centred on 1920×1050: x = (1920 − 800) / 2 = 560, y = (1050 − 600) / 2 = 225.
    QTest::newRow("800×600 where it fits")
        << QRect() << large << QRect() << QRect(560, 225, 800, 600);
    // x = (1024 − 800) / 2 = 112; the height is capped to the area's 576 height at its top, y 24.
    QTest::newRow("1024×600 with a panel")
        << QRect() << QRect(0, 24, 1024, 576) << QRect() << QRect(112, 24, 800, 576);
    QTest::newRow("1366×768 at scale 2")
        << QRect() << QRect(0, 0, 683, 384) << QRect() << QRect(0, 0, 683, 384);
    QTest::newRow("remembered") << QRect(40, 30, 900, 700) << large << QRect()
                                << QRect(40, 30, 900, 700);
    QTest::newRow("remembered on the second screen")
        << QRect(2000, 100, 800, 600) << large << right << QRect(2000, 100, 800, 600);
    QTest::newRow("remembered on a screen that is gone")
        << QRect(2000, 100, 800, 600) << large << QRect() << QRect(560, 225, 800, 600);
    // The remembered frame spans 1500 to 2300, across the edge at 1920, so it is on neither screen
    // whole. The expected frame is the centred 800×600 on the primary screen.
    QTest::newRow("remembered across two screens")
        << QRect(1500, 100, 800, 600) << large << right << QRect(560, 225, 800, 600);
    QTest::newRow("remembered larger than the screen now")
        << QRect(0, 0, 1920, 1050) << QRect(0, 24, 1024, 576) << QRect()
        << QRect(112, 24, 800, 576);
}

void TestScreenFit::startsInsideTheScreens()
{
    QFETCH(QRect, remembered);
    QFETCH(QRect, primary);
    QFETCH(QRect, second);
    QFETCH(QRect, frame);
    QList<QRect> areas{primary};
    if (!second.isNull())
        areas.append(second);
    // A null rectangle in the row stands for nothing remembered.
    const std::optional<QRect> kept =
        remembered.isNull() ? std::nullopt : std::optional<QRect>(remembered);
    // The default size is 800×600; the primary area is passed both alone and within the list of
    // all areas.
    QCOMPARE(StartFrame(kept, {800, 600}, primary, areas), frame);
}

// The real windows, in a child process whose offscreen platform has the screen of the row.
void TestScreenFit::windowsAreWholeOnScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");
    QTest::newRow("1024×600") << QSize(1024, 600) << "1";
    QTest::newRow("1366×768 at scale 2") << QSize(1366, 768) << "2";
    QTest::newRow("1920×1080, 800×600 fits") << QSize(1920, 1080) << "1";
}

void TestScreenFit::windowsAreWholeOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QTemporaryDir folder;
    QFile config(folder.filePath("screens.json"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The offscreen platform reads this file as its only screen, placed at 0,0 with the row's
    // size.
    const QJsonObject only{{"name", "only"},
                           {"x", 0},
                           {"y", 0},
                           {"width", screen.width()},
                           {"height", screen.height()}};
    config.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{only}}}).toJson());
    config.close();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This setting and QT_SCALE_FACTOR apply only to the child, so this process keeps its own
    // screen.
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    environment.insert("QT_SCALE_FACTOR", scale);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // With the OnThisScreen argument, main runs TWindowsOnThisScreen in the child.
    child.start(QCoreApplication::applicationFilePath(), {OnThisScreen});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
    // A clean exit alone would pass a child that skipped its checks. QTest's totals line is
    // required to show none failed and none skipped.
    QVERIFY2(output.contains(" 0 failed, 0 skipped"), qPrintable(output));
}

void TestScreenFit::dialogLargerThanTheScreenIsFitted()
{
    TCatalogueFixture catalogue;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    QDialog dialog(&window);
    // The dialog is made 300×200 larger than the area before exec shows it.
    dialog.resize(area.size() + QSize(300, 200));
    QRect frame;
    AnswerNextDialog([&](QDialog* shown) {
        frame = shown->frameGeometry();
        shown->reject();
    });
    dialog.exec();
    VerifyInside(frame, area, "the dialog");
    // The frame is at least the area's size here, and VerifyInside showed it is no larger, so it
    // exactly fills the area.
    QVERIFY2(frame.size().expandedTo(area.size()) == frame.size(), qPrintable(Described(frame)));
}

void TestScreenFit::geometryIsKeptPerMachine()
{
    const TMachineSettings settings;
    // The file is removed so that nothing remembered reads as nullopt.
    QFile::remove(TMachineSettings::FilePath());
    QCOMPARE(settings.ReadGeometry(), std::nullopt);
    QVERIFY(settings.WriteMin("1").Ok());
    // A negative x is stored and read back unchanged.
    QVERIFY(settings.WriteGeometry({-20, 30, 900, 700}).Ok());
    QCOMPARE(settings.ReadGeometry(), QRect(-20, 30, 900, 700));
    QCOMPARE(settings.ReadMin(), "1");
    // A geometry value that cannot be read as a rectangle also reads as nullopt.
    QSettings(TMachineSettings::FilePath(), QSettings::IniFormat).setValue("geometry", "wide");
    QCOMPARE(settings.ReadGeometry(), std::nullopt);
}

// Closed here, opened here again: on the machine's own settings file.
void TestScreenFit::windowOpensWhereItClosed()
{
    TCatalogueFixture catalogue;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The rectangle is offset from the area's corner so that it sits inside the available area.
    const QRect closedAt(area.x() + 10, area.y() + 20, 500, 400);
    {
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(closedAt.size());
        window.move(closedAt.topLeft());
        // Closing the window inside this scope is what stores closedAt; it is read back just
        // below.
        window.close();
    }
    QCOMPARE(TMachineSettings().ReadGeometry(), closedAt);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QRect(window.pos(), window.size()), closedAt);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The child's check list is chosen by this exact single argument.
    if (argc == 2 && OnThisScreen == argv[1]) {
        TWindowsOnThisScreen checks;
        // Passing argc 1 keeps QTest from taking the OnThisScreen argument as a test function name
        // or option.
        return QTest::qExec(&checks, 1, argv);
    }
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
