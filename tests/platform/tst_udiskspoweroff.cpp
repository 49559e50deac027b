/*
 * Tests TUdisks's unmount and power-off steps against the script fake-udisks2.py, run on a private
 * dbus-daemon bus that initTestCase starts once for the whole test. Each data row gives the
 * script's command-line flags, the method calls it should record, and the words the user should
 * read. releasesOverTheBus calls TUdisks directly over the connection named "fake-udisks2".
 * releasesThroughTheHandOff runs removefromstick from a tmpfs mount with both bus addresses set to
 * the private bus. StartFake must run before Calls, and cleanup kills the script after each row so
 * that each row starts its own instance.
 */
#include "PrivateMount.h"
#include "uRemovalWords.h"
#include "uUdisks.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A drive's successful power-off needs a USB device, which no test machine can be relied on
// to have: here udisks2 is the stand-in tests/support/fake-udisks2.py, on a bus of the test's
// own, which also takes the desktop notifications. The steps before it run against the real
// udisks2 in tst_udisks.
class TestUdisksPowerOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void releasesOverTheBus_data() { AddRows(); }
    void releasesOverTheBus();
    void releasesThroughTheHandOff_data() { AddRows(); }
    void releasesThroughTheHandOff();

private:
    static void AddRows();
    bool StartFake(const QStringList& flags);
    QStringList Calls() const;

    QProcess m_bus;
    QProcess m_fake;
    // The address dbus-daemon printed, handed to the script and to the hand-off program as their
    // bus.
    QString m_address;
};

namespace {

const QString Busy = "隨身碟仍有其他程式在使用，無法移除。";

// What the user reads of a step's outcome: nothing when it worked.
QString Words(const TOutcome<TRemovalError>& outcome)
{
    return outcome ? QString() : TRemovalWords::Failure(outcome.Failure(), {});
}
const QString FakeUdisks = QStringLiteral(VELMO_TESTS_SUPPORT) + "/fake-udisks2.py";

// Looks the connection up by the name initTestCase registered, so it is usable only after
// initTestCase has connected.
QDBusConnection FakeBus()
{
    return QDBusConnection(QStringLiteral("fake-udisks2"));
}

} // namespace

void TestUdisksPowerOff::initTestCase()
{
    QProcess probe;
    // The script imports these modules, so without them every row is skipped rather than failed.
    probe.start("/usr/bin/python3", {"-c", "import dbus, dbus.mainloop.glib, gi"});
    if (!probe.waitForFinished() || probe.exitCode() != 0)
        QSKIP("the fake udisks2 needs /usr/bin/python3 with python3-dbus and python3-gi");
    // --print-address=1 writes the bus address as the first line on stdout, which the next lines
    // wait for and read.
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    QVERIFY2(m_bus.waitForReadyRead(10000), "dbus-daemon does not start");
    m_address = QString::fromUtf8(m_bus.readLine().trimmed());
    QVERIFY(QDBusConnection::connectToBus(m_address, "fake-udisks2").isConnected());
}

void TestUdisksPowerOff::cleanup()
{
    // Ends this row's script so the next row's StartFake starts a new one with its own flags.
    m_fake.kill();
    m_fake.waitForFinished();
}

// Shared by both _data functions so both tests run the same rows; in the busy row Unmount fails
// and no power-off is asked for, so only "Unmount" is recorded.
void TestUdisksPowerOff::AddRows()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("error");
    QTest::newRow("powers off") << QStringList() << QStringList{"Unmount", "PowerOff"} << QString();
    QTest::newRow("ejects without power-off")
        << QStringList{"--no-power-off"} << QStringList{"Unmount", "Eject"} << QString();
    QTest::newRow("no drive") << QStringList{"--no-drive"} << QStringList{"Unmount"} << QString();
    QTest::newRow("busy") << QStringList{"--busy"} << QStringList{"Unmount"} << Busy;
}

bool TestUdisksPowerOff::StartFake(const QStringList& flags)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
    m_fake.setProcessEnvironment(environment);
    m_fake.start("/usr/bin/python3", QStringList{FakeUdisks} + flags);
    // waitForReadyRead can return with part of a line, so this waits until a whole line is there
    // or 10 s pass with no output.
    while (!m_fake.canReadLine() && m_fake.waitForReadyRead(10000)) {
    }
    const bool ready = m_fake.readLine() == "ready\n";
    if (!ready)
        qWarning() << "the fake udisks2 does not start:" << m_fake.readAllStandardError();
    return ready;
}

QStringList TestUdisksPowerOff::Calls() const
{
    // If the call fails the reply has no arguments, and value(0) then gives an empty list, so the
    // comparison fails instead of crashing.
    const QDBusMessage reply = FakeBus().call(QDBusMessage::createMethodCall(
        "org.velmo.FakeUdisks2", "/org/velmo/FakeUdisks2", "org.velmo.FakeUdisks2", "Calls"));
    return reply.arguments().value(0).toStringList();
}

void TestUdisksPowerOff::releasesOverTheBus()
{
    QFETCH(QStringList, flags);
    QFETCH(QStringList, calls);
    QFETCH(QString, error);
    QVERIFY(StartFake(flags));
    const TUdisks udisks(FakeBus());
    const std::optional<TUdisksStick> stick = udisks.StickOf("/dev/sdz1");
    QVERIFY(stick);
    QCOMPARE(stick->HasDrive(), !flags.contains("--no-drive"));
    // A drive reported removable is one VELMO offers to remove, wherever it is mounted.
    QCOMPARE(stick->Removable, stick->HasDrive());
    QCOMPARE(OffersStickRemoval("/mnt/stick", [&stick] { return stick->Removable; }),
             stick->HasDrive());

    const QString unmounted = Words(udisks.Unmount(*stick));
    QCOMPARE(unmounted, error);
    // Power-off is tried only after a successful unmount, as the hand-off does; in the busy row
    // the error stops here.
    if (unmounted.isEmpty())
        QCOMPARE(Words(udisks.PowerOff(*stick)), QString());
    QCOMPARE(Calls(), calls);
}

void TestUdisksPowerOff::releasesThroughTheHandOff()
{
    QFETCH(QStringList, flags);
    QFETCH(QStringList, calls);
    QFETCH(QString, error);
    QTemporaryDir temp;
    const QString stickFolder = temp.filePath("stick");
    QVERIFY(QDir().mkdir(stickFolder));
    TPrivateMount stickMount(stickFolder, "tmpfs");
    if (!stickMount.Mounted())
        QSKIP(qPrintable("no temporary stick can be mounted: " + stickMount.Why()));
    QVERIFY(StartFake(flags));
    QFile data(stickFolder + "/data.bin");
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.close();
    const QString onStick = stickFolder + "/removefromstick";
    QVERIFY(QFile::copy(REMOVEFROMSTICK, onStick));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // udisks2 is reached on the system bus and notifications on the session bus; pointing both at
    // the private bus lets the script record both.
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_address);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
    process.setProcessEnvironment(environment);
    // The program runs from the stick and with its working folder there, as one started from the
    // stick would.
    process.setWorkingDirectory(stickFolder);
    process.start(onStick, {stickFolder, "/dev/sdz1"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), error.isEmpty() ? 0 : 1);
    // The outcome is told by desktop notification: VELMO itself has ended.
    QCOMPARE(Calls(),
             calls << "Notify " + (error.isEmpty() ? TRemovalWords::StickRemoved() : error));
}

QTEST_GUILESS_MAIN(TestUdisksPowerOff)
#include "tst_udiskspoweroff.moc"
