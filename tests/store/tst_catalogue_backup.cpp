// Backups of the catalogue as files: which ones the rotation keeps, a backup taken while another
// connection writes holds a state that connection committed, and a folder's list reads only
// what it should of files it cannot trust.

#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uBackupFolder.h"
#include "uBackupPlaces.h"
#include "uDataModule.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

const QDateTime Now(QDate(2026, 12, 13), QTime(12, 0), QTimeZone::utc());

using TTimes = QList<QDateTime>;

// Every `hours` hours back from Now, `count` times.
TTimes Every(int hours, int count)
{
    TTimes times;
    for (int i = 0; i < count; ++i)
        times.append(Now.addSecs(-qint64{hours} * 3600 * i));
    return times;
}

qint64 RowCount(const QString& filePath, const char* table)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement count(database.Handle(), QByteArray("SELECT count(*) FROM ") + table);
    count.Step();
    return count.Integer(0);
}

bool IntegrityOk(const QString& filePath)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement check(database.Handle(), "PRAGMA integrity_check");
    return check.Step() && check.Text(0) == "ok";
}

} // namespace

class TestCatalogueBackup : public QObject {
    Q_OBJECT

private slots:
    void rotationKeepsTheNewestAndOneADay_data();
    void rotationKeepsTheNewestAndOneADay();
    void backupWhileAnotherConnectionWritesIsConsistent();
    void listReadsOnlyWhatItShould_data();
    void listReadsOnlyWhatItShould();
    void stickFolderNameIsOneSafeComponent_data();
    void stickFolderNameIsOneSafeComponent();
};

void TestCatalogueBackup::rotationKeepsTheNewestAndOneADay_data()
{
    QTest::addColumn<TTimes>("madeAt");
    QTest::addColumn<TTimes>("removed");
    QTest::newRow("ten or fewer: all kept") << Every(1, 10) << TTimes{};
    // Twelve from one morning: the newest ten kept; the two oldest share the day of the newest.
    QTest::newRow("eleventh and twelfth of one day go") << TTimes(Every(0, 0) + [] {
        TTimes times;
        for (int i = 0; i < 12; ++i)
            times.append(Now.addSecs(-60 * i));
        return times;
    }()) << TTimes{Now.addSecs(-60 * 10), Now.addSecs(-60 * 11)};
    // One every 12 hours for 40 days: the newest ten, then the newest of each day in 30 days.
    const TTimes twiceADay = Every(12, 80);
    TTimes removed;
    for (qsizetype i = 10; i < twiceADay.size(); ++i) {
        const bool newestOfDay = twiceADay[i].time() == QTime(12, 0);
        const bool within30Days = twiceADay[i] > Now.addDays(-30);
        if (!(newestOfDay && within30Days))
            removed.append(twiceADay[i]);
    }
    QTest::newRow("twice a day for 40 days") << twiceADay << removed;
    QTest::newRow("old ones beyond the ten go")
        << TTimes(Every(1, 10) + TTimes{Now.addDays(-31), Now.addDays(-60)})
        << TTimes{Now.addDays(-31), Now.addDays(-60)};
}

void TestCatalogueBackup::rotationKeepsTheNewestAndOneADay()
{
    QFETCH(TTimes, madeAt);
    QFETCH(TTimes, removed);
    qputenv("TZ", "UTC");
    TTimes actual = BackupsToRemove(madeAt, Now);
    std::sort(actual.begin(), actual.end());
    std::sort(removed.begin(), removed.end());
    QCOMPARE(actual, removed);
}

