#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uStartWords.h"

#include <QDir>
#include <QFile>
#include <QtTest>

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

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    void picturesAreThere();
};

void TestDataModule::firstStartCreatesFolderAndTables()
{
    TTempDrive drive;
    Tdm data;
    OpenCatalogue(data);

    QCOMPARE(data.DataDir, drive.DataDir());
    QVERIFY(QFileInfo(drive.DataDir()).isDir());
    QCOMPARE(TableNames(drive.DataDir() + "/velmo.db"), (QStringList{"t_sc", "t_scg", "t_starts"}));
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

    QCOMPARE(TableNames(path), (QStringList{"t_sc", "t_scg", "t_starts"}));
    TSqliteDatabase db(path);
    TSqliteStatement rows(db.Handle(), "SELECT FileName FROM t_sc");
    QVERIFY(rows.Step());
    QCOMPARE(rows.Text(0), QString("/x/edit.exe"));
}

void TestDataModule::fileNamedDataIsReported()
{
    TTempDrive drive;
    drive.WriteFile("data", "not a folder");

    Tdm data;
    const TOutcome<TCatalogueFailure> opened = data.DataModuleCreate();
    QVERIFY2(!opened, "a file named data must not pass for the data folder");
    QCOMPARE(TCatalogueWords::Failure(opened.Failure()), "Cannot create " + drive.DataDir());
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
    QCOMPARE(FileBytes(path), content);
}

void TestDataModule::picturesAreThere()
{
    Tdm data;
    QCOMPARE(data.ImageList1.Count(), 45);
    QCOMPARE(data.ImageList2.Count(), 4);
    for (const QPixmap& bitmap :
         {data.MissingBitmap, data.BatBitmap, data.ComBitmap, data.OtherBitmap}) {
        QCOMPARE(bitmap.size(), QSize(32, 32));
        QVERIFY(!bitmap.isNull());
    }
}

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
