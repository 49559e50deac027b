// The automatic backups of the catalogue on a real stick (an ext4 filesystem on a loop device):
// made after a change to the stick and to this computer's folder for the stick, whole and with
// the same rows; not more often than the interval; and a full stick still backs up to the
// computer, and a read-only folder on the computer still lets the stick's be made, each saying
// so once.

#include "LoopStick.h"
#include "OpenCatalogue.h"
#include "SmallMount.h"
#include "TestSupport.h"
#include "uAutoBackup.h"
#include "uBackupFolder.h"
#include "uDataModule.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <optional>

namespace {

// What a catalogue file holds, one line a row, sorted; its integrity checked first.
QStringList CatalogueRows(const QString& filePath)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement check(database.Handle(), "PRAGMA integrity_check");
    if (!check.Step() || check.Text(0) != "ok")
        return {"integrity_check: " + check.Text(0)};
    QStringList rows;
    TSqliteStatement groups(database.Handle(), "SELECT groupname, groupindex FROM t_scg");
    while (groups.Step())
        rows.append("g|" + groups.Text(0) + '|' + groups.Text(1));
    TSqliteStatement shortCuts(database.Handle(),
                               "SELECT FileName, ShortCutGroupName, SCTEXT, Parameters FROM t_sc");
    while (shortCuts.Step())
        rows.append(QStringList{"sc", shortCuts.Text(0), shortCuts.Text(1), shortCuts.Text(2),
                                shortCuts.Text(3)}
                        .join('|'));
    rows.sort();
    return rows;
}

QStringList BackupNames(const QString& folder)
{
    return QDir(folder).entryList({"velmo-*"}, QDir::Files, QDir::Name);
}

// A temporary drive whose mount point holds a real stick, with the catalogue open on it.
struct TStickCatalogue {
    explicit TStickCatalogue(int sizeKiB)
        : Stick(Drive.Root(), "ext4", sizeKiB)
    {
        if (!Stick.Mounted())
            return;
        Drive.Mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, {Drive.Root(), "ext4", Stick.Device()}};
        OpenCatalogue(Catalogue);
    }

    QString StickBackups() const { return Drive.DataDir() + "/backups"; }
    QString ComputerBackups() const { return BackupFoldersOf(Drive.DataDir()).last().Path; }
    QString CatalogueFile() const { return Drive.DataDir() + '/' + Tdm::DatabaseFileName(); }

    TTempDrive Drive;
    TLoopStick Stick; // after the drive, so it is unmounted before the drive's folder goes
    Tdm Catalogue;
};

// A clock the test sets.
struct TTestClock {
    QDateTime Now = QDateTime(QDate(2026, 12, 13), QTime(17, 4, 5), QTimeZone::utc());
    TAutoBackup::TClock Reader()
    {
        return [this] { return Now; };
    }
};

} // namespace

class TestAutoBackup : public QObject {
    Q_OBJECT

private slots:
    void changeIsBackedUpToBothPlaces();
    void backupsWaitForTheInterval();
    void placeThatFailsIsSkippedAndToldOnce_data();
    void placeThatFailsIsSkippedAndToldOnce();
};

void TestAutoBackup::changeIsBackedUpToBothPlaces()
{
    TStickCatalogue stick(8192);
    if (!stick.Stick.Mounted())
        QSKIP(qPrintable("no loop-device stick: " + stick.Stick.Why()));
    TTestClock clock;
    TAutoBackup backup(stick.Catalogue, nullptr, clock.Reader());
    stick.Catalogue.AddShortCutGroup({"工具", 3});
    TQShortCut shortCut;
    shortCut.GroupName = "工具";
    shortCut.SCText = "編輯器";
    shortCut.FileName = stick.Drive.Root() + "/apps/editor";
    shortCut.Parameters = "--new";
    stick.Catalogue.AddShortCut(shortCut);

    const QString name = "velmo-20261213-170405.db";
    // This computer's folder is named by the stick's serial and a tag of its catalogue's identity.
    QVERIFY(stick.ComputerBackups().startsWith(qEnvironmentVariable("XDG_DATA_HOME") +
                                               "/velmo/backups/" + TLoopStick::Uuid + "-"));
    QTRY_COMPARE(BackupNames(stick.ComputerBackups()), QStringList{name});
    QCOMPARE(BackupNames(stick.StickBackups()), QStringList{name});
    const QStringList rows = CatalogueRows(stick.CatalogueFile());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(CatalogueRows(stick.StickBackups() + '/' + name), rows);
    QCOMPARE(CatalogueRows(stick.ComputerBackups() + '/' + name), rows);
    const QList<TBackupEntry> listed = ListBackups(stick.ComputerBackups());
    QCOMPARE(listed.size(), 1);
    QVERIFY(listed[0].Readable);
    QCOMPARE(listed[0].MadeAt, clock.Now);
    QCOMPARE(listed[0].Categories, 1);
    QCOMPARE(listed[0].ShortCuts, 1);
}

