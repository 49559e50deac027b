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

private:
    THolderProcess StartHolder(const QString& program, const QString& how, const QString& path,
                               const QString& winePrefix = {});
    TStickHolder HolderOf(const QProcess& process) const;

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
                                             const QString& path, const QString& winePrefix)
{
    THolderProcess process(new QProcess);
    if (!winePrefix.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WINEPREFIX", winePrefix);
        process->setProcessEnvironment(environment);
    }
    process->setProgram(program);
    process->setArguments({how, path});
    process->start();
    const bool ready = process->waitForReadyRead(10000) && process->readAll() == "ready\n";
    if (!ready)
        qWarning() << "holdstick did not start:" << process->readAllStandardError();
    return ready ? std::move(process) : nullptr;
}

TStickHolder TestStickHolders::HolderOf(const QProcess& process) const
{
    return {static_cast<int>(process.processId()), "holdstick"};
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

    QCOMPARE(FindStickHolders(m_stick), QList<TStickHolder>{HolderOf(*holder)});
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
    const QList<TStickHolder> found = FindStickHolders(m_stick);
    QCOMPARE(found, QList<TStickHolder>{HolderOf(*holder)});

    QVERIFY(EndStickHolders(found, m_stick, std::chrono::milliseconds(300)).isEmpty());
    QVERIFY(holder->waitForFinished(5000));
    QCOMPARE(holder->exitStatus(), QProcess::CrashExit);
    QCOMPARE(unrelated->state(), QProcess::Running);
}

// Wine names a Windows program's process after its .exe file; its wineserver serves every
// program of the same prefix. Copies of the holder stand for both.
void TestStickHolders::endsAWindowsProgramsWineserver()
{
    const QString programs = m_temp.filePath("elsewhere");
    for (const char* name : {"notepad.exe", "wineserver"})
        QVERIFY(QFile::copy(HOLDSTICK, programs + '/' + name));
    const QString prefix = m_temp.filePath("prefix");
    const auto windowsProgram =
        StartHolder(programs + "/notepad.exe", "cwd", m_stickFolder, prefix);
    const auto server = StartHolder(programs + "/wineserver", "cwd", programs, prefix);
    const auto otherServer =
        StartHolder(programs + "/wineserver", "cwd", programs, m_temp.filePath("other"));
    QVERIFY(windowsProgram && server && otherServer);
    const QList<TStickHolder> found = FindStickHolders(m_stick);
    const TStickHolder expected{static_cast<int>(windowsProgram->processId()), "notepad.exe"};
    QCOMPARE(found, QList<TStickHolder>{expected});

    QVERIFY(EndStickHolders(found, m_stick, std::chrono::milliseconds(300)).isEmpty());
    QVERIFY(server->waitForFinished(5000));
    QCOMPARE(otherServer->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestStickHolders)
#include "tst_stickholders.moc"
