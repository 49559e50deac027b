// Backups of the catalogue as files: which ones the rotation keeps, a backup taken while another
// connection writes holds a state that connection committed, a folder's list reads only what it
// should of files it cannot trust, nothing planted in a backup folder leads a backup elsewhere,
// and only copies cut short in VELMO's own folders are cleaned up.

#include "LoopStick.h"
#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uBackupFolder.h"
#include "uBackupPlaces.h"
#include "uDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <optional>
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

// The names in a folder, hidden ones too.
QStringList NamesIn(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// While it lives, the engine's default way to files plants a link to a victim at the name of
// every scratch file the moment before the engine opens it: as someone with the stick might,
// once the name is known.
class TPlantingVfs {
public:
    explicit TPlantingVfs(const QString& victim)
    {
        Real = sqlite3_vfs_find(nullptr);
        Victim = victim;
        Planting = *Real;
        Planting.zName = "planting";
        Planting.xFullPathname = PlantThenResolve;
        sqlite3_vfs_register(&Planting, 1);
    }
    ~TPlantingVfs()
    {
        sqlite3_vfs_register(Real, 1);
        sqlite3_vfs_unregister(&Planting);
    }
    TPlantingVfs(const TPlantingVfs&) = delete;
    TPlantingVfs& operator=(const TPlantingVfs&) = delete;

private:
    static int PlantThenResolve(sqlite3_vfs* vfs, const char* name, int size, char* resolved)
    {
        const QString path = QFile::decodeName(name);
        const QString fileName = QFileInfo(path).fileName();
        if (fileName.startsWith('.') && fileName.endsWith(".part")) {
            QFile::remove(path);
            QFile::link(Victim, path);
        }
        return Real->xFullPathname(vfs, name, size, resolved);
    }

    static inline sqlite3_vfs* Real = nullptr;
    static inline QString Victim;
    static inline sqlite3_vfs Planting{};
};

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
    void nothingPlantedLeadsABackupElsewhere_data();
    void nothingPlantedLeadsABackupElsewhere();
    void onlyCopiesCutShortInOwnFoldersAreRemoved_data();
    void onlyCopiesCutShortInOwnFoldersAreRemoved();
    void copyKeepsTheFileItReplaces_data();
    void copyKeepsTheFileItReplaces();
    void catalogueLargerThanVelmoWritesIsNotBackedUp();
    void stickWithAnothersSerialKeepsToItsOwnBackups();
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

void TestCatalogueBackup::nothingPlantedLeadsABackupElsewhere_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("made");
    // A link by the backup folder's name: the backup would land wherever it points.
    QTest::newRow("the backup folder is a link") << "linked folder" << false;
    // Where the scratch copy was once made: neither written through nor removed.
    QTest::newRow("a link at the scratch name of old") << "old scratch name" << true;
    // Planted once the scratch file's name is known: the engine does not open it.
    QTest::newRow("a link at the scratch file as it is opened") << "scratch name" << false;
    QTest::newRow("nothing planted") << "" << true;
}

