// The command that removes the stick VELMO runs from, in the main window: where it is offered,
// and the whole removal against the real udisks2 that tests/support/udisks-sandbox.sh sets up
// (a loop device: udisks2 unmounts it, then refuses the power-off for want of USB). Each
// answer udisks2 can give, which no real udisks2 gives at will, comes from a recording one.

#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ModalAnswer.h"
#include "OpenCatalogue.h"
#include "PrivateMount.h"
#include "SandboxStick.h"
#include "TestCatalogue.h"
#include "uFrmMain.h"
#include "uFrmStickHolders.h"
#include "uProcFile.h"

#include <QDBusConnection>
#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

using TStepFailure = std::optional<TRemovalError>; // none: the step works
Q_DECLARE_METATYPE(TStepFailure)
Q_DECLARE_METATYPE(std::optional<TUdisksMiss>)

namespace {

const QString RemoveStick = QString::fromUtf8("安全移除隨身碟");

QMenu* FileMenu(const TfrmMain& window)
{
    return window.menuBar()->findChild<QMenu*>("File1");
}

// A catalogue on the sandbox's stick, which is VELMO's own drive.
struct TCatalogueOnStick {
    explicit TCatalogueOnStick(const TMountEntry& stick)
    {
        Drive.Mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, stick};
        Drive.SetProgramPath(stick.MountPoint + "/velmo");
        OpenCatalogue(Data);
        TestCatalogue() = &Data;
    }
    ~TCatalogueOnStick() { TestCatalogue() = nullptr; }

    TTempDrive Drive;
    TMessengerScope Messages;
    Tdm Data;
};

// Notes whether VELMO's catalogue was still open when udisks2 was asked to unmount the stick.
class TCatalogueWatchingUdisks : public TRecordingUdisks {
public:
    TOutcome<TRemovalError> Unmount(const TUdisksStick& stick) const override
    {
        CatalogueOpenAtUnmount = TestCatalogue()->IsOpen();
        return TRecordingUdisks::Unmount(stick);
    }
    mutable std::optional<bool> CatalogueOpenAtUnmount;
};

TOutcome<TRemovalError> OutcomeOf(const TStepFailure& failure)
{
    if (failure)
        return Failed(*failure);
    return TDone{};
}

ino_t MountNamespaceOf(const QString& process)
{
    struct stat info {};
    return stat(QFile::encodeName("/proc/" + process + "/ns/mnt").constData(), &info) == 0
               ? info.st_ino
               : 0;
}

// The process of this mount namespace that has the block device open: the FUSE daemon that
// serves the stick.
int ServingDaemon(const QString& device)
{
    const ino_t ownNamespace = MountNamespaceOf("self");
    const QStringList processes = QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs);
    for (const QString& process : processes) {
        if (MountNamespaceOf(process) != ownNamespace)
            continue;
        const QDir fds("/proc/" + process + "/fd");
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == device)
                return process.toInt();
        }
    }
    return 0;
}

// A process stopped for a test: it goes on when the test ends, however it ends, and after a
// time limit in any case, so that a test that waits on it cannot hang.
class TStoppedProcess {
public:
    explicit TStoppedProcess(int pid)
        : m_pid(pid)
        , m_limit([pid, this] {
            std::unique_lock lock(m_lock);
            m_ended.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; });
            kill(pid, SIGCONT);
        })
    {
        kill(pid, SIGSTOP);
    }
    bool IsStopped() const
    {
        const QByteArray stat = ReadProcFile(QString("/proc/%1/stat").arg(m_pid));
        return stat.mid(stat.lastIndexOf(')') + 2, 1) == "T";
    }
    ~TStoppedProcess()
    {
        {
            const std::lock_guard lock(m_lock);
            m_done = true;
        }
        m_ended.notify_one();
        m_limit.join();
    }

private:
    int m_pid;
    std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_limit;
};

} // namespace

class TestStickRemoval : public QObject {
    Q_OBJECT

private slots:
    void offeredForSticksOnly_data();
    void offeredForSticksOnly();
    void endsTheHolderAndRemovesTheStick();
    void cancelKeepsTheStick();
    void refusedUnmountKeepsTheCatalogue();
    void endsNothingWithoutUdisksStick_data();
    void endsNothingWithoutUdisksStick();
    void udisksStepsAndWhatTheUserIsTold_data();
    void udisksStepsAndWhatTheUserIsTold();
    void holdersDialogDefaultsToCancel();
    void hungStickLeavesTheWindowAnswering_data();
    void hungStickLeavesTheWindowAnswering();
    void cleanup();

private:
    bool StartHolder(QProcess& holder);

