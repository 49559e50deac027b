/*
 * Drives TGlobalShortcut against a Python portal script on a private D-Bus session bus.
 * initTestCase points this process's session bus at that private bus once. Each test then starts
 * the script with StartFake, binds a key, reads back the calls the script recorded and asks it to
 * send a press; cleanup kills the script after every test. The last test runs with no script and
 * no DISPLAY, and expects Bind to find no way to bind at all.
 */
#include "PrivateSession.h"
#include "uGlobalShortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

// Lets TGlobalKeyRefusal be held in a QVariant.
Q_DECLARE_METATYPE(TGlobalKeyRefusal)

namespace {

const QString FakePortal = QStringLiteral(VELMO_TESTS_SUPPORT) + "/fake-portal.py";

QDBusMessage FakeCall(const QString& method)
{
    // Calls go to the portal's service name, but to an object path and interface of the script's
    // own that carry its test controls.
    return QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/velmo/FakePortal",
                                          "org.velmo.FakePortal", method);
}

QStringList Calls()
{
    // value(0) gives an empty list when the reply has no arguments, so QTRY_COMPARE keeps polling
    // instead of reading past the end.
    return QDBusConnection::sessionBus()
        .call(FakeCall("Calls"))
        .arguments()
        .value(0)
        .toStringList();
}

} // namespace

// The global key through the desktop's portal. No desktop here offers one, so the portal is
// the stand-in tests/support/fake-portal.py, on a session bus of the test's own.
class TestPortalShortcut : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keyGoesThroughThePortal_data();
    void keyGoesThroughThePortal();
    void newKeyClosesTheOldSession();
    void withoutPortalTheX11GrabAnswers();

private:
    bool StartFake(const QStringList& flags);

    std::unique_ptr<TPrivateSessionBus> m_bus;
    QProcess m_fake;
};

void TestPortalShortcut::initTestCase()
{
    QProcess probe;
    probe.start("/usr/bin/python3", {"-c", "import dbus, dbus.mainloop.glib, gi"});
    if (!probe.waitForFinished() || probe.exitCode() != 0)
        QSKIP("the stand-in portal needs /usr/bin/python3 with python3-dbus and python3-gi");
    m_bus = std::make_unique<TPrivateSessionBus>();
    if (m_bus->Address().isEmpty())
        QSKIP("dbus-daemon is not installed or does not start");
    // Before the first use of the session bus, which Qt connects to once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->Address().toUtf8());
    // With DISPLAY unset no X11 grab is possible, so any success has to come through the portal.
    qunsetenv("DISPLAY");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestPortalShortcut::cleanup()
{
    // Killing the script after each test lets the next test start a fresh one; the last test
    // depends on none running.
    m_fake.kill();
    m_fake.waitForFinished();
}

bool TestPortalShortcut::StartFake(const QStringList& flags)
{
    m_fake.start("/usr/bin/python3", QStringList{FakePortal} + flags);
    // Loops until a whole line can be read; each wait gives up after 10 seconds, which ends the
    // loop.
    while (!m_fake.canReadLine() && m_fake.waitForReadyRead(10000)) {
    }
    // The script's first line must be exactly "ready\n" before any bind is tried.
    const bool ready = m_fake.readLine() == "ready\n";
    if (!ready)
        qWarning() << "the stand-in portal does not start:" << m_fake.readAllStandardError();
    return ready;
}

void TestPortalShortcut::keyGoesThroughThePortal_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << QStringList{} << true;
    QTest::newRow("declined by the user") << QStringList{"--decline"} << false;
}

void TestPortalShortcut::keyGoesThroughThePortal()
{
    QFETCH(QStringList, flags);
    QFETCH(bool, accepted);
    QVERIFY(StartFake(flags));
    TGlobalShortcut shortcut;
    int presses = 0;
    shortcut.SetPressed("Show VELMO", [&presses] { ++presses; });

    // Bind succeeds once the request is made; a user's decline arrives later and shows only
    // through Bound().
    QVERIFY(shortcut.Bind("Meta+Alt+Space"));

    // "Meta+Alt+Space" is proposed as "ALT+LOGO+space" under the shortcut id summon, with the
    // description given to SetPressed.
    const QString proposed = "BindShortcuts summon ALT+LOGO+space Show VELMO";
    QTRY_COMPARE(Calls(), (QStringList{"CreateSession", proposed}));
    // Asks the script to activate the bound shortcut.
    QDBusConnection::sessionBus().call(FakeCall("Press"));
    if (accepted) {
        QTRY_COMPARE(presses, 1);
        QVERIFY(shortcut.Bound());
    } else {
        QTRY_VERIFY(!shortcut.Bound());
        QCOMPARE(shortcut.Bound().Failure(), TGlobalKeyRefusal::Declined);
        QCOMPARE(presses, 0);
    }
}

void TestPortalShortcut::newKeyClosesTheOldSession()
{
    QVERIFY(StartFake({}));
    TGlobalShortcut shortcut;
    int presses = 0;
    shortcut.SetPressed("Show VELMO", [&presses] { ++presses; });
    QVERIFY(shortcut.Bind("Meta+Alt+Space"));
    QTRY_COMPARE(Calls().size(), 2);

    QVERIFY(shortcut.Bind("Ctrl+Alt+K"));

    // The first two calls belong to the first bind; the rebind must close that session before
    // creating a new one.
    QTRY_COMPARE(Calls().mid(2), (QStringList{"Close", "CreateSession",
                                              "BindShortcuts summon CTRL+ALT+k Show VELMO"}));
    QDBusConnection::sessionBus().call(FakeCall("Press"));
    QTRY_COMPARE(presses, 1);
    // The 100 ms wait gives an old session time to deliver a second press if it were still open.
    QTest::qWait(100);
    QCOMPARE(presses, 1); // once: the old session is gone
}

void TestPortalShortcut::withoutPortalTheX11GrabAnswers()
{
    TGlobalShortcut shortcut;
    const auto bound = shortcut.Bind("Meta+Alt+Space");
    QVERIFY(!bound);
    QCOMPARE(bound.Failure(), TGlobalKeyRefusal::NoWay); // and there is no X server here
}

QTEST_GUILESS_MAIN(TestPortalShortcut)
#include "tst_portalshortcut.moc"
