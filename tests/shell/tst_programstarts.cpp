/*
 * Checks what a second start of the same program does while the desktop is still being told of the
 * first. secondStart drives the catalogue fixture's launcher and startup objects through four
 * rows: a repeat while the first start is pending, a repeat from the tray, a repeat after the
 * program ended its start, and a repeat after a refused launch. Each row checks the launches, the
 * begin and end calls told to the desktop, the status note and the messages. startIsSeenOnX11
 * installs the Linux launcher and X11 startup feedback under a private Xvfb server and reads what
 * a stub program recorded.
 */
#include "AppImageFixture.h"
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ShownText.h"
#include "TestCatalogue.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uLinuxPlatform.h"
#include "uX11StartupFeedback.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

// The status pane's text while a start of the program is pending; rows and checks compare against
// it.
const QString Note = "正在啟動 編輯器…";

void StartFromList(TfrmMain& window)
{
    // Selects row 0 before emitting doubleClicked, so the window sees the selection a user's
    // double click leaves; each call starts the program in row 0.
    const QModelIndex item = List(window)->model()->index(0, 0);
    List(window)->selectionModel()->select(item, QItemSelectionModel::ClearAndSelect);
    emit List(window)->doubleClicked(item);
}

void StartFromTray(TfrmMain& window)
{
    // Emitted by hand, as before the tray menu opens, so the category submenus exist before the
    // Tools one is searched.
    emit TrayMenu(window)->aboutToShow();
    for (QAction* category : TrayMenu(window)->actions())
        if (category->text() == "Tools")
            Opened(category->menu())->actions().constFirst()->trigger();
}

QStringList LinesOf(const QString& path)
{
    // Empty lines are dropped, so a trailing newline adds nothing to a count.
    return QString::fromUtf8(ReadBytes(path)).split('\n', Qt::SkipEmptyParts);
}

