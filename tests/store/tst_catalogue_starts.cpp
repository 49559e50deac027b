// The starts the catalogue records for the most used: kept on the stick across restarts, in a
// table of their own that an older catalogue gains, folded so the table stays small.

#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uDataModule.h"
#include "uFrecency.h"

#include <QDateTime>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A fixed moment in seconds since the epoch, so no result depends on the clock when the test runs.
constexpr qint64 Now = 1'800'000'000;
constexpr qint64 Day = 24 * 60 * 60;
// The ends of what a stored count or date can hold, used for rows a hostile stick may carry.
constexpr qint64 Most = std::numeric_limits<qint64>::max();
constexpr qint64 Least = std::numeric_limits<qint64>::min();

// The FileName under which RecordStart files a program's starts. It must match the shortcut's
// FileName for a start to count toward that shortcut.
QString ProgramPath(const QString& name)
{
    return "/apps/" + name + ".exe";
}

// Every program goes into the one category "g". Each shortcut's FileName is ProgramPath(name),
// which ties it to its starts.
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

// The most used, scored as of Now, with at most count names.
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

// The first column of the first row, or -1 when the query yields no row.
qint64 Number(const Tdm& store, const char* sql)
{
    TSqliteDatabase database(FilePath(store));
    TSqliteStatement query(database.Handle(), sql);
    return query.Step() ? query.Integer(0) : -1;
}

// The CREATE statement as the engine keeps it, or an empty string when there is no such table.
QString TableSql(const QString& filePath, const QString& table)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement query(database.Handle(),
                           "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    query.Bind(1, table);
    return query.Step() ? query.Text(0) : QString();
}

// Rows as a stick's catalogue may hold them, whatever VELMO would have written.
void StoreStartRows(const Tdm& store, const QString& fileName,
                    const QList<std::pair<qint64, qint64>>& rows)
{
    TSqliteDatabase database(FilePath(store));
    for (const auto& [starts, startedAt] : rows) {
        TSqliteStatement insert(database.Handle(),
                                "INSERT INTO t_starts (FileName, StartedAt, Starts)"
                                " VALUES (?1, ?2, ?3)");
        insert.BindAll(fileName, startedAt, starts);
        insert.Run();
    }
}

} // namespace

using TStarts = QList<std::pair<QString, qint64>>;      // program, age in days
using TStoredStarts = QList<std::pair<qint64, qint64>>; // count, date (seconds since the epoch)

class TestCatalogueStarts : public QObject {
    Q_OBJECT

private slots:
    void startsSurviveARestartAndMoveAProgramUp();
    void scoresFollowTheFormula_data();
    void scoresFollowTheFormula();
    void olderStartsFoldIntoCounts();
    void hostileCountsFoldIntoTheLargest_data();
    void hostileCountsFoldIntoTheLargest();
    void hostileStartsScoreInBounds_data();
    void hostileStartsScoreInBounds();
    void olderCatalogueOpensAndGainsTheTable();
    void startsLeaveTheMostUsed_data();
    void startsLeaveTheMostUsed();
};