void TestAutoBackup::backupsWaitForTheInterval()
{
    TStickCatalogue stick(8192);
    if (!stick.Stick.Mounted())
        QSKIP(qPrintable("no loop-device stick: " + stick.Stick.Why()));
    TTestClock clock;
    TAutoBackup backup(stick.Catalogue, nullptr, clock.Reader());
    stick.Catalogue.AddShortCutGroup({"a", 0});
    QTRY_COMPARE(BackupNames(stick.StickBackups()).size(), 1);

    // Within the interval a change waits; the interval past, the next change is backed up.
    clock.Now = clock.Now.addSecs(60);
    stick.Catalogue.AddShortCutGroup({"b", 0});
    QTest::qWait(50);
    QVERIFY(backup.Waiting());
    QCOMPARE(BackupNames(stick.StickBackups()).size(), 1);

    TAutoBackup later(stick.Catalogue, nullptr, clock.Reader()); // a new run backs up at once
    clock.Now = clock.Now.addSecs(1);
    stick.Catalogue.AddShortCutGroup({"c", 0});
    QTRY_COMPARE(BackupNames(stick.StickBackups()).size(), 2);
    QVERIFY(later.Waiting() == false);
    QCOMPARE(ListBackups(stick.StickBackups()).first().Categories, 3);
}

void TestAutoBackup::placeThatFailsIsSkippedAndToldOnce_data()
{
    QTest::addColumn<bool>("stickFull"); // else the computer's folder is read-only
    QTest::addColumn<QString>("note");
    QTest::newRow("full stick") << true << "捷徑目錄沒有備份到隨身碟：磁碟已滿";
    QTest::newRow("read-only computer folder") << false << "捷徑目錄沒有備份到這台電腦：無法寫入";
}

void TestAutoBackup::placeThatFailsIsSkippedAndToldOnce()
{
    QFETCH(bool, stickFull);
    QFETCH(QString, note);
    TStickCatalogue stick(3072); // room for the catalogue and two backups
    if (!stick.Stick.Mounted())
        QSKIP(qPrintable("no loop-device stick: " + stick.Stick.Why()));
    const QString category = "category 0 " + QString(1500, 'x');
    // A catalogue far larger than the room left, which still holds a change's journal.
    for (int i = 0; i < 40; ++i)
        stick.Catalogue.AddShortCutGroup({QString("category %1 ").arg(i) + QString(1500, 'x'), 0});
    QDir().mkpath(stick.ComputerBackups());
    std::optional<TSmallMount> computerFolder;
    if (stickFull) {
        QVERIFY(stick.Stick.FillUp(32 * 1024));
    } else {
        computerFolder.emplace(stick.ComputerBackups());
        QVERIFY2(computerFolder->Mounted(), qPrintable(computerFolder->Why()));
        QVERIFY(computerFolder->MakeReadOnly());
    }
    const QString working = stickFull ? stick.ComputerBackups() : stick.StickBackups();
    const QString failing = stickFull ? stick.StickBackups() : stick.ComputerBackups();
    TTestClock clock;
    TAutoBackup backup(stick.Catalogue, nullptr, clock.Reader());
    QSignalSpy notes(&backup, &TAutoBackup::NoteShown);

    for (int round = 0; round < 2; ++round) {
        stick.Catalogue.SetShortCutGroupIndex(category, 100 + round); // never refused
        QTRY_COMPARE(BackupNames(working).size(), round + 1);
        clock.Now = clock.Now.addSecs(11 * 60);
    }
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0][0].toString(), note);
    // Nothing of the failed copies is left there.
    QCOMPARE(QDir(failing).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
