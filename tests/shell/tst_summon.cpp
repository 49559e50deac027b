#include "CatalogueFixture.h"
#include "PrivateSession.h"
#include "uFrmMain.h"
#include "uStartRequest.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

Q_DECLARE_METATYPE(TStartRequest)

namespace {

const QString ServiceName = "org.velmo.Velmo";

bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

// A real VELMO on a drive with one program, chess.sh, which leaves a mark when it starts; on a
// session bus and an X server of the test's own.
class TSummonFixture {
public:
    TSummonFixture()
    {
        Catalogue.AddCategory("Games");
        Catalogue.AddProgram("Games", "Games/chess.sh", {}, true,
                             "#!/bin/sh\ntouch '" + Mark().toUtf8() + "'\n");
        QFile::copy(VELMO_PROGRAM, Catalogue.Drive.ProgramPath());
    }

    ~TSummonFixture()
    {
        for (QProcess* copy : m_owner.findChildren<QProcess*>()) {
            copy->kill();
            copy->waitForFinished();
        }
    }
    TSummonFixture(const TSummonFixture&) = delete;
    TSummonFixture& operator=(const TSummonFixture&) = delete;

    QString Mark() const { return Catalogue.Drive.Root() + "/../chess-started"; }

    // Started with the arguments; it runs until the fixture ends.
    QProcess* Start(const QStringList& arguments)
    {
        auto* process = new QProcess(&m_owner);
        process->setProcessEnvironment(SessionEnvironment(Bus.Address(), Display.Display()));
        process->start(Catalogue.Drive.ProgramPath(), arguments);
        return process;
    }

    bool Offered() const
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(Bus.Address(), "summon-test");
        return bus.interface()->isServiceRegistered(ServiceName);
    }

    TCatalogueFixture Catalogue;
    TPrivateSessionBus Bus;
    TPrivateDisplay Display;

private:
    QObject m_owner; // of the copies it started
};

} // namespace

class TestSummon : public QObject {
    Q_OBJECT

private slots:
    void startRequestReadsTheLine_data();
    void startRequestReadsTheLine();
    void findReachesTheRunningCopy();
    void boundKeyBringsTheWindowForward();
};

void TestSummon::startRequestReadsTheLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TStartRequest>("expected");
    QTest::newRow("nothing") << QStringList{} << TStartRequest{};
    QTest::newRow("show") << QStringList{"--show"} << TStartRequest{true, {}};
    QTest::newRow("find") << QStringList{"--find", "chess"} << TStartRequest{true, "chess"};
    QTest::newRow("find with blanks and Chinese")
        << QStringList{"--find", QString::fromUtf8("記事 本")}
        << TStartRequest{true, QString::fromUtf8("記事 本")};
    QTest::newRow("find without text") << QStringList{"--find"} << TStartRequest{};
    QTest::newRow("other words left alone")
        << QStringList{"-platform", "xcb", "--show"} << TStartRequest{true, {}};
}

void TestSummon::startRequestReadsTheLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(TStartRequest, expected);
    QCOMPARE(StartRequestOf(arguments), expected);
}

// --show with no copy running starts one that offers itself on the bus; --find then brings that
// one forward with the text in its find box, where Enter starts the program found.
void TestSummon::findReachesTheRunningCopy()
{
    TSummonFixture fixture;
    if (fixture.Bus.Address().isEmpty())
        QSKIP("dbus-daemon is not installed or does not start");
    if (fixture.Display.Display().isEmpty())
        QSKIP("Xvfb is not installed or does not start");
    QProcess* first = fixture.Start({"--show"});
    QVERIFY(WaitFor([&] { return fixture.Offered(); }));

    QProcess* second = fixture.Start({"--find", "chess"});
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);

    QVERIFY(fixture.Display.PressKeys("Return"));
    QVERIFY2(WaitFor([&] { return QFile::exists(fixture.Mark()); }),
             "Enter in the summoned window did not start the program found");
}

// The window binds the key of this machine's settings; a press shows it with the find box
// focused. Esc with the box empty would hide it, but only where a tray brings it back.
void TestSummon::boundKeyBringsTheWindowForward()
{
    TCatalogueFixture catalogue;
    auto* settings = Install<TRecordingMachineSettings>(Platform().Settings);
    settings->SummonKey = "Ctrl+Alt+K";
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QCOMPARE(catalogue.Drive.GlobalShortcut->Calls, QStringList{"Bind Ctrl+Alt+K"});
    auto* findBox = window.findChild<QLineEdit*>("RzFindEdit");
    QVERIFY(!window.isVisible());

    catalogue.Drive.GlobalShortcut->Press();

    QVERIFY(window.isVisible());
    QTRY_VERIFY(findBox->hasFocus());
    QTest::keyClick(findBox, Qt::Key_Escape);
    QVERIFY2(window.isVisible(), "hidden with no tray to bring it back");
}

QTEST_MAIN(TestSummon)
#include "tst_summon.moc"