void TestCatalogueStarts::startsSurviveARestartAndMoveAProgramUp()
{
    TTempDrive drive;
    {
        // This store is destroyed at the end of the block, so "restarted" below reads only what
        // was written to the file.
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
    // A day-old start weighs 2^(-1/14), about 0.95. b has one start two days old and one now,
    // about 1.91 together, so it moves above a.
    QCOMPARE(MostUsedNames(restarted), (QStringList{"b", "a"}));
    restarted.RecordStart(ProgramPath("c"), Now);
    restarted.RecordStart(ProgramPath("c"), Now);
    // Two starts now weigh 2 and beat b's 1.91. A count of 2 keeps the first two names.
    QCOMPARE(MostUsedNames(restarted), (QStringList{"c", "b", "a"}));
    QCOMPARE(MostUsedNames(restarted, 2), (QStringList{"c", "b"}));
}

void TestCatalogueStarts::scoresFollowTheFormula_data()
{
    QTest::addColumn<TStarts>("starts");
    QTest::addColumn<double>("score");
    // Each start weighs 2^(-age/14 days). For example, 14 days gives 0.5, and 0, 14 and 14 days
    // together give 1 + 0.5 + 0.5 = 2.
    QTest::newRow("a start today") << TStarts{{"a", 0}} << 1.0;
    QTest::newRow("two weeks ago, half") << TStarts{{"a", 14}} << 0.5;
    QTest::newRow("four weeks ago, a quarter") << TStarts{{"a", 28}} << 0.25;
    QTest::newRow("starts add up") << TStarts{{"a", 0}, {"a", 14}, {"a", 14}} << 2.0;
    // A start dated in the future weighs 1, no more.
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
    // With a count of 3, one half-life before Now, the weight is 3 × 0.5 = 1.5.
    QCOMPARE(FrecencyOf(3, Now - FrecencyHalfLifeSeconds, Now), 1.5);
}

void TestCatalogueStarts::olderStartsFoldIntoCounts()
{
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    AddPrograms(store, {"a", "b"});
    // Sixty starts one second apart, the last at Now − 1.
    for (int start = 0; start < 60; ++start)
        store.RecordStart(ProgramPath("a"), Now - 60 + start);
    store.RecordStart(ProgramPath("b"), Now);
    // All 60 starts are kept in the counts even though they fit in at most 9 rows.
    QCOMPARE(Number(store, "SELECT sum(Starts) FROM t_starts WHERE FileName = '/apps/a.exe'"), 60);
    QVERIFY(Number(store, "SELECT count(*) FROM t_starts WHERE FileName = '/apps/a.exe'") <= 9);
    // b's start is the newest row, so folding a's rows did not move any date past Now.
    QCOMPARE(Number(store, "SELECT max(StartedAt) FROM t_starts"), Now);
    // Folded starts count as of the last of them: 60 starts within a minute weigh about 60.
    QVERIFY(qAbs(store.StartScores(Now).value(ProgramPath("a")) - 60) < 0.1);
}

void TestCatalogueStarts::hostileCountsFoldIntoTheLargest_data()
{
    QTest::addColumn<QList<qint64>>("counts"); // stored a day ago
    QTest::addColumn<qint64>("folded");
    // Folded sums stop at Most. For example, Most − 5 + 3 = Most − 2, while Most − 5 + 6 gives
    // Most instead of wrapping around. Negative counts are dropped, so −5, 3 and 4 give 7, and
    // negatives alone give 0.
    QTest::newRow("two of the largest count") << QList<qint64>{Most, Most} << Most;
    QTest::newRow("just below the largest") << QList<qint64>{Most - 5, 3} << Most - 2;
    QTest::newRow("exactly the largest") << QList<qint64>{Most - 5, 5} << Most;
    QTest::newRow("one beyond the largest") << QList<qint64>{Most - 5, 6} << Most;
    QTest::newRow("a negative count adds nothing") << QList<qint64>{-5, 3, 4} << qint64{7};
    QTest::newRow("the smallest count beside the largest") << QList<qint64>{Least, Most} << Most;
    QTest::newRow("negative counts alone") << QList<qint64>{-1, Least} << qint64{0};
}

// A catalogue from a stick holding counts near the ends of what a number holds: folding them
// with VELMO's own starts stops at the largest count, and the program's score stays a
// non-negative number.
void TestCatalogueStarts::hostileCountsFoldIntoTheLargest()
{
    QFETCH(QList<qint64>, counts);
    QFETCH(qint64, folded);
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    AddPrograms(store, {"a"});
    TStoredStarts rows;
    for (const qint64 count : std::as_const(counts))
        rows.append({count, Now - Day});
    StoreStartRows(store, ProgramPath("a"), rows);
    // Eight new rows at Now make the stored rows older than the newest ones, so they fold into one
    // row that keeps their date, Now − Day.
    for (int start = 0; start < 8; ++start) // pushes the stored rows out of the newest ones
        store.RecordStart(ProgramPath("a"), Now);

    const QString olderRows =
        QString("FROM t_starts WHERE StartedAt = %1").arg(Now - Day); // the folded row alone
    QCOMPARE(Number(store, qPrintable("SELECT count(*) " + olderRows)), 1);
    QCOMPARE(Number(store, qPrintable("SELECT Starts " + olderRows)), folded);
    const double score = store.StartScores(Now).value(ProgramPath("a"));
    QVERIFY(std::isfinite(score));
    // The folded count weighs as one day old, and the eight starts now weigh 1 each.
    QCOMPARE(score, static_cast<double>(folded) * std::exp2(-1.0 / 14) + 8);
}

void TestCatalogueStarts::hostileStartsScoreInBounds_data()
{
    QTest::addColumn<TStoredStarts>("starts"); // of a; b was started once now
    QTest::addColumn<double>("score");
    QTest::addColumn<QStringList>("mostUsed");
    const QStringList aFirst{"a", "b"};
    const QStringList bFirst{"b", "a"};
    // b scores 1. The largest count turns into the double 2^63. Three such rows are not folded,
    // and their weights add as doubles.
    QTest::newRow("the largest count") << TStoredStarts{{Most, Now}} << 0x1p63 << aFirst;
    QTest::newRow("the largest count on many rows")
        << TStoredStarts{{Most, Now}, {Most, Now}, {Most, Now}} << 3 * 0x1p63 << aFirst;
    // A negative count weighs nothing, so b's single start comes first. Next to a count of 2, a
    // count of −100 leaves a at 2, above b.
    QTest::newRow("a negative count") << TStoredStarts{{-3, Now}} << 0.0 << bFirst;
    QTest::newRow("the smallest count") << TStoredStarts{{Least, Now}} << 0.0 << bFirst;
    QTest::newRow("a negative count takes nothing away")
        << TStoredStarts{{-100, Now}, {2, Now}} << 2.0 << aFirst;
    // The earliest date is so old that its weight is 0. The last date lies in the future and
    // weighs as now, so it gives 5.
    QTest::newRow("dated at the earliest second a number holds")
        << TStoredStarts{{5, Least}} << 0.0 << bFirst;
    QTest::newRow("dated at the last second a number holds")
        << TStoredStarts{{5, Most}} << 5.0 << aFirst;
}

void TestCatalogueStarts::hostileStartsScoreInBounds()
{
    QFETCH(TStoredStarts, starts);
    QFETCH(double, score);
    QFETCH(QStringList, mostUsed);
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    AddPrograms(store, {"a", "b"});
    StoreStartRows(store, ProgramPath("a"), starts);
    store.RecordStart(ProgramPath("b"), Now);

    QCOMPARE(store.StartScores(Now).value(ProgramPath("a")), score);
    QCOMPARE(MostUsedNames(store), mostUsed);
}

void TestCatalogueStarts::olderCatalogueOpensAndGainsTheTable()
{
    TTempDrive drive;
    QVERIFY(QDir().mkpath(drive.DataDir()));
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    {
        // As an older copy of VELMO left it: its two tables only.
        TSqliteDatabase older(filePath);
        // The columns have NOT NULL, and there is no t_starts table.
        older.Execute("CREATE TABLE t_sc (ShortCutGroupName TEXT, SCTEXT TEXT,"
                      " FileName TEXT NOT NULL PRIMARY KEY, Parameters TEXT, FICON BLOB);"
                      "CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT NOT NULL PRIMARY"
                      " KEY, imageindex INTEGER);"
                      "INSERT INTO t_scg VALUES (1, 'g', 0);"
                      "INSERT INTO t_sc VALUES ('g', 'a', '/apps/a.exe', '', NULL);");
    }
    // Taken before opening, so the checks after opening show that opening only adds t_starts and
    // leaves the two older tables exactly as they were written.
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
    // The last column is how many t_starts rows are left. a and b each have one to begin with.
    QTest::newRow("one forgotten") << "forget" << QStringList{"b"} << qint64{1};
    QTest::newRow("all forgotten") << "forget all" << QStringList{} << qint64{0};
    QTest::newRow("a removed shortcut's starts go with it")
        << "remove" << QStringList{"b"} << qint64{1};
    // Changing the FileName moves the starts along with it, so a keeps its place above b and both
    // rows remain.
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
    // The first shortcut in "g" is a, as the expected names show.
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
