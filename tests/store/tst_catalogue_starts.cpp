// The starts the catalogue records for the most used: kept on the stick across restarts, in a
// table of their own that an older catalogue gains, folded so the table stays small.

#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uDataModule.h"
#include "uFrecency.h"

#include <QDateTime>
#include <QTest>

namespace {

constexpr qint64 Now = 1'800'000'000;
constexpr qint64 Day = 24 * 60 * 60;

QString ProgramPath(const QString& name)
{
    return "/apps/" + name + ".exe";
}

void AddPrograms(Tdm& store, const QStringList& names)
{
    store.AddShortCutGroup({"g", 0});
    for (const QString& name : names) {
        TQShortCut shortCut;
        shortCut.GroupName = "g";
        shortCut.SCText = name;
        shortCut.FileName = ProgramPath(name);
        store.AddShortCut(shortCut);
    }
}

QStringList MostUsedNames(Tdm& store, int count = 10)
{
    QStringList names;
    for (const TQShortCut& shortCut : store.MostUsedShortCuts(Now, count))
        names.append(shortCut.SCText);
    return names;
}

QString FilePath(const Tdm& store)
{
    return store.DataDir + '/' + Tdm::DatabaseFileName();
}

qint64 Number(const Tdm& store, const char* sql)
{
    TSqliteDatabase database(FilePath(store));
    TSqliteStatement query(database.Handle(), sql);
    return query.Step() ? query.Integer(0) : -1;
}

QString TableSql(const QString& filePath, const QString& table)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement query(database.Handle(),
                           "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    query.Bind(1, table);
    return query.Step() ? query.Text(0) : QString();
}

} // namespace

using TStarts = QList<std::pair<QString, qint64>>; // program, age in days

class TestCatalogueStarts : public QObject {
    Q_OBJECT

private slots:
    void startsSurviveARestartAndMoveAProgramUp();
    void scoresFollowTheFormula_data();
    void scoresFollowTheFormula();
    void olderStartsFoldIntoCounts();
    void olderCatalogueOpensAndGainsTheTable();
    void startsLeaveTheMostUsed_data();
    void startsLeaveTheMostUsed();
};

void TestCatalogueStarts::startsSurviveARestartAndMoveAProgramUp()
{
    TTempDrive drive;
    {
        Tdm store;
        OpenCatalogue(store);
        AddPrograms(store, {"a", "b", "c"});
        QVERIFY(MostUsedNames(store).isEmpty());
        store.RecordStart(ProgramPath("a"), Now - Day);
        store.RecordStart(ProgramPath("b"), Now - 2 * Day);
        QCOMPARE(MostUsedNames(store), (QStringList{"a", "b"}));
    }
    Tdm restarted;
    OpenCatalogue(restarted);
    QCOMPARE(MostUsedNames(restarted), (QStringList{"a", "b"}));
    restarted.RecordStart(ProgramPath("b"), Now);
    QCOMPARE(MostUsedNames(restarted), (QStringList{"b", "a"}));
    restarted.RecordStart(ProgramPath("c"), Now);
    restarted.RecordStart(ProgramPath("c"), Now);
    QCOMPARE(MostUsedNames(restarted), (QStringList{"c", "b", "a"}));
    QCOMPARE(MostUsedNames(restarted, 2), (QStringList{"c", "b"}));
}

void TestCatalogueStarts::scoresFollowTheFormula_data()
{
    QTest::addColumn<TStarts>("starts");
    QTest::addColumn<double>("score");
    QTest::newRow("a start today") << TStarts{{"a", 0}} << 1.0;
    QTest::newRow("two weeks ago, half") << TStarts{{"a", 14}} << 0.5;
    QTest::newRow("four weeks ago, a quarter") << TStarts{{"a", 28}} << 0.25;
    QTest::newRow("starts add up") << TStarts{{"a", 0}, {"a", 14}, {"a", 14}} << 2.0;
    QTest::newRow("a clock set back weighs as now") << TStarts{{"a", -3}} << 1.0;
    QTest::newRow("another program's starts count apart") << TStarts{{"a", 0}, {"b", 0}} << 1.0;
}

