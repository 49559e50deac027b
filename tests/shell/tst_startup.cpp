/*
 * Tests how the main window starts. It covers whether the window shows or stays hidden for a given
 * min setting and tray, and how the title names the drive from removedrive. It also covers whether
 * a drive chosen in the options dialog is kept in the user's environment file for the next start,
 * and how an unwritable config folder or a blocked data folder is reported. Most tests make a
 * temporary drive, call OpenCatalogue on a Tdm, point TestCatalogue() at it before building the
 * window, and reset it to nullptr before the Tdm goes out of scope. The process tests copy the
 * built program onto the drive and start real copies to check that only one keeps running.
 */
#include "MainWindowProbe.h"
#include "OpenCatalogue.h"
#include "SmallMount.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uCatalogueWords.h"
#include "uCategoryTabBar.h"
#include "uDataModule.h"
#include "uDriveSearch.h"
#include "uEnvironment.h"
#include "uEnvironmentFile.h"
#include "uFrmMain.h"
#include "uFrmOption.h"
#include "uFrmShortcut.h"
#include "uSayWhy.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <optional>

namespace {

// The real program, copied onto a temporary drive so its data/ lands there.
class TProgramCopy {
public:
    // cleanPath resolves the .., so runtime and cache are plain paths one level above the drive
    // root, outside the drive itself.
    explicit TProgramCopy(const TTempDrive& drive)
        : m_path(drive.Root() + "/velmo")
        , m_runtime(QDir::cleanPath(drive.Root() + "/../home/runtime"))
        , m_cache(QDir::cleanPath(drive.Root() + "/../home/cache"))
    {
        QFile::copy(VELMO_PROGRAM, m_path);
    }

    // Without a runtime folder, as in a session that gives none.
    QProcess* Start(QObject* owner, bool withRuntimeFolder = true) const
    {
        // Parented to owner so it is deleted with it; the tests still kill and wait for each
        // process themselves.
        auto* process = new QProcess(owner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // offscreen lets the program run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The cache folder is redirected so that, per LockPath, the lock is looked for under it
        // when no runtime folder is given.
        environment.insert("XDG_CACHE_HOME", m_cache);
        if (withRuntimeFolder)
            environment.insert("XDG_RUNTIME_DIR", m_runtime);
        else
            environment.remove("XDG_RUNTIME_DIR");
        process->setProcessEnvironment(environment);
        // start returns before the program is running; callers wait on its files or its end.
        process->start(m_path, {});
        return process;
    }

    QString LockPath(bool withRuntimeFolder) const
    {
        // With a runtime folder the lock is <runtime>/VELMO.lock; without one it is
        // <cache>/velmo/VELMO.lock.
        return (withRuntimeFolder ? m_runtime : m_cache + "/velmo") + "/VELMO.lock";
    }

private:
    QString m_path;
    QString m_runtime;
    QString m_cache;
};

bool WaitFor(const std::function<bool()>& condition)
{
    // Polls condition while processing events for up to 10,000 ms; returns false on timeout, so
    // callers wrap it in QVERIFY.
    return QTest::qWaitFor(condition, 10000);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void decidesWhetherTheWindowShows_data();
    void decidesWhetherTheWindowShows();
    void windowReadsMinFromThisMachine_data();
    void windowReadsMinFromThisMachine();
    void titleNamesTheDrive_data();
    void titleNamesTheDrive();
    void chosenDriveSurvivesTheNextStart();
    void unwritableConfigFolderIsToldOnce_data();
    void unwritableConfigFolderIsToldOnce();
    void startUpErrorReachesTheErrorBox();
    void neverHidesWithoutTray();
    void secondCopyEndsAtOnce_data();
    void secondCopyEndsAtOnce();
    void twoCopiesAtOnceLeaveOne();
};

void TestStartup::decidesWhetherTheWindowShows_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("shows");

    // Only the exact text 1 with a tray keeps the window hidden: 1 with a trailing blank, yes, 0
    // and an empty value all show it, and without a tray even 1 shows it.
    QTest::newRow("1 with a tray") << "1" << true << false;
    QTest::newRow("0") << "0" << true << true;
    QTest::newRow("absent") << "" << true << true;
    QTest::newRow("yes") << "yes" << true << true;
    QTest::newRow("1 with a blank") << "1 " << true << true;
    QTest::newRow("1 without a tray") << "1" << false << true;
}

void TestStartup::decidesWhetherTheWindowShows()
{
    QFETCH(QString, min);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, shows);
    // ShouldShowAtStart is static, so the decision is tested without building a window.
    QCOMPARE(TfrmMain::ShouldShowAtStart(min, trayAvailable), shows);
}

void TestStartup::windowReadsMinFromThisMachine_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<bool>("showsWithTray");
    QTest::newRow("1") << "1" << false;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("absent") << "" << true;
}