// An X server of this test's own, which no window manager or desktop shares.
class TPrivateDisplay {
public:
    TPrivateDisplay()
        : m_display(qgetenv("DISPLAY"))
    {
        // -displayfd 1 lets Xvfb choose a free display and write its number to standard output;
        // -nolisten tcp keeps it local.
        m_server.start("Xvfb",
                       {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
        if (!m_server.waitForStarted(5000))
            return;
        // At most 100 waits of 100 ms, about ten seconds, for the number's line.
        for (int waited = 0; !m_server.canReadLine() && waited < 100; ++waited)
            m_server.waitForReadyRead(100);
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            qputenv("DISPLAY", ":" + number);
        // Ready only once a number arrived; otherwise DISPLAY is left as it was.
        m_ready = !number.isEmpty();
    }
    ~TPrivateDisplay()
    {
        // The caller's DISPLAY comes back before the server is killed.
        qputenv("DISPLAY", m_display);
        m_server.kill();
        m_server.waitForFinished();
    }
    bool Ready() const { return m_ready; }

private:
    QByteArray m_display;
    QProcess m_server;
    bool m_ready = false;
};

} // namespace

class TestProgramStarts : public QObject {
    Q_OBJECT

private slots:
    void secondStart_data();
    void secondStart();
    void startIsSeenOnX11();
};

void TestProgramStarts::secondStart_data()
{
    QTest::addColumn<QString>("between"); // what happened after the first start
    QTest::addColumn<bool>("fromTray");   // where the second start comes from
    QTest::addColumn<int>("launches");
    QTest::addColumn<QStringList>("told"); // the desktop
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("messages");

    const QStringList once{"Begin 編輯器"};
    QTest::newRow("again from the list while it starts")
        << "nothing" << false << 1 << once << Note << 0;
    QTest::newRow("again from the tray while it starts")
        << "nothing" << true << 1 << once << Note << 0;
    QTest::newRow("again after its first window showed")
        << "window shown" << false << 2
        << QStringList{"Begin 編輯器", "End start-1", "Begin 編輯器"} << Note << 0;
    // Both refused starts end their own ids and clear the note, with two messages.
    QTest::newRow("again after a start that failed")
        << "failed" << false << 2
        << QStringList{"Begin 編輯器", "End start-1", "Begin 編輯器", "End start-2"} << "" << 2;
}

void TestProgramStarts::secondStart()
{
    QFETCH(QString, between);
    QFETCH(bool, fromTray);
    QFETCH(int, launches);
    QFETCH(QStringList, told);
    QFETCH(QString, status);
    QFETCH(int, messages);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    const QString program = catalogue.AddProgram("Tools", "Apps/編輯器");
    // Every launch in this row is refused with EACCES.
    if (between == "failed")
        catalogue.Drive.Launcher->FailWith =
            TLaunchFailure{TLaunchRefusal::RunRefused, program, {}, EACCES};
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    StartFromList(window);
    // The first start tags its launch with the id start-1.
    QCOMPARE(catalogue.Drive.Launcher->Launches[0].Environment,
             QStringList{"DESKTOP_STARTUP_ID=start-1"});
    if (between == "window shown") {
        // The program ending start-1 clears the note; QTRY_COMPARE waits for it.
        catalogue.Drive.Startup->EndedByProgram << "start-1";
        QTRY_COMPARE(ShownText(StatusPane(window)), QString());
    }
    if (fromTray)
        StartFromTray(window);
    else
        StartFromList(window);

    QCOMPARE(catalogue.Drive.Launcher->Launches.size(), launches);
    QCOMPARE(catalogue.Drive.Startup->Calls, told);
    QCOMPARE(ShownText(StatusPane(window)), status);
    QCOMPARE(catalogue.Messages.Messenger->Texts().size(), messages);
}

// A real program under a real X server: it is given its startup id, a double start makes one
// copy, and the program's "remove" message ends the note well before the time is up.
void TestProgramStarts::startIsSeenOnX11()
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        QSKIP("Xvfb is not installed: no X server to tell of a start");
    TPrivateDisplay display;
    if (!display.Ready())
        QSKIP("Xvfb did not start");
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    catalogue.AddProgram("Tools", "Apps/編輯器", {}, true, ReadBytes(RuntimeStubPath()));
    // The real launcher and X11 feedback replace the platform's, so the stub really runs.
    Platform().Launcher = std::make_unique<TLinuxLauncher>();
    Platform().Startup = std::make_unique<TX11StartupFeedback>();
    QTemporaryDir records;
    const QString record = records.filePath("record");
    const QString starts = records.filePath("starts");
    qputenv("VELMO_STUB_RECORD", QFile::encodeName(record));
    qputenv("VELMO_STUB_STARTS", QFile::encodeName(starts));
    // The guard unsets both variables even when a check returns early.
    const auto unset = qScopeGuard([] {
        qunsetenv("VELMO_STUB_RECORD");
        qunsetenv("VELMO_STUB_STARTS");
    });
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    StartFromList(window);
    // Two starts in a row: only one copy of the program should run.
    StartFromList(window);

    // Waits up to ten seconds for the stub to write its one start line.
    QTRY_COMPARE_WITH_TIMEOUT(LinesOf(starts).size(), 1, 10000);
    const QStringList given = LinesOf(record).filter(QRegularExpression("^DESKTOP_STARTUP_ID="));
    QCOMPARE(given.size(), 1);
    const QString id = given[0].section('=', 1);
    QVERIFY2(id.startsWith("velmo-"), qPrintable(id));
    QCOMPARE(ShownText(StatusPane(window)), Note);

    // A separate X client sends the end message, as the started program would.
    TX11StartupFeedback startedProgram; // a client of its own, as the program is
    startedProgram.End(id);
    QTRY_COMPARE_WITH_TIMEOUT(ShownText(StatusPane(window)), QString(), 5000);
    // Ending the note does not start a second copy.
    QCOMPARE(LinesOf(starts).size(), 1);
}

QTEST_MAIN(TestProgramStarts)
#include "tst_programstarts.moc"