    TSandboxStick m_stick;
};

void TestStickRemoval::offeredForSticksOnly_data()
{
    QTest::addColumn<QString>("mountPoint"); // empty: the temporary drive, a fixed disk's folder
    QTest::addColumn<bool>("offered");
    QTest::newRow("desktop's mount folder") << "/media/alice/STICK" << true;
    QTest::newRow("older desktops' mount folder") << "/run/media/alice/STICK" << true;
    QTest::newRow("fixed drive udisks2 does not call removable") << QString() << false;
}

void TestStickRemoval::offeredForSticksOnly()
{
    QFETCH(QString, mountPoint);
    QFETCH(bool, offered);
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    if (!mountPoint.isEmpty()) {
        catalogue.Drive.Mounts->Mounts.append({mountPoint, "vfat", "/dev/sdb1"});
        catalogue.Drive.SetProgramPath(mountPoint + "/velmo");
    }
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    emit TrayMenu(window)->aboutToShow();

    const QList<QAction*> tray = TrayMenu(window)->actions();
    const QList<QAction*> file = FileMenu(window)->actions();
    QCOMPARE(tray.contains(Action(window, "ActionRemoveStick")), offered);
    QCOMPARE(file.contains(Action(window, "ActionRemoveStick")), offered);
    if (!offered)
        return;
    QCOMPARE(Action(window, "ActionRemoveStick")->text(), RemoveStick);
    // Just above the tray's fixed items, which keep their order at the bottom.
    QCOMPARE(tray.indexOf(Action(window, "ActionRemoveStick")), tray.size() - 4);
    QCOMPARE(tray.at(tray.size() - 3)->objectName(), "N6");
    QCOMPARE(tray.at(tray.size() - 2), Action(window, "ActionOption"));
    QCOMPARE(tray.last()->objectName(), "N2");
    QCOMPARE(file.indexOf(Action(window, "ActionRemoveStick")),
             file.indexOf(Action(window, "ActionRelink")) + 1);
}

bool TestStickRemoval::StartHolder(QProcess& holder)
{
    holder.start(HOLDSTICK, {"cwd", m_stick.Mount().MountPoint});
    return holder.waitForReadyRead(10000);
}

void TestStickRemoval::endsTheHolderAndRemovesTheStick()
{
    if (!m_stick.Available())
        QSKIP(qPrintable(m_stick.Why()));
    QVERIFY(m_stick.MountWithData());
    TCatalogueOnStick catalogue(m_stick.Mount());
    QProcess holder;
    QVERIFY(StartHolder(holder));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QVERIFY(FileMenu(window)->actions().contains(Action(window, "ActionRemoveStick")));

    const qint64 holderId = holder.processId();
    QStringList shownHolders;
    AnswerNextDialog([&shownHolders](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("HolderList");
        for (int row = 0; row < list->count(); ++row)
            shownHolders.append(list->item(row)->text());
        PressOk(dialog);
    });
    Action(window, "ActionRemoveStick")->trigger();

    QCOMPARE(shownHolders, QStringList{QString::fromUtf8("holdstick（程序 %1）").arg(holderId)});
    QVERIFY(holder.state() == QProcess::NotRunning || holder.waitForFinished(5000));
    QVERIFY(!m_stick.IsMounted());
    QVERIFY(!TestCatalogue()->IsOpen());
    QCOMPARE(catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("無法移除隨身碟：No usb device")});
}

void TestStickRemoval::cancelKeepsTheStick()
{
    if (!m_stick.Available())
        QSKIP(qPrintable(m_stick.Why()));
    QVERIFY(m_stick.MountWithData());
    TCatalogueOnStick catalogue(m_stick.Mount());
    QProcess holder;
    QVERIFY(StartHolder(holder));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};

    AnswerNextDialog([](QDialog* dialog) { dialog->reject(); });
    Action(window, "ActionRemoveStick")->trigger();

    QCOMPARE(holder.state(), QProcess::Running);
    QVERIFY(m_stick.IsMounted());
    QVERIFY(TestCatalogue()->IsOpen());
    QVERIFY(catalogue.Messages.Messenger->Texts().isEmpty());
    holder.kill();
    holder.waitForFinished();
}

