#include "PrivateMount.h"
#include "uStickHolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// A holder process ends with its test.
struct TEndProcess {
    void operator()(QProcess* process) const
    {
        process->kill();
        process->waitForFinished();
        delete process;
    }
};
using THolderProcess = std::unique_ptr<QProcess, TEndProcess>;

// How a holder process is started: its Wine prefix (empty: Wine's default one) and, for
// another user's process, that user (the test then runs as root).
struct THolderStart {
    QString WinePrefix;
    uid_t User = getuid();
};

constexpr uid_t Nobody = 65534;

// What was found, as "name pid" lines, the wineservers marked.
QStringList Listed(const TStickHolders& holders)
{
    QStringList listed;
    for (const TStickHolder& holder : holders)
        listed.append(QString("%1 %2%3")
                          .arg(holder.Name)
                          .arg(holder.Pid)
                          .arg(holder.ServesWindowsPrograms ? " (serves)" : ""));
    return listed;
}

QString ListedLine(const QString& name, const QProcess& process, bool serves = false)
{
    return QString("%1 %2%3").arg(name).arg(process.processId()).arg(serves ? " (serves)" : "");
}

// Still running a while after the holders were ended: it was not signalled.
bool Survives(QProcess& process)
{
    return !process.waitForFinished(200);
}

} // namespace

// The stick is a tmpfs mounted for this test only; the processes that hold it are real.
class TestStickHolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findsEveryWayOfHolding_data();
    void findsEveryWayOfHolding();
    void endsTheHolders_data();
    void endsTheHolders();
    void endsAWindowsProgramsWineserver();
    void leavesAloneWhatWasNotListed_data();
    void leavesAloneWhatWasNotListed();
    void leavesAloneAProcessGivenAListedId();

private:
    THolderProcess StartHolder(const QString& program, const QString& how, const QString& path,
                               const THolderStart& start = {});
    QString ProgramCopy(const QString& name);

    QTemporaryDir m_temp;
    QString m_stickFolder;
    std::unique_ptr<TPrivateMount> m_mount;
    TMountEntry m_stick;
};

void TestStickHolders::initTestCase()
{
    QVERIFY(m_temp.isValid());
    m_stickFolder = m_temp.filePath("stick");
    QVERIFY(QDir().mkpath(m_stickFolder));
    QVERIFY(QDir().mkpath(m_temp.filePath("elsewhere")));
    m_mount = std::make_unique<TPrivateMount>(m_stickFolder, "tmpfs");
    if (!m_mount->Mounted())
        QSKIP(qPrintable("no temporary stick can be mounted: " + m_mount->Why()));
    m_stick = {m_stickFolder, "tmpfs", "velmo-test-stick"};
    QFile file(m_stickFolder + "/data.bin");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(4096, 'd')) == 4096);
    // The stick's own program, as a program started from the stick would be.
    QVERIFY(QFile::copy(HOLDSTICK, m_stickFolder + "/holdstick"));
    QVERIFY(
        QFile::setPermissions(m_stickFolder + "/holdstick", QFile::ReadOwner | QFile::ExeOwner));
}

THolderProcess TestStickHolders::StartHolder(const QString& program, const QString& how,
                                             const QString& path, const THolderStart& start)
{
    THolderProcess process(new QProcess);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("WINEPREFIX");
    if (!start.WinePrefix.isEmpty())
        environment.insert("WINEPREFIX", start.WinePrefix);
    if (start.User != getuid())
        environment.insert("HOLDSTICK_AS_UID", QString::number(start.User));
    process->setProcessEnvironment(environment);
    process->setProgram(program);
    process->setArguments({how, path});
    process->start();
    const bool ready = process->waitForReadyRead(10000) && process->readAll() == "ready\n";
    if (!ready)
        qWarning() << "holdstick did not start:" << process->readAllStandardError();
    return ready ? std::move(process) : nullptr;
}

// A copy of the holder under another name off the stick: Wine names a Windows program's
// process after its .exe file, and its server is "wineserver".
QString TestStickHolders::ProgramCopy(const QString& name)
{
    const QString copy = m_temp.filePath("elsewhere/" + name);
    if (!QFile::exists(copy) && !QFile::copy(HOLDSTICK, copy))
        qWarning() << "cannot copy the holder to" << copy;
    return copy;
}

void TestStickHolders::findsEveryWayOfHolding_data()
{
    QTest::addColumn<QString>("program"); // on the stick or not
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("path"); // relative to the stick
    QTest::newRow("working folder") << HOLDSTICK << "cwd"
                                    << "";
    QTest::newRow("open file") << HOLDSTICK << "open"
                               << "/data.bin";
    QTest::newRow("mapped file") << HOLDSTICK << "map"
                                 << "/data.bin";
    QTest::newRow("program file") << "stick"
                                  << "cwd"
                                  << "/../elsewhere";
}

void TestStickHolders::findsEveryWayOfHolding()
{
    QFETCH(QString, program);
    QFETCH(QString, how);
    QFETCH(QString, path);
    if (program == "stick")
        program = m_stickFolder + "/holdstick";
    const auto holder = StartHolder(program, how, m_stickFolder + path);
    QVERIFY(holder);
    // An unrelated process, and this test (standing for VELMO) holding a file on the stick.
    const auto unrelated = StartHolder(HOLDSTICK, "cwd", m_temp.filePath("elsewhere"));
    QVERIFY(unrelated);
    QFile ownFile(m_stickFolder + "/data.bin");
    QVERIFY(ownFile.open(QIODevice::ReadOnly));

    QCOMPARE(Listed(FindStickHolders(m_stick)), QStringList{ListedLine("holdstick", *holder)});
}

