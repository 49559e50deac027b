#include "uMountTable.h"
#include "uProcFile.h"
#include "uStickHolders.h"
#include "uUdisks.h"

#include <QDBusMessage>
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
    QString Mount();
    bool IsMounted() const;

    QString m_device;
    TMountEntry m_mount;
    TUdisksStick m_stick;
};

namespace {

const QString NoUsbDevice = "無法移除隨身碟：No usb device";

QDBusMessage CallUdisks(const QString& object, const QString& interface, const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.UDisks2", object, "org.freedesktop.UDisks2." + interface, method);
    call << QVariantMap();
    return QDBusConnection::systemBus().call(call, QDBus::Block, 30000);
}

QList<TMountEntry> Mounts()
{
    return ParseMountInfo(ReadProcFile("/proc/self/mountinfo"));
}

} // namespace

void TestUdisks::initTestCase()
{
    m_device = qEnvironmentVariable("VELMO_STICK_DEVICE");
    if (m_device.isEmpty())
        QSKIP(qPrintable("no udisks2 of the test's own: " +
                         qEnvironmentVariable("VELMO_UDISKS_SANDBOX",
                                              "not run by tests/support/udisks-sandbox.sh")));
    const std::optional<TUdisksStick> stick = TUdisks().StickOf(m_device);
    QVERIFY(stick);
    m_stick = *stick;
}

void TestUdisks::init()
{
    const QString mountPoint = Mount();
    QVERIFY(!mountPoint.isEmpty());
    m_mount = {mountPoint, {}, m_device};
    for (const TMountEntry& entry : Mounts()) {
        if (entry.MountPoint == mountPoint)
            m_mount = entry;
    }
    QCOMPARE(m_mount.FsType, "fuseblk");
    QFile file(mountPoint + "/data.bin");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("stick data") > 0);
}

void TestUdisks::cleanup()
{
    if (IsMounted())
        CallUdisks(m_stick.BlockObject, "Filesystem", "Unmount");
}

QString TestUdisks::Mount()
{
    const QDBusMessage reply = CallUdisks(m_stick.BlockObject, "Filesystem", "Mount");
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning() << "udisks2 does not mount the stick:" << reply.errorMessage();
        return {};
    }
    return reply.arguments().value(0).toString();
}

bool TestUdisks::IsMounted() const
{
    const QList<TMountEntry> mounts = Mounts();
    return std::any_of(mounts.begin(), mounts.end(), [this](const TMountEntry& entry) {
        return entry.MountPoint == m_mount.MountPoint;
    });
}

void TestUdisks::findsTheSticksDrive()
{
    QCOMPARE(m_stick.DriveObject, "/org/freedesktop/UDisks2/drives/VELMO_TEST_STICK");
    QVERIFY(m_stick.CanPowerOff);
    QCOMPARE(TUdisks::PowerOffMethod(m_stick), "PowerOff");
    QVERIFY(!TUdisks().StickOf("/dev/velmo-no-such-device"));
}

void TestUdisks::unmountsThenPowersOff()
{
    const TUdisks udisks;
    // While mounted, udisks2 refuses to power the drive off...
    QCOMPARE(udisks.PowerOff(m_stick), "隨身碟仍有其他程式在使用，無法移除。");
    QVERIFY(IsMounted());
    // ...so a refusal for want of USB shows that the power-off came after the unmount.
    QCOMPARE(udisks.Release(m_stick), NoUsbDevice);
    QVERIFY(!IsMounted());
    QCOMPARE(udisks.Unmount(m_stick), QString()); // not mounted any more is done
}

void TestUdisks::busyStickNamesItsHolder()
{
    QProcess holder;
    holder.start(HOLDSTICK, {"cwd", m_mount.MountPoint});
    QVERIFY(holder.waitForReadyRead(10000));
    // The FUSE daemon that serves the stick holds its block device, and is no holder.
    const QList<TStickHolder> holders = FindStickHolders(m_mount);
    const TStickHolder expected{static_cast<int>(holder.processId()), "holdstick"};
    QCOMPARE(holders, QList<TStickHolder>{expected});
    QCOMPARE(TUdisks().Unmount(m_stick), "隨身碟仍有其他程式在使用，無法移除。");
    QVERIFY(IsMounted());

    QVERIFY(EndStickHolders(holders, m_mount).isEmpty());
    QVERIFY(holder.waitForFinished(5000));
    QCOMPARE(TUdisks().Unmount(m_stick), QString());
    QVERIFY(!IsMounted());
}

void TestUdisks::handsOffFromTheStick()
{
    const QString onStick = m_mount.MountPoint + "/removefromstick";
    QVERIFY(QFile::copy(REMOVEFROMSTICK, onStick));
    QVERIFY(QFile::setPermissions(onStick, QFile::ReadOwner | QFile::ExeOwner));
    QProcess process;
    process.setWorkingDirectory(m_mount.MountPoint);
    process.start(onStick, {m_mount.MountPoint, m_device});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray error = process.readAllStandardError();
    // The hand-off unmounted the stick its program ran from, then asked for the power-off.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(error.contains("Error.Failed: No usb device"), error.constData());
    QVERIFY(!IsMounted());
}

QTEST_GUILESS_MAIN(TestUdisks)
#include "tst_udisks.moc"