// The window asks this machine's settings once at start, and writes nothing there.
void TestStartup::windowReadsMinFromThisMachine()
{
    QFETCH(QString, min);
    QFETCH(bool, showsWithTray);
    TTempDrive drive;
    // The recording settings object replaces the platform's; Min sets what it answers, and Calls
    // lists what was asked of it.
    auto* settings = Install<TRecordingMachineSettings>(Platform().Settings);
    settings->Min = min;
    Tdm data;
    OpenCatalogue(data);
    {
        // The window lives in its own block so it is destroyed before Calls is checked, catching
        // anything it does on destruction.
        TfrmMain window{data, TestEnvironment()};
        // The offscreen platform has no tray: there the window always shows.
        QCOMPARE(window.ShowMainForm(), showsWithTray || !QSystemTrayIcon::isSystemTrayAvailable());
    }
    // Exactly one call, ReadMin: a second read or any write lengthens the list and fails the
    // comparison.
    QCOMPARE(settings->Calls, QStringList{"ReadMin"});
}

void TestStartup::titleNamesTheDrive_data()
{
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QString>("removedrive");
    QTest::addColumn<QString>("title");

    // With removedrive unset the title falls back to the fixture drive's label, STICK.
    QTest::newRow("undefined: the program's drive") << false << ""
                                                    << "velmo portable drive:STICK";
    QTest::newRow("a stick") << true << "/media/alice/G"
                             << "velmo portable drive:G";
    // Only the last path segment is expected after the prefix, except for / which shows as itself,
    // and an empty value shows nothing.
    QTest::newRow("the root") << true << "/"
                              << "velmo portable drive:/";
    QTest::newRow("empty") << true << ""
                           << "velmo portable drive:";
}

void TestStartup::titleNamesTheDrive()
{
    QFETCH(bool, defined);
    QFETCH(QString, removedrive);
    QFETCH(QString, title);
    TTempDrive drive;
    if (defined)
        qputenv("removedrive", removedrive.toLocal8Bit());
    Tdm data;
    OpenCatalogue(data);
    // The window reads its catalogue through TestCatalogue(), so it must point at data before the
    // window is built and be cleared before data is destroyed.
    TestCatalogue() = &data;

    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QCOMPARE(window.windowTitle(), title);
    TestCatalogue() = nullptr;
}

void TestStartup::chosenDriveSurvivesTheNextStart()
{
    TTempDrive drive;
    TMessengerScope messages;
    // A second mount beside the fixture drive, which the options dialog's drive list can offer.
    const QString other = "/media/alice/OTHER";
    drive.Mounts->Mounts.append({other, "ext4", "/dev/sdc1"});
    Tdm data;
    OpenCatalogue(data);
    TestCatalogue() = &data;
    {
        // A first run: removedrive becomes the program's drive, then the user chooses another.
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        QCOMPARE(window.windowTitle(), QString("velmo portable drive:STICK"));
        TfrmOption options(TestEnvironment(), &window);
        // The drive is chosen by its text, then OK is pressed, as a user would.
        options.findChild<QComboBox*>("RzComboBoxDrive")->setCurrentText(other);
        options.show();
        options.findChild<QDialogButtonBox*>("RzDialogButtons1")
            ->button(QDialogButtonBox::Ok)
            ->click();
    }
    // The next start, in a session that did not read environment.d: the process lacks the
    // variable, the file keeps it.
    qunsetenv("removedrive");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    // The check at start runs after the first frame, off the GUI thread: whatever it would ask,
    // it has asked once its note has left the status bar.
    QVERIFY(WaitFor([&] {
        // Waits up to 10 s for the status note to clear and for no child named
        // TDriveSearch::Name() to remain under the window.
        return StatusPane(window)->text().isEmpty() &&
               !window.findChild<QObject*>(TDriveSearch::Name());
    }));

    QCOMPARE(window.windowTitle(), QString("velmo portable drive:OTHER"));
    // The variable is back in this process, restored from the kept file.
    QCOMPARE(qEnvironmentVariable("removedrive"), other);
    QFile kept(TEnvironmentFile::UserFilePath());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The file holds exactly one line, removedrive="<path>" with a trailing newline, in UTF-8.
    QCOMPARE(kept.readAll(), "removedrive=\"" + other.toUtf8() + "\"\n");
    // Neither start showed a message.
    QVERIFY(messages.Messenger->Shown.isEmpty());
    TestCatalogue() = nullptr;
}

void TestStartup::unwritableConfigFolderIsToldOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a file in the way") << "file";
    QTest::newRow("full") << "full";
    QTest::newRow("read-only") << "read-only";
}