void TestStickHolders::endsTheHolders_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("ends on SIGTERM") << "cwd";
    QTest::newRow("ignores SIGTERM") << "stubborn";
}

void TestStickHolders::endsTheHolders()
{
    QFETCH(QString, how);
    const auto holder = StartHolder(HOLDSTICK, how, m_stickFolder);
    QVERIFY(holder);
    const auto unrelated = StartHolder(HOLDSTICK, "cwd", m_temp.filePath("elsewhere"));
    QVERIFY(unrelated);
    const TStickHolders found = FindStickHolders(m_stick);
    QCOMPARE(Listed(found), QStringList{ListedLine("holdstick", *holder)});

    QVERIFY(EndStickHolders(found, m_stick, std::chrono::milliseconds(300)).empty());
    QVERIFY(holder->waitForFinished(5000));
    QCOMPARE(holder->exitStatus(), QProcess::CrashExit);
    QVERIFY(Survives(*unrelated));
}

// A wineserver serves every Windows program of its prefix: the one of the listed program's
// prefix is listed with it, marked, and ended with it.
void TestStickHolders::endsAWindowsProgramsWineserver()
{
    const QString prefix = m_temp.filePath("prefix");
    const auto windowsProgram =
        StartHolder(ProgramCopy("notepad.exe"), "cwd", m_stickFolder, {prefix});
    const auto server = StartHolder(ProgramCopy("wineserver"), "cwd", m_temp.path(), {prefix});
    QVERIFY(windowsProgram && server);
    const TStickHolders found = FindStickHolders(m_stick);
    QCOMPARE(Listed(found), (QStringList{ListedLine("notepad.exe", *windowsProgram),
                                         ListedLine("wineserver", *server, true)}));

    QVERIFY(EndStickHolders(found, m_stick, std::chrono::milliseconds(300)).empty());
    QVERIFY(windowsProgram->waitForFinished(5000));
    QVERIFY(server->waitForFinished(5000));
}

// Beside a listed Windows program of a prefix, a process that was not listed is never
// signalled: another user's, on the stick or a wineserver of the same prefix, and the
// wineservers of other prefixes or of a program that is no Windows program.
void TestStickHolders::leavesAloneWhatWasNotListed_data()
{
    QTest::addColumn<QString>("holder");    // the program that holds the stick, listed
    QTest::addColumn<QString>("bystander"); // the program that is not listed
    QTest::addColumn<bool>("onStick");      // whether the bystander holds the stick
    QTest::addColumn<QString>("prefix");    // the bystander's: "same", "other" or "" (default)
    QTest::addColumn<bool>("otherUser");    // the bystander's user
    QTest::newRow("another user's holder of the stick") << "notepad.exe"
                                                        << "holdstick" << true << "same" << true;
    QTest::newRow("another user's wineserver of the same prefix")
        << "notepad.exe"
        << "wineserver" << false << "same" << true;
    QTest::newRow("wineserver of another prefix") << "notepad.exe"
                                                  << "wineserver" << false << "other" << false;
    QTest::newRow("wineserver of the default prefix") << "notepad.exe"
                                                      << "wineserver" << false << "" << false;
    QTest::newRow("wineserver beside a program that is no Windows program")
        << "holdstick"
        << "wineserver" << false << "same" << false;
}

void TestStickHolders::leavesAloneWhatWasNotListed()
{
    QFETCH(QString, holder);
    QFETCH(QString, bystander);
    QFETCH(bool, onStick);
    QFETCH(QString, prefix);
    QFETCH(bool, otherUser);
    if (otherUser && getuid() != 0)
        QSKIP("another user's process can only be made as root");
    const QString samePrefix = m_temp.filePath("prefix");
    const auto listed = StartHolder(ProgramCopy(holder), "cwd", m_stickFolder, {samePrefix});
    const QString bystanderPrefix = prefix == "same"   ? samePrefix
                                    : prefix.isEmpty() ? QString()
                                                       : m_temp.filePath(prefix);
    const auto notListed =
        StartHolder(ProgramCopy(bystander), "cwd", onStick ? m_stickFolder : m_temp.path(),
                    {bystanderPrefix, otherUser ? Nobody : getuid()});
    QVERIFY(listed && notListed);
    const TStickHolders found = FindStickHolders(m_stick);
    QCOMPARE(Listed(found), QStringList{ListedLine(holder, *listed)});

    EndStickHolders(found, m_stick, std::chrono::milliseconds(300));
    QVERIFY(listed->waitForFinished(5000));
    QVERIFY(Survives(*notListed));
}

// The listed holder ends and a new holder of the stick (the same program) gets its process id
// before the holders are ended: the new one survives. Made in a pid namespace of its own,
// where the next process id can be chosen.
void TestStickHolders::leavesAloneAProcessGivenAListedId()
{
    QProcess reuse;
    // Under AddressSanitizer: its leak check cannot stop a process whose /proc is a pid
    // namespace's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    reuse.setProcessEnvironment(environment);
    reuse.start(REUSEDPID, {m_stickFolder, HOLDSTICK});
    QVERIFY(reuse.waitForFinished(20000));
    const QByteArray why = reuse.readAllStandardError();
    constexpr int NotHere = 77;
    if (reuse.exitCode() == NotHere)
        QSKIP(qPrintable("no pid namespace whose next process id can be chosen: " + why));
    QCOMPARE(reuse.exitStatus(), QProcess::NormalExit);
    QVERIFY2(reuse.exitCode() == 0, why.constData());
}

QTEST_GUILESS_MAIN(TestStickHolders)
#include "tst_stickholders.moc"