// udisks2 refuses when a file is open that no scan names: here VELMO's own.
void TestStickRemoval::refusedUnmountKeepsTheCatalogue()
{
    if (!m_stick.Available())
        QSKIP(qPrintable(m_stick.Why()));
    QVERIFY(m_stick.MountWithData());
    TCatalogueOnStick catalogue(m_stick.Mount());
    QFile ownFile(m_stick.Mount().MountPoint + "/data.bin");
    QVERIFY(ownFile.open(QIODevice::ReadOnly));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};

    Action(window, "ActionRemoveStick")->trigger();

    QCOMPARE(catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("隨身碟仍有其他程式在使用，無法移除。")});
    QVERIFY(m_stick.IsMounted());
    QVERIFY(TestCatalogue()->IsOpen());
}

// Before anything is ended, udisks2 must be there and know the stick; else nothing is ended
// and the message says which is missing. A udisks2 out of reach is tested where the system bus
// is disabled (outside the sandbox), one that does not know the stick inside it.
void TestStickRemoval::endsNothingWithoutUdisksStick_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("message");
    QTest::newRow("udisks2 cannot be reached")
        << false
        << QString::fromUtf8(
               "無法連線到 udisks2，無法移除隨身碟。請確認系統的 udisks2 服務正在執行，"
               "或改從檔案管理員卸載隨身碟。");
    QTest::newRow("udisks2 does not know the stick")
        << true
        << QString::fromUtf8(
               "udisks2 不認得本程式所在的隨身碟 /dev/velmo-no-such-device，無法移除。");
}

void TestStickRemoval::endsNothingWithoutUdisksStick()
{
    QFETCH(bool, reachable);
    QFETCH(QString, message);
    if (QDBusConnection::systemBus().isConnected() != reachable)
        QSKIP(reachable ? "no system bus here (the sandbox gives one)"
                        : "the system bus is there (run outside the sandbox)");
    // A stick of its own, so that a holder ended by mistake could be nothing but the test's:
    // the sandbox's, or else a tmpfs (the mounts of the sandbox's udisks2 would not be seen
    // after it).
    QTemporaryDir temp;
    std::unique_ptr<TPrivateMount> privateStick;
    QString stickFolder = temp.path();
    if (reachable) {
        if (!m_stick.Available())
            QSKIP(qPrintable(m_stick.Why()));
        QVERIFY(m_stick.MountWithData());
        stickFolder = m_stick.Mount().MountPoint;
    } else {
        privateStick = std::make_unique<TPrivateMount>(stickFolder, "tmpfs");
        if (!privateStick->Mounted())
            QSKIP(qPrintable("no temporary stick can be mounted: " + privateStick->Why()));
    }
    TCatalogueOnStick catalogue({stickFolder, "vfat", "/dev/velmo-no-such-device"});
    QProcess holder;
    holder.start(HOLDSTICK, {"cwd", stickFolder});
    QVERIFY(holder.waitForReadyRead(10000));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    // A holders dialog would be agreed to, as a user would: nothing may be offered at all.
    bool offered = false;
    QTimer answer;
    answer.callOnTimeout([&offered] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            offered = true;
            PressOk(dialog);
        }
    });
    answer.start(10);

    Action(window, "ActionRemoveStick")->trigger();

    QVERIFY(!offered);
    QVERIFY(!holder.waitForFinished(200));
    QCOMPARE(catalogue.Messages.Messenger->Texts(), QStringList{message});
    QVERIFY(TestCatalogue()->IsOpen());
    holder.kill();
    holder.waitForFinished();
}