void TestCatalogueStarts::scoresFollowTheFormula()
{
    QFETCH(TStarts, starts);
    QFETCH(double, score);
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    AddPrograms(store, {"a", "b"});
    for (const auto& [program, ageDays] : starts)
        store.RecordStart(ProgramPath(program), Now - ageDays * Day);
    QCOMPARE(store.StartScores(Now).value(ProgramPath("a")), score);
    QCOMPARE(FrecencyOf(3, Now - FrecencyHalfLifeSeconds, Now), 1.5);
}

void TestCatalogueStarts::olderStartsFoldIntoCounts()
{
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    AddPrograms(store, {"a", "b"});
    for (int start = 0; start < 60; ++start)
        store.RecordStart(ProgramPath("a"), Now - 60 + start);
    store.RecordStart(ProgramPath("b"), Now);
    QCOMPARE(Number(store, "SELECT sum(Starts) FROM t_starts WHERE FileName = '/apps/a.exe'"), 60);
    QVERIFY(Number(store, "SELECT count(*) FROM t_starts WHERE FileName = '/apps/a.exe'") <= 9);
    QCOMPARE(Number(store, "SELECT max(StartedAt) FROM t_starts"), Now);
    // Folded starts count as of the last of them: 60 starts within a minute weigh about 60.
    QVERIFY(qAbs(store.StartScores(Now).value(ProgramPath("a")) - 60) < 0.1);
}

void TestCatalogueStarts::olderCatalogueOpensAndGainsTheTable()
{
    TTempDrive drive;
    QVERIFY(QDir().mkpath(drive.DataDir()));
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    {
        // As an older copy of VELMO left it: its two tables only.
        TSqliteDatabase older(filePath);
        older.Execute("CREATE TABLE t_sc (ShortCutGroupName TEXT, SCTEXT TEXT,"
                      " FileName TEXT NOT NULL PRIMARY KEY, Parameters TEXT, FICON BLOB);"
                      "CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT NOT NULL PRIMARY"
                      " KEY, imageindex INTEGER);"
                      "INSERT INTO t_scg VALUES (1, 'g', 0);"
                      "INSERT INTO t_sc VALUES ('g', 'a', '/apps/a.exe', '', NULL);");
    }
    const QString shortCutTable = TableSql(filePath, "t_sc");
    const QString categoryTable = TableSql(filePath, "t_scg");
    Tdm store;
    OpenCatalogue(store);
    QVERIFY(!TableSql(filePath, "t_starts").isEmpty());
    QCOMPARE(TableSql(filePath, "t_sc"), shortCutTable);
    QCOMPARE(TableSql(filePath, "t_scg"), categoryTable);
    QCOMPARE(store.GetShortCuts("g").size(), 1);
    store.RecordStart(ProgramPath("a"), Now);
    QCOMPARE(MostUsedNames(store), QStringList{"a"});
}

void TestCatalogueStarts::startsLeaveTheMostUsed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("mostUsed");
    QTest::addColumn<qint64>("rows");
    QTest::newRow("one forgotten") << "forget" << QStringList{"b"} << qint64{1};
    QTest::newRow("all forgotten") << "forget all" << QStringList{} << qint64{0};
    QTest::newRow("a removed shortcut's starts go with it")
        << "remove" << QStringList{"b"} << qint64{1};
    QTest::newRow("a new program path keeps them")
        << "relink" << QStringList{"a", "b"} << qint64{2};
}

void TestCatalogueStarts::startsLeaveTheMostUsed()
{
    QFETCH(QString, change);
    QFETCH(QStringList, mostUsed);
    QFETCH(qint64, rows);
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    AddPrograms(store, {"a", "b"});
    store.RecordStart(ProgramPath("a"), Now);
    store.RecordStart(ProgramPath("b"), Now - Day);
    const TQShortCut a = store.GetShortCuts("g").constFirst();
    if (change == "forget")
        store.ForgetStarts({a});
    else if (change == "forget all")
        store.ForgetAllStarts();
    else if (change == "remove")
        store.DeleteShortCut(a);
    else
        store.SetShortCutFileNames({{a, "/elsewhere/a.exe"}});
    QCOMPARE(MostUsedNames(store), mostUsed);
    QCOMPARE(Number(store, "SELECT count(*) FROM t_starts"), rows);
}

QTEST_MAIN(TestCatalogueStarts)
#include "tst_catalogue_starts.moc"
