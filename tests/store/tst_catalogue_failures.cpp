// What the user is told when the catalogue cannot be changed: a read-only drive, a full one,
// one unmounted under VELMO, a damaged or busy file. Real drives (tmpfs in a private mount
// namespace); every case checks that nothing stored was lost or half changed.

#include "CatalogueOutcome.h"
#include "OpenCatalogue.h"
#include "PrivateMount.h"
#include "TestSupport.h"
#include "uCatalogueFailure.h"
#include "uDataModule.h"
#include "uEnvironment.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using TChange = std::function<void(Tdm&)>;
// The three ways the drive is troubled before the change is tried; only ReadOnly and Full alter
// the drive before the second store opens, while Unmounted detaches it after the store is open.
enum class TDrive { ReadOnly, Full, Unmounted };

// "<position>=<category>" and the shortcuts' names, as stored in a catalogue file.
QStringList StoredRows(const QString& filePath)
{
    // Category rows come out as "<position>=<name>" (category A at position 1 gives "1=A") and
    // shortcut rows as their file names, sorted by that one column so that two readings of the
    // same content compare equal.
    TSqliteDatabase database(filePath);
    TSqliteStatement query(database.Handle(),
                           "SELECT groupindex || '=' || groupname FROM t_scg UNION ALL"
                           " SELECT FileName FROM t_sc ORDER BY 1");
    QStringList rows;
    while (query.Step())
        rows.append(query.Text(0));
    return rows;
}

// Adds categories A, B and C, and puts all three shortcuts (/apps/A, /apps/B, /apps/C) in category
// A, so GetShortCuts("A") gives 3 afterwards.
void FillCatalogue(Tdm& store)
{
    for (const QString name : {"A", "B", "C"}) {
        store.AddShortCutGroup({name, 0});
        TQShortCut shortCut;
        shortCut.GroupName = "A";
        shortCut.SCText = name;
        shortCut.FileName = "/apps/" + name;
        store.AddShortCut(shortCut);
    }
}