void TestStartup::unwritableConfigFolderIsToldOnce()
{
    QFETCH(QString, how);
    TTempDrive drive;
    TMessengerScope messages;
    // Held in an optional so the small mount exists only for the full and read-only rows, and
    // lives until the test ends.
    std::optional<TSmallMount> mount;
    if (how == "file") {
        // A plain file where environment.d would be a folder makes writing there fail without a
        // special mount.
        QFile blocker(drive.ConfigHome() + "/environment.d");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        mount.emplace(drive.ConfigHome());
        // Mounting needs privileges not every machine grants; the row is then skipped with the
        // reason.
        if (!mount->Mounted())
            QSKIP(qPrintable("a small filesystem cannot be mounted here: " + mount->Why()));
        QVERIFY(how == "full" ? mount->FillUp() : mount->MakeReadOnly());
    }
    Tdm data;
    OpenCatalogue(data);
    // Two groups, so the tab count below shows the catalogue loaded despite the error.
    data.AddShortCutGroup({"Tools", 0});
    data.AddShortCutGroup({"Games", 1});
    TestCatalogue() = &data;

    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    // Constructing the window alone must give exactly one error.
    QCOMPARE(messages.Messenger->Shown.size(), 1);
    QCOMPARE(messages.Messenger->Shown[0].Kind, TMessageKind::Error);
    const QString text = messages.Messenger->Shown[0].Text;
    // The message begins with a fixed text naming the drive root for this run, then the settings
    // failure, and ends with a fixed request; the part in between depends on the cause and is not
    // checked.
    QVERIFY2(text.startsWith("%removedrive% 只有這次執行時是 " + drive.Root() +
                             "。Failed to set data for 'removedrive': "),
             qPrintable(text));
    QVERIFY2(text.endsWith("。請在那裡騰出空間，或讓資料夾可以寫入，然後重新啟動 VELMO."),
             qPrintable(text));
    // The window opens all the same, and the drive stands for this run.
    QCOMPARE(window.windowTitle(), QString("velmo portable drive:STICK"));
    QCOMPARE(Tabs(window)->count(), 2);

    // Typing a program path asks for the drive at every keystroke, and tells nothing more.
    TfrmShortCut editor{*TestCatalogue(), TestEnvironment()};
    // keyClicks sends one key event per character; the path starts with the drive root, so the
    // substitute button turns on.
    QTest::keyClicks(editor.ProgramEdit, drive.Root() + "/Apps/a");
    QVERIFY(editor.SubstituteDriveButton->isEnabled());
    // Still one message after every keystroke: the error is not repeated.
    QCOMPARE(messages.Messenger->Shown.size(), 1);
    TestCatalogue() = nullptr;
}

void TestStartup::startUpErrorReachesTheErrorBox()
{
    TTempDrive drive;
    TMessengerScope messages;
    // A plain file named data blocks creating the data folder.
    drive.WriteFile("data", "not a folder");
    Tdm data;
    // Expected to report the failure through the messenger and return, so start-up can go on.
    OpenCatalogueOrSayWhy(data);

    QCOMPARE(messages.Messenger->Shown.size(), 1);
    QCOMPARE(messages.Messenger->Shown[0].Kind, TMessageKind::Error);
    QCOMPARE(messages.Messenger->Shown[0].Title, QString("VELMO"));
    // The text is "Cannot create ", then drive.DataDir(), then a full stop.
    QCOMPARE(messages.Messenger->Shown[0].Text, "Cannot create " + drive.DataDir() + ".");

    // Start-up goes on: the window still opens.
    TestCatalogue() = &data;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(window.isVisible());
    TestCatalogue() = nullptr;
}

void TestStartup::neverHidesWithoutTray()
{
    // The test has meaning only where no tray exists, as on the offscreen platform.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this platform has a tray");
    TTempDrive drive;
    Tdm data;
    OpenCatalogue(data);
    TestCatalogue() = &data;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    // Minimizing must not hide the window when there is no tray to bring it back from.
    window.showMinimized();
    // Gives a hide caused by minimizing time to happen before visibility is checked.
    QTest::qWait(50);
    QVERIFY(window.isVisible());
    TestCatalogue() = nullptr;
}

void TestStartup::secondCopyEndsAtOnce_data()
{
    QTest::addColumn<bool>("withRuntimeFolder");
    QTest::newRow("lock in the runtime folder") << true;
    QTest::newRow("lock in the cache folder") << false;
}

void TestStartup::secondCopyEndsAtOnce()
{
    QFETCH(bool, withRuntimeFolder);
    TTempDrive drive;
    const TProgramCopy program(drive);
    QProcess* first = program.Start(this, withRuntimeFolder);
    // The catalogue appearing shows the first copy has started; by then its lock file must exist.
    QVERIFY(WaitFor([&] { return QFile::exists(drive.DataDir() + "/velmo.db"); }));
    QVERIFY(QFileInfo(program.LockPath(withRuntimeFolder)).isFile());

    QProcess* second = program.Start(this, withRuntimeFolder);
    // The second copy must end by itself within 10 s, normally and with code 0, while the first
    // keeps running.
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);

    // Killed and waited for so it has exited before the drive and its files are removed at the end
    // of the test.
    first->kill();
    first->waitForFinished();
}

void TestStartup::twoCopiesAtOnceLeaveOne()
{
    TTempDrive drive;
    const TProgramCopy program(drive);
    // Started back to back, so both start up at the same time.
    QList<QProcess*> copies{program.Start(this), program.Start(this)};
    const auto running = [&] {
        return std::count_if(copies.begin(), copies.end(),
                             [](QProcess* p) { return p->state() == QProcess::Running; });
    };
    // Waits until one has exited, then holds 500 ms to check the other does not exit late.
    QVERIFY(WaitFor([&] { return running() == 1; }));
    QTest::qWait(500);
    QCOMPARE(running(), 1);
    for (QProcess* copy : copies) {
        copy->kill();
        copy->waitForFinished();
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
