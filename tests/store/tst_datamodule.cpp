/*
 * Tests how the data module opens its catalogue on a temporary drive. It creates the data folder
 * and its four tables, adds the tables a file lacks, and refuses a file named "data", a program
 * path that is not text, damaged files, and files that carry triggers, indexes, views or virtual
 * tables of their own. Files are prepared behind the module's back, either with TSqliteDatabase or
 * with a raw sqlite3 connection. Refusals are checked by the words TCatalogueWords gives and by
 * comparing the file's bytes before and after. The last test checks that TSqliteDatabase itself
 * stops statements that would never end.
 */
#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uStartWords.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

namespace {

// Reads the database behind the data module's back, as another program would.
QStringList TableNames(const QString& databasePath)
{
    TSqliteDatabase db(databasePath);
    TSqliteStatement query(db.Handle(),
                           "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    QStringList names;
    while (query.Step())
        names.append(query.Text(0));
    return names;
}

// Gives empty bytes when the file cannot be opened, so a missing file and an empty one look alike.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs statements on the file as whoever made the stick could: the engine's plain connection,
// none of VELMO's bounds.
void PlantStatements(const QString& path, const char* sql)
{
    // The raw connection has none of TSqliteDatabase's bounds, which lets it plant what those
    // bounds might refuse.
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    // Closes the connection on every return, including the early return of a failed QCOMPARE.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text, one after another. The engine's error message
    // is copied and then freed with sqlite3_free.
    const int code = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    const QString text = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    QVERIFY2(code == SQLITE_OK, qPrintable(text));
}

// A statement that would run without end, or ask for ever more memory or temporary files.
const char* const EndlessRecursion =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";
// A hundred million rows of 1000 random bytes each, to be sorted.
const char* const BigSort = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                            " LIMIT 100000000) SELECT randomblob(1000) AS b FROM n ORDER BY b";

} // namespace

class TestDataModule : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesFolderAndTables();
    void missingCategoryTableIsCreatedAlone();
    void fileNamedDataIsReported();
    void programPathThatIsNotTextOpensNothing();
    void damagedDatabaseIsReportedAndKept_data();
    void damagedDatabaseIsReportedAndKept();
    void catalogueRunningStatementsOfItsOwnIsRefused_data();
    void catalogueRunningStatementsOfItsOwnIsRefused();
    void runawayStatementIsStopped_data();
    void runawayStatementIsStopped();
};

void TestDataModule::firstStartCreatesFolderAndTables()
{
    TTempDrive drive;
    Tdm data;
    OpenCatalogue(data);

    QCOMPARE(data.DataDir, drive.DataDir());
    QVERIFY(QFileInfo(drive.DataDir()).isDir());
    // The tables are read back through a separate connection, as another program would see them.
    QCOMPARE(TableNames(drive.DataDir() + "/velmo.db"),
             (QStringList{"t_sc", "t_scg", "t_starts", "t_stick"}));
}

void TestDataModule::missingCategoryTableIsCreatedAlone()
{
    TTempDrive drive;
    QDir().mkpath(drive.DataDir());
    const QString path = drive.DataDir() + "/velmo.db";
    {
        TSqliteDatabase db(path);
        db.Execute("CREATE TABLE t_sc (ShortCutGroupName TEXT, SCTEXT TEXT,"
                   " FileName TEXT NOT NULL PRIMARY KEY, Parameters TEXT, FICON BLOB);"
                   "INSERT INTO t_sc VALUES ('Tools', 'Edit', '/x/edit.exe', NULL, NULL)");
    }

    Tdm data;
    OpenCatalogue(data);

    // The three missing tables are added, and the one existing shortcut row is kept.
    QCOMPARE(TableNames(path), (QStringList{"t_sc", "t_scg", "t_starts", "t_stick"}));
    TSqliteDatabase db(path);
    TSqliteStatement rows(db.Handle(), "SELECT FileName FROM t_sc");
    QVERIFY(rows.Step());
    QCOMPARE(rows.Text(0), QString("/x/edit.exe"));
}

void TestDataModule::fileNamedDataIsReported()
{
    TTempDrive drive;
    // A file stands where the data folder would be.
    drive.WriteFile("data", "not a folder");

    Tdm data;
    const TOutcome<TCatalogueFailure> opened = data.DataModuleCreate();
    QVERIFY2(!opened, "a file named data must not pass for the data folder");
    QCOMPARE(TCatalogueWords::Failure(opened.Failure()), "Cannot create " + drive.DataDir());
    // The file is not replaced or changed.
    QCOMPARE(FileBytes(drive.DataDir()), QByteArray("not a folder"));
}

void TestDataModule::programPathThatIsNotTextOpensNothing()
{
    TTempDrive drive;
    drive.SetProgramPath({}); // what the platform answers for a path that is not text
    Tdm data;
    const TOutcome<TCatalogueFailure> opened = data.DataModuleCreate();
    QVERIFY2(!opened, "no error raised");
    QCOMPARE(TCatalogueWords::Failure(opened.Failure()), TStartWords::ProgramPathNotText());
    // An empty DataDir means no place was made up for the catalogue.
    QVERIFY(data.DataDir.isEmpty()); // no data folder guessed anywhere
    // Every later use of the catalogue tells the same reason.
    QVERIFY_THROWS_EXCEPTION(ECatalogueFailure, data.GetShortCutGroups());
}