// Writes until the drive has no room left.
void FillDrive(const QString& root)
{
    // On the 1 MB tmpfs this stops after at most about 256 blocks of 4096 bytes, when a write
    // comes back short or a flush fails; a failed QVERIFY here leaves only this helper, not the
    // test.
    QFile filler(root + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// A failure at a location whose names hold "%1" and "%2", as a stick's names may: the words
// must show them as they are.
TCatalogueFailure FailureAtOddNames(TCatalogueProblem problem,
                                    TCataloguePlace place = TCataloguePlace::Usable)
{
    // The location is given as file, folder and drive in that order; these strings must match the
    // file, folder and drive values the data rows expect to see.
    TCatalogueFailure failure(problem, {"/s %2/data/velmo.db", "/s %2/data", "/s %2"});
    failure.Place = place;
    failure.Subject = "/s %2/apps/p %1.exe";
    failure.Detail = "the system's %1 words";
    return failure;
}

} // namespace

// Without these declarations QTest::addColumn and QFETCH cannot carry these types in the data
// tables.
Q_DECLARE_METATYPE(TCatalogueFailure)
Q_DECLARE_METATYPE(TChange)
Q_DECLARE_METATYPE(TDrive)

class TestCatalogueFailures : public QObject {
    Q_OBJECT

private slots:
    void changeOnATroubledDriveSaysWhyAndLosesNothing_data();
    void changeOnATroubledDriveSaysWhyAndLosesNothing();
    void engineFailuresAreToldInTheUsersWords_data();
    void engineFailuresAreToldInTheUsersWords();
    void everyReasonIsToldNamingWhatItConcerns_data();
    void everyReasonIsToldNamingWhatItConcerns();
};

// Three changes crossed with three drive states give nine rows; each row's message keeps "%1",
// which the test fills with the mounted root.
void TestCatalogueFailures::changeOnATroubledDriveSaysWhyAndLosesNothing_data()
{
    QTest::addColumn<TDrive>("drive");
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QString>("message"); // %1: the drive
    // All three changes touch several rows or new space at once: every shortcut of A removed in
    // one call, every category moved, or one category with a 3000-character name.
    const TChange removeSeveral([](Tdm& d) { d.DeleteShortCuts(d.GetShortCuts("A")); });
    const TChange reorder([](Tdm& d) {
        QList<TQShortCutGroup> groups = d.GetShortCutGroups();
        std::reverse(groups.begin(), groups.end());
        d.SetShortCutGroupOrder(groups);
    });
    const TChange addCategory([](Tdm& d) { d.AddShortCutGroup({QString(3000, 'N'), 0}); });
    const QString readOnly = "%1 上的捷徑目錄是唯讀的：VELMO 可以顯示及啟動程式，但不能變更它們。";
    const QString full = "磁碟 %1 已滿：這次的變更沒有儲存。請騰出一些空間後再試一次。";
    const QString gone = "磁碟 %1 已經不在了。請把它接回去，再重新啟動 VELMO：這次的變更沒有儲存。";
    for (const auto& [name, change] :
         {std::pair{"several shortcuts removed", removeSeveral},
          std::pair{"categories reordered", reorder}, std::pair{"category added", addCategory}}) {
        QTest::addRow("read-only drive, %s", name) << TDrive::ReadOnly << change << readOnly;
        QTest::addRow("full drive, %s", name) << TDrive::Full << change << full;
        QTest::addRow("drive unmounted, %s", name) << TDrive::Unmounted << change << gone;
    }
}

// A writer fills the catalogue on a fresh tmpfs and is closed; the rows are then read, the drive
// is troubled, and a second store tries the change. The test passes only if the told text fits and
// the file still holds exactly the rows read before.
void TestCatalogueFailures::changeOnATroubledDriveSaysWhyAndLosesNothing()
{
    QFETCH(TDrive, drive);
    QFETCH(TChange, change);
    QFETCH(QString, message);
    TTempDrive temp;
    const QString root = temp.Root();
    const QString filePath = temp.DataDir() + '/' + Tdm::DatabaseFileName();
    // Held in std::optional so that reset() can detach the mount while the catalogue is still
    // open, which is what the Unmounted case needs.
    std::optional<TPrivateMount> mount(std::in_place, root, "tmpfs", 0, "size=1m");
    if (!mount->Mounted())
        QSKIP(qPrintable("no drive can be mounted here: " + mount->Why()));
    {
        Tdm writer;
        OpenCatalogue(writer);
        FillCatalogue(writer);
    }
    const QStringList before = StoredRows(filePath);
    // Remounting in place keeps what is already written readable while refusing any further write.
    if (drive == TDrive::ReadOnly)
        QVERIFY(::mount(nullptr, QFile::encodeName(root).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    if (drive == TDrive::Full)
        FillDrive(root);
    Tdm store;
    OpenCatalogue(store);
    // In every drive state the catalogue must still open and show what it holds before any change
    // is tried.
    QCOMPARE(store.GetShortCuts("A").size(), 3); // still shown
    // The drive's own files stay reachable through a folder opened before it went.
    const int driveFolder = open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY);
    // This descriptor is the only way left to reach the file once the Unmounted case has detached
    // the drive.
    QVERIFY(driveFolder >= 0);
    if (drive == TDrive::Unmounted)
        mount.reset(); // detached while the catalogue is open

    const QString outcome = Outcome([&] { change(store); });

    // The expected text is the message with the drive root filled in, a blank line, and then the
    // details heading.
    QVERIFY2(outcome.startsWith(message.arg(root) + "\n\n詳細資料："), qPrintable(outcome));
    // At most five line breaks, so the text stays at six lines or fewer, however long the engine's
    // detail is.
    QVERIFY2(outcome.count('\n') <= 5, qPrintable(outcome));
    // The engine follows links to their names, which now lead elsewhere: read a copy.
    const QString stillThere = QString("/proc/self/fd/%1/data/velmo.db").arg(driveFolder);
    // Copied into ConfigHome, which is not on the tmpfs, so that StoredRows can open it by an
    // ordinary path.
    const QString copy = temp.ConfigHome() + "/copy.db";
    QVERIFY(QFile::copy(stillThere, copy));
    // Equal rows mean the failed change was neither partly stored nor lost anything already there.
    QCOMPARE(StoredRows(copy), before);
    close(driveFolder);
}

void TestCatalogueFailures::engineFailuresAreToldInTheUsersWords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<QString>("expected");
    // Each line is 23 characters of prefix plus 300 x's; the expected detail keeps 3 lines cut to
    // 200 characters (23 + 177) plus "…", then one "…" line for the other 397.
    const QString longText =
        QStringList(400, "On tree page 2 cell 0: " + QString(300, 'x')).join('\n');
    const QString cutLine = "On tree page 2 cell 0: " + QString(177, 'x') + "…";
    QTest::newRow("damaged, hundreds of lines")
        << SQLITE_CORRUPT << longText
        << "捷徑目錄 /s/data/velmo.db 已損壞。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄，"
           "或用 SQLite 工具修復它的副本。\n\n詳細資料：" +
               QStringList{cutLine, cutLine, cutLine, "…"}.join('\n');
    QTest::newRow("not a database")
        << SQLITE_NOTADB << "file is not a database"
        << "捷徑目錄 /s/data/velmo.db 已損壞。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄，"
           "或用 SQLite 工具修復它的副本。\n\n詳細資料：file is not a database";
    QTest::newRow("in use")
        << SQLITE_BUSY << "database is locked"
        << "捷徑目錄 /s/data/velmo.db 正由其他程式使用中。請關閉那個程式後再試一次。\n\n詳細資料："
           "database is locked";
    QTest::newRow("read errors")
        << SQLITE_IOERR_READ << "disk I/O error"
        << "無法讀取或寫入捷徑目錄 /s/data/velmo.db：磁碟 /s 可能故障了。請從中複製您需要的資料，"
           "並檢查這個磁碟。\n\n詳細資料：disk I/O error";
    // A code with no wording of its own gives the engine's text alone, with no heading and no
    // blank line.
    QTest::newRow("anything else keeps the engine's words")
        << SQLITE_CONSTRAINT_TRIGGER << "refused by a trigger"
        << "refused by a trigger";
}

void TestCatalogueFailures::engineFailuresAreToldInTheUsersWords()
{
    QFETCH(int, code);
    QFETCH(QString, engineText);
    QFETCH(QString, expected);
    TTempDrive temp;
    QDir().mkpath(temp.DataDir()); // the drive is there
    // The file and drive are fixed fake paths, but the folder is the real temporary data folder,
    // which exists.
    const TCatalogueLocation where{"/s/data/velmo.db", temp.DataDir(), "/s"};

    QCOMPARE(TCatalogueWords::Failure(CatalogueFailureOf(ESqliteError(engineText, code, 0), where)),
             expected);
}

// For each problem, lists what must appear in the words verbatim; an empty list checks only that
// some words are given.
void TestCatalogueFailures::everyReasonIsToldNamingWhatItConcerns_data()
{
    QTest::addColumn<TCatalogueFailure>("failure");
    QTest::addColumn<QStringList>("named"); // what the words must show, as it is
    using P = TCatalogueProblem;
    // These must equal the paths and detail FailureAtOddNames builds, or the containment checks
    // could not match.
    const QString file = "/s %2/data/velmo.db";
    const QString folder = "/s %2/data";
    const QString drive = "/s %2";
    const QString detail = "the system's %1 words";
    QTest::newRow("not opened") << FailureAtOddNames(P::NotOpened) << QStringList();
    QTest::newRow("closed for removal") << FailureAtOddNames(P::ClosedForRemoval) << QStringList();
    QTest::newRow("no program folder") << FailureAtOddNames(P::NoProgramFolder) << QStringList();
    QTest::newRow("cannot create data/")
        << FailureAtOddNames(P::CannotCreateFolder) << QStringList{folder};
    QTest::newRow("data/ is a link")
        << FailureAtOddNames(P::PlaceRefused, TCataloguePlace::DataFolderIsLink)
        << QStringList{folder};
    QTest::newRow("catalogue is a link")
        << FailureAtOddNames(P::PlaceRefused, TCataloguePlace::CatalogueIsLink)
        << QStringList{file};
    QTest::newRow("catalogue is no file")
        << FailureAtOddNames(P::PlaceRefused, TCataloguePlace::CatalogueIsNotAFile)
        << QStringList{file};
    QTest::newRow("another program's database")
        << FailureAtOddNames(P::PlaceRefused, TCataloguePlace::ForeignDatabase)
        << QStringList{file};
    QTest::newRow("drive gone") << FailureAtOddNames(P::DriveGone) << QStringList{drive, detail};
    QTest::newRow("read-only") << FailureAtOddNames(P::ReadOnly) << QStringList{drive, detail};
    QTest::newRow("drive full") << FailureAtOddNames(P::DriveFull) << QStringList{drive, detail};
    QTest::newRow("damaged") << FailureAtOddNames(P::Damaged) << QStringList{file, detail};
    QTest::newRow("in use") << FailureAtOddNames(P::InUse) << QStringList{file, detail};
    QTest::newRow("unreadable") << FailureAtOddNames(P::Unreadable)
                                << QStringList{file, drive, detail};
    QTest::newRow("engine refused") << FailureAtOddNames(P::EngineRefused) << QStringList{detail};
    QTest::newRow("cannot open") << FailureAtOddNames(P::CannotOpen) << QStringList{file, detail};
    QTest::newRow("not one row") << FailureAtOddNames(P::NotOneRow) << QStringList();
    QTest::newRow("picture not kept")
        << FailureAtOddNames(P::PictureNotKept) << QStringList{"/s %2/apps/p %1.exe"};
}

void TestCatalogueFailures::everyReasonIsToldNamingWhatItConcerns()
{
    QFETCH(TCatalogueFailure, failure);
    QFETCH(QStringList, named);

    const QString told = TCatalogueWords::Failure(failure);

    // Words made only of whitespace count as nothing told.
    QVERIFY(!told.trimmed().isEmpty());
    for (const QString& name : named)
        QVERIFY2(told.contains(name), qPrintable(told));
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestCatalogueFailures)
#include "tst_catalogue_failures.moc"