void TestStickRemoval::udisksStepsAndWhatTheUserIsTold_data()
{
    QTest::addColumn<std::optional<TUdisksMiss>>("miss"); // none: udisks2 knows the stick
    QTest::addColumn<TStepFailure>("unmountFailure");
    QTest::addColumn<TStepFailure>("powerOffFailure");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("told"); // <device> stands for the stick's block device
    QTest::addColumn<bool>("catalogueOpen");
    const std::optional<TUdisksMiss> known;
    const TStepFailure works;
    const QStringList all{"Lookup", "Unmount", "PowerOff"};
    const QStringList toUnmount{"Lookup", "Unmount"};
    const QString notAllowed = QString::fromUtf8("沒有移除隨身碟的權限。");

    QTest::newRow("released") << known << works << works << all
                              << QString::fromUtf8("可以安全移除隨身碟") << false;
    QTest::newRow("udisks2 out of reach")
        << std::optional(TUdisksMiss::Unreachable) << works << works << QStringList{"Lookup"}
        << QString::fromUtf8(
               "無法連線到 udisks2，無法移除隨身碟。請確認系統的 udisks2 服務正在執行，"
               "或改從檔案管理員卸載隨身碟。")
        << true;
    QTest::newRow("udisks2 does not know the stick")
        << std::optional(TUdisksMiss::UnknownDevice) << works << works << QStringList{"Lookup"}
        << QString::fromUtf8("udisks2 不認得本程式所在的隨身碟 <device>，無法移除。") << true;
    QTest::newRow("unmount: busy")
        << known << TStepFailure({TRemovalFailure::Busy, {}}) << works << toUnmount
        << QString::fromUtf8("隨身碟仍有其他程式在使用，無法移除。") << true;
    QTest::newRow("unmount: not authorized")
        << known << TStepFailure({TRemovalFailure::NotAuthorized, {}}) << works << toUnmount
        << notAllowed << true;
    QTest::newRow("unmount: udisks2 gone meanwhile")
        << known << TStepFailure({TRemovalFailure::Unreachable, {}}) << works << toUnmount
        << QString::fromUtf8("無法連線到 udisks2，無法移除隨身碟。") << true;
    QTest::newRow("unmount: refused")
        << known << TStepFailure({TRemovalFailure::Refused, "Device is mounted elsewhere"}) << works
        << toUnmount << QString::fromUtf8("無法移除隨身碟：Device is mounted elsewhere") << true;
    // Unmounted, the catalogue is gone with the stick: it is not opened again.
    QTest::newRow("power-off: refused")
        << known << works << TStepFailure({TRemovalFailure::Refused, "No usb device"}) << all
        << QString::fromUtf8("無法移除隨身碟：No usb device") << false;
    QTest::newRow("power-off: not authorized")
        << known << works << TStepFailure({TRemovalFailure::NotAuthorized, {}}) << all << notAllowed
        << false;
}

// Which of udisks2's steps are taken in which order, what the user is told of each outcome,
// and that the catalogue is closed for the unmount and opened again when the stick stays.
void TestStickRemoval::udisksStepsAndWhatTheUserIsTold()
{
    QFETCH(std::optional<TUdisksMiss>, miss);
    QFETCH(TStepFailure, unmountFailure);
    QFETCH(TStepFailure, powerOffFailure);
    QFETCH(QStringList, steps);
    QFETCH(QString, told);
    QFETCH(bool, catalogueOpen);
    // A filesystem of its own, so that nothing else holds it and VELMO does not run from it:
    // the sandbox's stick, or else a tmpfs (the mounts of the sandbox's udisks2 would not be
    // seen after it).
    QTemporaryDir temp;
    std::unique_ptr<TPrivateMount> privateStick;
    TMountEntry stick{temp.path(), "tmpfs", "/dev/sdb1"};
    if (m_stick.Available()) {
        QVERIFY(m_stick.MountWithData());
        stick = m_stick.Mount();
    } else {
        privateStick = std::make_unique<TPrivateMount>(stick.MountPoint, "tmpfs");
        if (!privateStick->Mounted())
            QSKIP(qPrintable("no temporary stick can be mounted: " + privateStick->Why()));
    }
    TCatalogueOnStick catalogue(stick);
    auto* udisks = Install<TCatalogueWatchingUdisks>(Platform().Udisks);
    const TUdisksStick udisksStick{"/org/freedesktop/UDisks2/block_devices/sdb1",
                                   "/org/freedesktop/UDisks2/drives/STICK", true, true};
    udisks->Known = {miss ? std::nullopt : std::optional(udisksStick),
                     miss.value_or(TUdisksMiss::UnknownDevice)};
    udisks->Unmounted = OutcomeOf(unmountFailure);
    udisks->PoweredOff = OutcomeOf(powerOffFailure);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    udisks->Calls.clear(); // the window asked whether to offer the command

    Action(window, "ActionRemoveStick")->trigger();

    const QMap<QString, QString> calls{{"Lookup", "Lookup " + stick.Source},
                                       {"Unmount", "Unmount " + udisksStick.BlockObject},
                                       {"PowerOff", "PowerOff " + udisksStick.DriveObject}};
    QStringList expected;
    for (const QString& step : steps)
        expected.append(calls.value(step));
    QCOMPARE(udisks->Calls, expected);
    QCOMPARE(catalogue.Messages.Messenger->Texts(),
             QStringList{told.replace("<device>", stick.Source)});
    if (steps.contains("Unmount"))
        QCOMPARE(udisks->CatalogueOpenAtUnmount, std::optional(false));
    QCOMPARE(TestCatalogue()->IsOpen(), catalogueOpen);
}