void TestDataModule::damagedDatabaseIsReportedAndKept_data()
{
    QTest::addColumn<QByteArray>("content");

    QByteArray truncated;
    {
        TTempDrive drive;
        Tdm data;
        OpenCatalogue(data);
        TSqliteDatabase db(drive.DataDir() + "/velmo.db");
        db.Execute("INSERT INTO t_scg VALUES (1, 'Tools', 3)");
        truncated = FileBytes(drive.DataDir() + "/velmo.db");
        truncated.truncate(truncated.size() / 2 + 100);
    }
    QTest::newRow("not a database") << QByteArray(8192, 'Z');
    QTest::newRow("truncated") << truncated;
}

void TestDataModule::damagedDatabaseIsReportedAndKept()
{
    QFETCH(QByteArray, content);
    TTempDrive drive;
    const QString path = drive.WriteFile("data/velmo.db", content);

    Tdm data;
    const TOutcome<TCatalogueFailure> opened = data.DataModuleCreate();
    QVERIFY2(!opened, "a damaged catalogue must be reported");
    const QString told = TCatalogueWords::Failure(opened.Failure());
    QVERIFY2(told.startsWith("捷徑目錄 " + path + " 已損壞。"), qPrintable(told));
    // The damaged file is left byte for byte as it was.
    QCOMPARE(FileBytes(path), content);
}

void TestDataModule::catalogueRunningStatementsOfItsOwnIsRefused_data()
{
    QTest::addColumn<QByteArray>("planted");
    // Each planted item makes the file run statements of its own when rows are written or read:
    // triggers, indexed expressions, partial indexes, a view in place of t_sc, or a virtual table.
    QTest::newRow("a trigger on the starts, recursing without end")
        << QByteArray("CREATE TRIGGER t AFTER INSERT ON t_starts BEGIN ") + EndlessRecursion +
               "; END";
    QTest::newRow("a trigger on the shortcuts, sorting without end")
        << QByteArray("CREATE TRIGGER t AFTER INSERT ON t_sc BEGIN ") + BigSort + "; END";
    QTest::newRow("an index on an expression")
        << QByteArray("CREATE INDEX t_big ON t_starts (zeroblob(StartedAt))");
    QTest::newRow("an index with a condition")
        << QByteArray("CREATE INDEX t_some ON t_sc (SCTEXT) WHERE length(SCTEXT) > 3");
    QTest::newRow("a view named as the shortcuts' table")
        << QByteArray("DROP TABLE t_sc; CREATE VIEW t_sc (ShortCutGroupName, SCTEXT, FileName,"
                      " Parameters, FICON) AS ") +
               EndlessRecursion;
    QTest::newRow("a virtual table")
        << QByteArray("CREATE VIRTUAL TABLE t_area USING rtree(i, a, b)");
}

void TestDataModule::catalogueRunningStatementsOfItsOwnIsRefused()
{
    QFETCH(QByteArray, planted);
    TTempDrive drive;
    const QString path = drive.DataDir() + "/velmo.db";
    {
        Tdm data;
        OpenCatalogue(data);
        // The catalogue is made by the module first, so the only foreign thing in the file is what
        // gets planted next.
        data.AddShortCutGroup({"Tools", 0});
    }
    PlantStatements(path, planted.constData());
    // Taken after planting, so the comparison below shows that opening the file wrote nothing to
    // it.
    const QByteArray before = FileBytes(path);

    Tdm data;
    const TOutcome<TCatalogueFailure> opened = data.DataModuleCreate();
    QVERIFY2(!opened, "a catalogue with statements of its own must not be opened");
    QCOMPARE(opened.Failure().Place, TCataloguePlace::ForeignDatabase);
    QCOMPARE(TCatalogueWords::Failure(opened.Failure()),
             "檔案 " + path +
                 " 是其他程式的資料庫。VELMO 不會更動它：請把它移走，以建立新的捷徑目錄");
    QCOMPARE(FileBytes(path), before);
}

void TestDataModule::runawayStatementIsStopped_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::newRow("endless recursion") << QByteArray(EndlessRecursion);
    QTest::newRow("a sort of 100 GB") << QByteArray(BigSort);
}

// Whatever a file's schema or rows make a statement do, a step of it ends: interrupted, or
// refused the memory it asks for; temporary data never goes to the computer's disk.
void TestDataModule::runawayStatementIsStopped()
{
    QFETCH(QByteArray, statement);
    TTempDrive drive;
    QDir().mkpath(drive.DataDir());
    // Opened with TSqliteDatabase and without Tdm, so the bounds checked here belong to that
    // connection.
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    TSqliteStatement temporary(db.Handle(), "PRAGMA temp_store");
    QVERIFY(temporary.Step());
    // A temp_store value of 2 keeps temporary tables and sorts in memory.
    QCOMPARE(temporary.Integer(0), 2); // in memory
    try {
        TSqliteStatement(db.Handle(), statement.constData()).Run();
        QFAIL("the statement ran to its end");
    } catch (const ESqliteError& error) {
        // Either code counts as stopped, depending on whether the step was interrupted or refused
        // memory.
        QVERIFY2(error.Code() == SQLITE_INTERRUPT || error.Code() == SQLITE_NOMEM,
                 qPrintable(error.Message()));
    }
}

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