void TestCatalogueBackup::backupWhileAnotherConnectionWritesIsConsistent()
{
    TTempDrive drive;
    Tdm catalogue;
    OpenCatalogue(catalogue);
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    constexpr int RowsPerChange = 10;

    // The other connection adds ten categories in each of its transactions, on and on, with
    // a breath between them as a program's changes have.
    std::atomic<bool> stop = false;
    std::atomic<int> changes = 0;
    std::thread writer([&] {
        TSqliteDatabase other(filePath);
        sqlite3_busy_timeout(other.Handle(), 10000);
        for (int change = 0; !stop; ++change) {
            other.InTransaction([&] {
                for (int row = 0; row < RowsPerChange; ++row) {
                    TSqliteStatement insert(other.Handle(), "INSERT INTO t_scg VALUES (0, ?1, 0)");
                    insert.Bind(1, QString("%1-%2").arg(change).arg(row)).Run();
                }
            });
            ++changes;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto stopWriter = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    const QString folder = drive.Root() + "/backups";
    qint64 previous = 0;
    for (int i = 0; i < 20; ++i) {
        const auto made = catalogue.BackUp(folder, Now.addSecs(i));
        QVERIFY(made);
        QVERIFY(IntegrityOk(made.Value()));
        const qint64 rows = RowCount(made.Value(), "t_scg");
        QCOMPARE(rows % RowsPerChange, 0);
        QVERIFY(rows >= previous);
        previous = rows;
    }
    QVERIFY2(previous > 0 && changes > 20,
             "the writer hardly wrote, so the backups proved nothing");
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), KeptNewest); // rotated as it went
}

void TestCatalogueBackup::listReadsOnlyWhatItShould_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("readable");
    QTest::newRow("a catalogue") << "catalogue" << true << true;
    QTest::newRow("not a database") << "text" << true << false;
    QTest::newRow("a database of another program") << "foreign" << true << false;
    QTest::newRow("views by the catalogue's table names") << "views" << true << false;
    QTest::newRow("a link to a catalogue") << "link" << false << false;
    QTest::newRow("a folder") << "folder" << false << false;
    QTest::newRow("another name") << "name" << false << false;
}

void TestCatalogueBackup::listReadsOnlyWhatItShould()
{
    QFETCH(QString, kind);
    QFETCH(bool, listed);
    QFETCH(bool, readable);
    TTempDrive drive;
    Tdm catalogue;
    OpenCatalogue(catalogue);
    catalogue.AddShortCutGroup({"a", 0});
    const QString folder = drive.Root() + "/backups";
    QDir().mkpath(folder);
    const QString name = kind == "name" ? "velmo-2026-12-13.db" : BackupFileName(Now);
    const QString path = folder + '/' + name;
    if (kind == "catalogue" || kind == "link") {
        QVERIFY(catalogue.BackUp(drive.Root(), Now));
        if (kind == "catalogue")
            QFile::rename(drive.Root() + '/' + name, path);
        else
            QFile::link(drive.Root() + '/' + name, path);
    } else if (kind == "text") {
        drive.WriteFile("backups/" + name, QByteArray(4096, 'x'));
    } else if (kind == "folder") {
        QDir().mkpath(path);
    } else {
        TSqliteDatabase database(path);
        if (kind == "views")
            // Endless, were it ever counted.
            database.Execute("CREATE VIEW t_sc AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL"
                             " SELECT i + 1 FROM n) SELECT i FROM n;"
                             " CREATE VIEW t_scg AS SELECT * FROM t_sc");
        else
            database.Execute("CREATE TABLE notes (text TEXT)");
    }

    const QList<TBackupEntry> entries = ListBackups(folder);
    QCOMPARE(entries.size(), listed ? 1 : 0);
    if (!listed)
        return;
    QCOMPARE(entries[0].FilePath, path);
    QCOMPARE(entries[0].MadeAt, Now);
    QCOMPARE(entries[0].Readable, readable);
    QCOMPARE(entries[0].Categories, readable ? 1 : 0);
    QCOMPARE(PassesIntegrityCheck(path), readable);
}

void TestCatalogueBackup::stickFolderNameIsOneSafeComponent_data()
{
    QTest::addColumn<TStickIdentity>("stick");
    QTest::addColumn<QString>("name");
    QTest::newRow("uuid") << TStickIdentity{"1234-ABCD", "STICK", 1000} << "1234-ABCD";
    QTest::newRow("label and size") << TStickIdentity{{}, "MY STICK", 1000} << "MY_STICK-1000";
    QTest::newRow("no label") << TStickIdentity{{}, {}, 1000} << "stick-1000";
    QTest::newRow("separators and dots") << TStickIdentity{"../..", {}, 0} << "_._..";
    QTest::newRow("not ASCII") << TStickIdentity{{}, "隨身碟", 5} << "___-5";
    QTest::newRow("long") << TStickIdentity{QString(300, 'a'), {}, 0} << QString(64, 'a');
}

void TestCatalogueBackup::stickFolderNameIsOneSafeComponent()
{
    QFETCH(TStickIdentity, stick);
    QFETCH(QString, name);
    QCOMPARE(StickFolderName(stick), name);
}

QTEST_MAIN(TestCatalogueBackup)
#include "tst_catalogue_backup.moc"
