#include "SandboxStick.h"
#include "uRemovalWords.h"
#include "uStickHolders.h"
#include "uUdisks.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// Against a real udisks2 with a real exFAT stick on a loop device, which
// tests/support/udisks-sandbox.sh sets up around this test. The loop device has a drive
// object, but no USB device behind it: udisks2 refuses to power it off ("No usb device")
// once it is unmounted, and with another refusal while it is mounted.
class TestUdisks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void findsTheSticksDrive();
    void unmountsThenPowersOff();
    void busyStickNamesItsHolder();
    void handsOffFromTheStick();

private:
    TSandboxStick m_stick;
};

namespace {

const QString Busy = "隨身碟仍有其他程式在使用，無法移除。";

// What the user reads of a step's outcome: nothing when it worked.
QString Words(const TOutcome<TRemovalError>& outcome)
{
    return outcome ? QString() : TRemovalWords::Failure(outcome.Failure(), {});
}

} // namespace

void TestUdisks::initTestCase()
{
    if (!m_stick.Available())
        QSKIP(qPrintable(m_stick.Why()));
}

void TestUdisks::init()
{
    QVERIFY(m_stick.MountWithData());
    QCOMPARE(m_stick.Mount().FsType, "fuseblk");
}

void TestUdisks::cleanup()
{
    m_stick.UnmountIfMounted();
}

void TestUdisks::findsTheSticksDrive()
{
    QCOMPARE(m_stick.Udisks().DriveObject, "/org/freedesktop/UDisks2/drives/VELMO_TEST_STICK");
    QVERIFY(m_stick.Udisks().CanPowerOff);
    QCOMPARE(TUdisks::PowerOffMethod(m_stick.Udisks()), "PowerOff");
    QVERIFY(!TUdisks().StickOf("/dev/velmo-no-such-device"));
}

void TestUdisks::unmountsThenPowersOff()
{
    const TUdisks udisks;
    // While mounted, udisks2 refuses to power the drive off...
    QCOMPARE(Words(udisks.PowerOff(m_stick.Udisks())), Busy);
    QVERIFY(m_stick.IsMounted());
    QCOMPARE(Words(udisks.Unmount(m_stick.Udisks())), QString());
    QVERIFY(!m_stick.IsMounted());
    // ...and once unmounted, it goes on to find no USB device to power off.
    QCOMPARE(Words(udisks.PowerOff(m_stick.Udisks())), "無法移除隨身碟：No usb device");
    QCOMPARE(Words(udisks.Unmount(m_stick.Udisks())), QString()); // not mounted any more is done
}

void TestUdisks::busyStickNamesItsHolder()
{
    QProcess holder;
    holder.start(HOLDSTICK, {"cwd", m_stick.Mount().MountPoint});
    QVERIFY(holder.waitForReadyRead(10000));
    // The FUSE daemon that serves the stick (mount.exfat-fuse) holds its block device, and is
    // no holder; nor is another process that holds /dev/fuse and that device as it does.
    QProcess fuseDaemon;
    fuseDaemon.start(HOLDSTICK, {"fuse", m_stick.Mount().MountPoint, m_stick.Device()});
    QVERIFY(fuseDaemon.waitForReadyRead(10000));
    const TStickHolders holders = FindStickHolders(m_stick.Mount());
    fuseDaemon.kill();
    fuseDaemon.waitForFinished();
    QCOMPARE(holders.size(), 1u);
    QCOMPARE(holders.front().Pid, holder.processId());
    QCOMPARE(holders.front().Name, "holdstick");
    QCOMPARE(Words(TUdisks().Unmount(m_stick.Udisks())), Busy);
    QVERIFY(m_stick.IsMounted());

    QVERIFY(EndStickHolders(holders, m_stick.Mount()).empty());
    QVERIFY(holder.waitForFinished(5000));
    QCOMPARE(Words(TUdisks().Unmount(m_stick.Udisks())), QString());
    QVERIFY(!m_stick.IsMounted());
}

void TestUdisks::handsOffFromTheStick()
{
    const QString mountPoint = m_stick.Mount().MountPoint;
    const QString onStick = mountPoint + "/removefromstick";
    QVERIFY(QFile::copy(REMOVEFROMSTICK, onStick));
    QVERIFY(QFile::setPermissions(onStick, QFile::ReadOwner | QFile::ExeOwner));
    QProcess process;
    process.setWorkingDirectory(mountPoint);
    process.start(onStick, {mountPoint, m_stick.Device()});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray error = process.readAllStandardError();
    // The hand-off unmounted the stick its program ran from, then asked for the power-off.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(error.contains("Error.Failed: No usb device"), error.constData());
    QVERIFY(!m_stick.IsMounted());
}

QTEST_GUILESS_MAIN(TestUdisks)
#include "tst_udisks.moc"
