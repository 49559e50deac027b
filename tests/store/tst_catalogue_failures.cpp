// What the user is told when the catalogue cannot be changed: a read-only drive, a full one,
// one unmounted under VELMO, a damaged or busy file. Real drives (tmpfs in a private mount
// namespace); every case checks that nothing stored was lost or half changed.

#include "PrivateMount.h"
#include "TestSupport.h"
#include "uCatalogueFailure.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uError.h"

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
enum class TDrive { ReadOnly, Full, Unmounted };

// "<position>=<category>" and the shortcuts' names, as stored in a catalogue file.
QStringList StoredRows(const QString& filePath)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement query(database.Handle(),
                           "SELECT groupindex || '=' || groupname FROM t_scg UNION ALL"
                           " SELECT FileName FROM t_sc ORDER BY 1");
    QStringList rows;
    while (query.Step())
        rows.append(query.Text(0));
    return rows;
}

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
    QFile filler(root + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// "done", or the message the operation raised.
QString Outcome(const std::function<void()>& operation)
{
    try {
        operation();
        return "done";
    } catch (const EVelmoError& error) {
        return error.Message();
    }
}

} // namespace

Q_DECLARE_METATYPE(TChange)
Q_DECLARE_METATYPE(TDrive)

class TestCatalogueFailures : public QObject {
    Q_OBJECT

private slots:
    void changeOnATroubledDriveSaysWhyAndLosesNothing_data();
    void changeOnATroubledDriveSaysWhyAndLosesNothing();
    void engineFailuresAreToldInTheUsersWords_data();
    void engineFailuresAreToldInTheUsersWords();
};

void TestCatalogueFailures::changeOnATroubledDriveSaysWhyAndLosesNothing_data()
{
    QTest::addColumn<TDrive>("drive");
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QString>("message"); // %1: the drive
    const TChange removeSeveral([](Tdm& d) { d.DeleteShortCuts(d.GetShortCuts("A")); });
    const TChange reorder([](Tdm& d) {
        QList<TQShortCutGroup> groups = d.GetShortCutGroups();
        std::reverse(groups.begin(), groups.end());
        d.SetShortCutGroupOrder(groups);
    });
    const TChange addCategory([](Tdm& d) { d.AddShortCutGroup({QString(3000, 'N'), 0}); });
    const QString readOnly = "The catalogue on %1 is read-only: VELMO can show and start "
                             "programs but not change them.";
    const QString full = "The drive %1 is full: the change was not saved. Free some space on "
                         "it and try again.";
    const QString gone =
        "The drive %1 is no longer there. Put it back and start VELMO again: the change was "
        "not saved.";
    for (const auto& [name, change] :
         {std::pair{"several shortcuts removed", removeSeveral},
          std::pair{"categories reordered", reorder}, std::pair{"category added", addCategory}}) {
        QTest::addRow("read-only drive, %s", name) << TDrive::ReadOnly << change << readOnly;
        QTest::addRow("full drive, %s", name) << TDrive::Full << change << full;
        QTest::addRow("drive unmounted, %s", name) << TDrive::Unmounted << change << gone;
    }
}

void TestCatalogueFailures::changeOnATroubledDriveSaysWhyAndLosesNothing()
{
    QFETCH(TDrive, drive);
    QFETCH(TChange, change);
    QFETCH(QString, message);
    TTempDrive temp;
    TEnvironment environment;
    Env = &environment;
    const QString root = temp.Root();
    const QString filePath = temp.DataDir() + '/' + Tdm::DatabaseFileName();
    std::optional<TPrivateMount> mount(std::in_place, root, "tmpfs", 0, "size=1m");
    if (!mount->Mounted())
        QSKIP(qPrintable("no drive can be mounted here: " + mount->Why()));
    {
        Tdm writer;
        writer.DataModuleCreate();
        FillCatalogue(writer);
    }
    const QStringList before = StoredRows(filePath);
    if (drive == TDrive::ReadOnly)
        QVERIFY(::mount(nullptr, QFile::encodeName(root).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    if (drive == TDrive::Full)
        FillDrive(root);
    Tdm store;
    store.DataModuleCreate();
    QCOMPARE(store.GetShortCuts("A").size(), 3); // still shown
    // The drive's own files stay reachable through a folder opened before it went.
    const int driveFolder = open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY);
    QVERIFY(driveFolder >= 0);
    if (drive == TDrive::Unmounted)
        mount.reset(); // detached while the catalogue is open

    const QString outcome = Outcome([&] { change(store); });

    QVERIFY2(outcome.startsWith(message.arg(root) + "\n\nDetails: "), qPrintable(outcome));
    QVERIFY2(outcome.count('\n') <= 5, qPrintable(outcome));
    // The engine follows links to their names, which now lead elsewhere: read a copy.
    const QString stillThere = QString("/proc/self/fd/%1/data/velmo.db").arg(driveFolder);
    const QString copy = temp.ConfigHome() + "/copy.db";
    QVERIFY(QFile::copy(stillThere, copy));
    QCOMPARE(StoredRows(copy), before);
    close(driveFolder);
    Env = nullptr;
}

void TestCatalogueFailures::engineFailuresAreToldInTheUsersWords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<QString>("expected");
    const QString longText =
        QStringList(400, "On tree page 2 cell 0: " + QString(300, 'x')).join('\n');
    const QString cutLine = "On tree page 2 cell 0: " + QString(177, 'x') + "…";
    QTest::newRow("damaged, hundreds of lines")
        << SQLITE_CORRUPT << longText
        << "The catalogue /s/data/velmo.db is damaged. VELMO leaves it as it is: move it away "
           "to start a new catalogue, or repair a copy of it with an SQLite tool.\n\nDetails: " +
               QStringList{cutLine, cutLine, cutLine, "…"}.join('\n');
    QTest::newRow("not a database")
        << SQLITE_NOTADB << "file is not a database"
        << "The catalogue /s/data/velmo.db is damaged. VELMO leaves it as it is: move it away "
           "to start a new catalogue, or repair a copy of it with an SQLite tool.\n\nDetails: "
           "file is not a database";
    QTest::newRow("in use")
        << SQLITE_BUSY << "database is locked"
        << "The catalogue /s/data/velmo.db is in use by another program. Close that program "
           "and try again.\n\nDetails: database is locked";
    QTest::newRow("read errors")
        << SQLITE_IOERR_READ << "disk I/O error"
        << "The catalogue /s/data/velmo.db could not be read or written: the drive /s may be "
           "failing. Copy what you need from it and check the drive.\n\nDetails: disk I/O "
           "error";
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
    const TCatalogueLocation where{"/s/data/velmo.db", temp.DataDir(), "/s"};

    QCOMPARE(CatalogueFailureText(ESqliteError(engineText, code, 0), where), expected);
}

QTEST_MAIN(TestCatalogueFailures)
#include "tst_catalogue_failures.moc"