void TestCatalogueBackup::nothingPlantedLeadsABackupElsewhere()
{
    QFETCH(QString, planted);
    QFETCH(bool, made);
    TTempDrive drive;
    Tdm catalogue;
    OpenCatalogue(catalogue);
    catalogue.AddShortCutGroup({"a", 0});
    const QString victim = drive.WriteFile("elsewhere/victim.db", "the victim's");
    const QString elsewhere = QFileInfo(victim).absolutePath();
    const QString folder = drive.Root() + "/backups";
    const QString backup = folder + '/' + BackupFileName(Now);
    QStringList plantedNames;
    if (planted == "linked folder") {
        QVERIFY(QFile::link(elsewhere, folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        if (planted == "old scratch name") {
            QVERIFY(QFile::link(victim, backup + ".part"));
            plantedNames.append(BackupFileName(Now) + ".part");
        }
    }
    std::optional<TPlantingVfs> planting;
    if (planted == "scratch name")
        planting.emplace(victim);

    const TResult<QString, TBackupFailure> result = catalogue.BackUp(folder, Now);
    planting.reset();

    QCOMPARE(bool(result), made);
    if (planted == "linked folder")
        QCOMPARE(result.Failure().Problem, TBackupProblem::NotAFolder);
    QCOMPARE(NamesIn(elsewhere), QStringList{"victim.db"});
    QFile victimFile(victim);
    QVERIFY(victimFile.open(QIODevice::ReadOnly));
    QCOMPARE(victimFile.readAll(), "the victim's");
    if (planted == "linked folder")
        return;
    QStringList expected = plantedNames;
    if (made)
        expected.append(BackupFileName(Now));
    expected.sort();
    QCOMPARE(NamesIn(folder), expected);
    if (made) {
        QVERIFY(IntegrityOk(backup));
        QCOMPARE(RowCount(backup, "t_scg"), 1);
    }
}

void TestCatalogueBackup::onlyCopiesCutShortInOwnFoldersAreRemoved_data()
{
    // A file made before the catalogue is opened and backed up, from the drive's root.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a backup's scratch copy in a backup folder")
        << "backups/.velmo-20261213-110000.db.k3x9a.part" << true;
    QTest::newRow("the catalogue's scratch copy beside it") << "data/.velmo.db.k3x9a.part" << true;
    QTest::newRow("another file's scratch name in a backup folder")
        << "backups/.notes.txt.k3x9a.part" << false;
    QTest::newRow("a backup's name with .part, not hidden")
        << "backups/velmo-20261213-110000.db.part" << false;
    QTest::newRow("the catalogue's scratch name in a backup folder")
        << "backups/.velmo.db.k3x9a.part" << false;
    QTest::newRow("a backup's scratch name beside the catalogue")
        << "data/.velmo-20261213-110000.db.k3x9a.part" << false;
    QTest::newRow("a backup's scratch name in another folder")
        << "exports/.velmo-20261213-110000.db.k3x9a.part" << false;
}

void TestCatalogueBackup::onlyCopiesCutShortInOwnFoldersAreRemoved()
{
    QFETCH(QString, file);
    QFETCH(bool, removed);
    TTempDrive drive;
    const QString path = drive.WriteFile(file, "cut short");
    QVERIFY(QDir().mkpath(drive.Root() + "/backups"));
    Tdm catalogue;
    OpenCatalogue(catalogue);

    QVERIFY(catalogue.BackUp(drive.Root() + "/backups", Now));

    QCOMPARE(QFileInfo::exists(path), !removed);
}

void TestCatalogueBackup::copyKeepsTheFileItReplaces_data()
{
    QTest::addColumn<QString>("fsType"); // the drive's; empty for the test's own folder
    QTest::addColumn<bool>("keptNameTaken");
    QTest::newRow("kept as a second name") << "" << false;
    QTest::newRow("kept as a copy on a stick without links") << "exfat" << false;
    QTest::newRow("the kept name taken: nothing replaced") << "" << true;
}

void TestCatalogueBackup::copyKeepsTheFileItReplaces()
{
    QFETCH(QString, fsType);
    QFETCH(bool, keptNameTaken);
    TTempDrive drive;
    const QString folder = drive.Root() + "/stick";
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<TLoopStick> stick;
    if (!fsType.isEmpty()) {
        stick = std::make_unique<TLoopStick>(folder, fsType);
        if (!stick->Mounted())
            QSKIP(qPrintable("no " + fsType + " stick: " + stick->Why()));
    }
    const QString backup = drive.Root() + "/backup.db";
    TSqliteDatabase(backup).Execute("CREATE TABLE t_scg (n); INSERT INTO t_scg VALUES (1), (2)");
    const QString target = folder + "/velmo.db";
    TSqliteDatabase(target).Execute("CREATE TABLE t_scg (n); INSERT INTO t_scg VALUES (1)");
    const QString kept = folder + "/velmo-kept.db";
    if (keptNameTaken)
        drive.WriteFile("stick/velmo-kept.db", "the user's");
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray replaced = bytesOf(target);
    const QByteArray keptBefore = bytesOf(kept);

    const TOutcome<TBackupFailure> copied =
        CopyDatabaseFile(backup, target, TFolderLink::Refused, kept);

    QCOMPARE(bool(copied), !keptNameTaken);
    QCOMPARE(NamesIn(folder), (QStringList{"velmo-kept.db", "velmo.db"}));
    QCOMPARE(bytesOf(kept), keptNameTaken ? keptBefore : replaced);
    QCOMPARE(RowCount(target, "t_scg"), keptNameTaken ? 1 : 2);
}

// A catalogue of 1.5 GB made almost entirely of holes, its header telling that size: it takes
// nothing on the stick, and a backup would write all of it.
void TestCatalogueBackup::catalogueLargerThanVelmoWritesIsNotBackedUp()
{
    constexpr qint64 HollowBytes = 1536LL * 1024 * 1024;
    TTempDrive drive;
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    {
        Tdm catalogue;
        OpenCatalogue(catalogue);
        catalogue.AddShortCutGroup({"Tools", 0});
    }
    {
        QFile file(filePath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray header = file.read(100);
        const qint64 pageBytes = (quint8(header[16]) << 8) | quint8(header[17]);
        QVERIFY(file.resize(HollowBytes));
        qToBigEndian(quint32(HollowBytes / pageBytes), header.data() + 28);
        header.replace(92, 4, header.mid(24, 4)); // the size is valid for this change
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(header), 100);
    }
    Tdm catalogue; // the shortcuts' pages are checked after the first frame
    QVERIFY(catalogue.DataModuleCreate(TWholeFileCheck::Later));

    for (const TBackupFolder& folder : BackupFoldersOf(catalogue.DataDir)) {
        const TResult<QString, TBackupFailure> made = catalogue.BackUp(folder, Now);
        QVERIFY(!made);
        QCOMPARE(made.Failure().Problem, TBackupProblem::TooLarge);
        QCOMPARE(NamesIn(folder.Path), QStringList{}); // not even a scratch file left
    }
}

// Anyone can give a stick another's filesystem serial: here two catalogues on one drive. The
// victim's backups on this computer are neither removed by the other's rotation nor listed for
// it, and the other's are never offered to the victim as its own.
void TestCatalogueBackup::stickWithAnothersSerialKeepsToItsOwnBackups()
{
    TTempDrive drive;
    Tdm victim;
    OpenCatalogue(victim);
    victim.AddShortCutGroup({"victim's", 0});
    const TBackupFolder victimFolder = BackupFoldersOf(victim.DataDir).last();
    QCOMPARE(victimFolder.Place, TBackupPlace::Computer);
    const auto victimBackup = victim.BackUp(victimFolder, Now.addDays(-40));
    QVERIFY(victimBackup);

    QVERIFY(QDir().mkpath(drive.Root() + "/clone"));
    drive.SetProgramPath(drive.Root() + "/clone/velmo");
    Tdm clone;
    OpenCatalogue(clone);
    clone.AddShortCutGroup({"clone's", 0});
    clone.AddShortCutGroup({"more of the clone's", 0});
    const TBackupFolder cloneFolder = BackupFoldersOf(clone.DataDir).last();
    QVERIFY(cloneFolder.Path != victimFolder.Path);
    for (int i = 0; i < 11; ++i)
        QVERIFY(clone.BackUp(cloneFolder, Now.addSecs(60 * i)));

    QVERIFY(QFileInfo::exists(victimBackup.Value()));
    const QList<TPlacedBackup> victimsOwn = BackupsOfThisStick(victim.DataDir);
    QCOMPARE(victimsOwn.size(), 1);
    QCOMPARE(victimsOwn[0].Entry.FilePath, victimBackup.Value());
    for (const TPlacedBackup& backup : BackupsOfThisStick(clone.DataDir))
        QCOMPARE(backup.Entry.Categories, 2);
    // A backup of the clone put in the victim's folder is still not the victim's.
    QVERIFY(QFile::copy(cloneFolder.Path + '/' + BackupFileName(Now.addSecs(600)),
                        victimFolder.Path + '/' + BackupFileName(Now)));
    QCOMPARE(BackupsOfThisStick(victim.DataDir), victimsOwn);
    QCOMPARE(NewestSoundBackup(victim.DataDir)->Entry.FilePath, victimBackup.Value());
}

QTEST_MAIN(TestCatalogueBackup)
#include "tst_catalogue_backup.moc"