// Ending programs loses their unsaved work: Enter in the holders dialog keeps them. The
// wineserver that the listed Windows program needs is named as such.
void TestStickRemoval::holdersDialogDefaultsToCancel()
{
    TStickHolders holders(2);
    holders[0].Pid = 4242;
    holders[0].Name = "notepad.exe";
    holders[1].Pid = 4243;
    holders[1].Name = "wineserver";
    holders[1].ServesWindowsPrograms = true;
    TfrmStickHolders dialog(holders);
    const QListWidget* list = dialog.HolderList;
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString::fromUtf8("notepad.exe（程序 4242）"));
    QCOMPARE(list->item(1)->text(),
             QString::fromUtf8("wineserver（程序 4243，上列 Windows 程式需要它）"));
    QCOMPARE(dialog.findChild<QPushButton*>("Cancel")->isDefault(), true);

    AnswerNextDialog([](QDialog* shown) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : shown, Qt::Key_Return);
        if (shown->isVisible())
            shown->done(-1); // Enter did not close it
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

// The stick's FUSE daemon stops answering while VELMO looks for what holds the stick: the
// window goes on, a note says the stick does not answer, and 取消 ends the removal there.
void TestStickRemoval::hungStickLeavesTheWindowAnswering_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("safe removal") << "ActionRemoveStick";
    QTest::newRow("the restore's list of backups") << "Restore1";
}

// While the stick does not answer, the command's note says so and 取消 gives the window back.
void TestStickRemoval::hungStickLeavesTheWindowAnswering()
{
    QFETCH(QString, action);
    if (!m_stick.Available())
        QSKIP(qPrintable(m_stick.Why()));
    QVERIFY(m_stick.MountWithData());
    TCatalogueOnStick catalogue(m_stick.Mount());
    QProcess holder;
    QVERIFY(StartHolder(holder));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    const int daemon = ServingDaemon(m_stick.Device());
    QVERIFY(daemon > 0);
    const QString notAnswering = QString::fromUtf8("隨身碟沒有回應。");
    QString noted;
    QTimer answer;
    answer.callOnTimeout([&noted, &notAnswering] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* note = qobject_cast<QProgressDialog*>(modal)) {
            if (note->labelText() == notAnswering) {
                noted = note->labelText();
                note->findChild<QPushButton*>()->click();
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject(); // the stick answered after all
        }
    });
    {
        TStoppedProcess stopped(daemon);
        // Longer than the kernel keeps what the daemon last said of the stick's files.
        QTest::qWait(1500);
        answer.start(50);
        window.findChild<QAction*>(action)->trigger();
        // Back from the command while the stick still does not answer.
        QVERIFY(stopped.IsStopped());
    }

    QCOMPARE(noted, notAnswering);
    QCOMPARE(holder.state(), QProcess::Running);
    QVERIFY(m_stick.IsMounted());
    QVERIFY(TestCatalogue()->IsOpen());
    QVERIFY(catalogue.Messages.Messenger->Texts().isEmpty());
    holder.kill();
    holder.waitForFinished();
}

void TestStickRemoval::cleanup()
{
    if (m_stick.Available())
        m_stick.UnmountIfMounted();
}

QTEST_MAIN(TestStickRemoval)
#include "tst_stickremoval.moc"
