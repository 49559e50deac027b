// The small file in data/ that remembers the last run's drive: kept across runs, and read as
// remembering nothing when a stick brings a damaged or oversized one.

#include "TestSupport.h"
#include "uLastRun.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Each test builds a new TTempDrive, so no row sees a file left in data/ by another row.
class TestLastRun : public QObject {
    Q_OBJECT

private slots:
    void keptAcrossRuns();
    void untrustedFileRemembersNothing_data();
    void untrustedFileRemembersNothing();
};

void TestLastRun::keptAcrossRuns()
{
    TTempDrive drive;
    QDir().mkpath(drive.DataDir());
    TLastRun written(drive.DataDir());
    QVERIFY(written.Drive.isEmpty());
    // The drive name holds non-ASCII characters and a newline, so the comparison below shows that
    // both survive Save and the later read unchanged.
    written.Drive = QString::fromUtf8("/media/alice/隨身碟\n2");
    written.DeclinedOwnDrive = "/media/alice/STICK1";
    written.DeclinedNamedDrive = "/media/alice/STICK";
    QVERIFY(written.Save());

    // A second object built on the same folder reads back only what Save put in the file; nothing
    // is shared with the first object in memory.
    const TLastRun read(drive.DataDir());
    QCOMPARE(read.Drive, written.Drive);
    QCOMPARE(read.DeclinedOwnDrive, written.DeclinedOwnDrive);
    QCOMPARE(read.DeclinedNamedDrive, written.DeclinedNamedDrive);
}

void TestLastRun::untrustedFileRemembersNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("drive=/media/alice/OLD");
    QTest::newRow("not an object") << QByteArray(R"(["/media/alice/OLD"])");
    QTest::newRow("not text") << QByteArray(R"({"drive": 42})");
    // Apart from its size, this row is well-formed JSON with a text "drive". Only going past 64
    // KiB should make the reader drop it.
    QTest::newRow("larger than 64 KiB")
        << QByteArray(R"({"drive": "/media/alice/OLD", "padding": ")") + QByteArray(70000, 'x') +
               "\"}";
}

void TestLastRun::untrustedFileRemembersNothing()
{
    QFETCH(QByteArray, content);
    TTempDrive drive;
    // The file is written straight into data/ under the name TLastRun::FileName() gives, without
    // Save, so only the constructor's own checks stand between it and the fields.
    drive.WriteFile("data/" + TLastRun::FileName(), content);
    const TLastRun read(drive.DataDir());
    QCOMPARE(read.Drive, QString());
    QCOMPARE(read.DeclinedNamedDrive, QString());
}

QTEST_MAIN(TestLastRun)
#include "tst_lastrun.moc"
