// The drive pulled mid-write, simulated: a writer process is killed with SIGKILL at random
// moments, over and over; every time the catalogue must be sound and hold every change that
// had returned before the kill, and an operation on many rows (the tabs' order, removing
// several shortcuts, new program paths for many shortcuts) must be there whole or not at all;
// so must a start, with the older starts it folds into one count, and a restore from a backup.
// A restore that keeps the catalogue it replaces is also killed at each of its system calls that
// change or sync files, one after another: the catalogue and every kept one stay whole.

#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "catalogue_writer_steps.h"
#include "uDataModule.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <csignal>
#include <functional>

namespace {

constexpr int LongestRunMs = 400; // the writer needs about 100 ms to start

using TModel = std::function<QStringList(int steps)>;

// The catalogue after the first `steps` writer steps, one sorted line per row.
QStringList ModelAfter(int steps)
{
    QMap<QString, QString> shortCuts;
    QStringList groups;
    const auto describe = [](const TQShortCut& shortCut) {
        const bool picture = shortCut.FileName.endsWith(".exe");
        return QStringList{"sc",
                           shortCut.FileName,
                           shortCut.GroupName,
                           shortCut.SCText,
                           shortCut.Parameters,
                           picture ? "picture" : "none"}
            .join('|');
    };
    for (int step = 0; step < steps; ++step) {
        const TWriterStep change = WriterStep(step);
        const QString fileName = WriterFileName(change.Number);
        switch (change.Kind) {
        case TWriterStep::AddShortCut:
            shortCuts[fileName] = describe(WriterShortCut(change.Number, false));
            break;
        case TWriterStep::UpdateShortCut:
            shortCuts[fileName] = describe(WriterShortCut(change.Number, true));
            break;
        case TWriterStep::AddShortCutGroup: {
            const TQShortCutGroup group = WriterGroup(change.Number);
            groups.append(QStringList{"g", group.GroupName, QString::number(groups.size() + 1),
                                      QString::number(group.ImageIndex)}
                              .join('|'));
            break;
        }
        case TWriterStep::DeleteShortCut:
            shortCuts.remove(fileName);
            break;
        }
    }
    QStringList rows = shortCuts.values() + groups;
    rows.sort();
    return rows;
}

QString BatchGroupName(int number)
{
    return QString("g%1").arg(number, 3, 10, QChar('0'));
}

// The catalogue of the batch series after a number of steps of one of them.
QStringList BatchModelAfter(bool reversed, bool removed, bool relinked = false)
{
    QStringList rows;
    for (int i = 0; i < BatchSize; ++i) {
        const int position = reversed ? BatchSize - i : i + 1;
        rows.append(QStringList{"g", BatchGroupName(i), QString::number(position), "0"}.join('|'));
        if (!removed)
            rows.append(
                QStringList{"sc", BatchFileName(i, relinked), BatchGroup, "b", "", "none"}.join(
                    '|'));
    }
    rows.sort();
    return rows;
}

// The batch's catalogue with the starts of the starts series after a number of steps.
QStringList StartsModelAfter(int steps)
{
    QStringList rows = BatchModelAfter(false, false);
    for (int number = 0; number < StartedPrograms; ++number) {
        if (const int starts = StartsAfter(steps, number); starts > 0)
            rows.append(
                QStringList{"st", BatchFileName(number), QString::number(starts)}.join('|'));
    }
    rows.sort();
    return rows;
}

// The categories and shortcuts of the batch series, and the spare copy of the shortcuts, made
// at once.
void PrepareBatchCatalogue(const QString& filePath)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement groups(database.Handle(),
                            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                            " WHERE i + 1 < ?1) INSERT INTO t_scg SELECT i + 1,"
                            " printf('g%03d', i), 0 FROM n");
    groups.Bind(1, qint64{BatchSize}).Run();
    TSqliteStatement shortCuts(database.Handle(),
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                               " WHERE i + 1 < ?1) INSERT INTO t_sc SELECT ?2, 'b',"
                               " printf('/apps/batch %03d.com', i), '', NULL FROM n");
    shortCuts.Bind(1, qint64{BatchSize}).Bind(2, BatchGroup).Run();
    database.Execute("CREATE TABLE t_spare AS SELECT * FROM t_sc");
}

// The two backups the restore series restores, beside the drive's folder: the batch's
// catalogue as it is, and with its categories standing backwards.
void PrepareRestoredBackups(const QString& filePath, const QString& folder)
{
    for (const bool reversed : {false, true}) {
        const QString backup = folder + '/' + RestoredBackupName(reversed);
        QVERIFY(CopyDatabaseFile(filePath, backup, TFolderLink::Refused));
        if (reversed)
            TSqliteDatabase(backup).Execute(QString("UPDATE t_scg SET groupindex = %1 - groupindex")
                                                .arg(BatchSize + 1)
                                                .toUtf8()
                                                .constData());
    }
}

// What the catalogue file holds, in the model's form; checked sound first.
QStringList StoredRows(const QString& filePath)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement check(database.Handle(), "PRAGMA integrity_check");
    if (!check.Step() || check.Text(0) != "ok")
        return {"integrity_check: " + check.Text(0)};
    QStringList rows;
    TSqliteStatement shortCuts(database.Handle(),
                               "SELECT FileName, ShortCutGroupName, SCTEXT, Parameters,"
                               " length(FICON) > 0 FROM t_sc");
    while (shortCuts.Step()) {
        rows.append(QStringList{"sc", shortCuts.Text(0), shortCuts.Text(1), shortCuts.Text(2),
                                shortCuts.Text(3), shortCuts.Integer(4) ? "picture" : "none"}
                        .join('|'));
    }
    TSqliteStatement groups(database.Handle(),
                            "SELECT groupname, groupindex, imageindex FROM t_scg");
    while (groups.Step())
        rows.append(QStringList{"g", groups.Text(0), groups.Text(1), groups.Text(2)}.join('|'));
    TSqliteStatement starts(database.Handle(),
                            "SELECT FileName, sum(Starts) FROM t_starts GROUP BY FileName");
    while (starts.Step())
        rows.append(QStringList{"st", starts.Text(0), starts.Text(1)}.join('|'));
    rows.sort();
    return rows;
}

// The number of steps the writer reported as returned, counting from `first`.
int ReportedSteps(const QByteArray& output, int first)
{
    int reported = first;
    for (const QByteArray& line : output.split('\n')) {
        bool complete = false;
        const int step = line.toInt(&complete);
        if (complete)
            reported = step + 1;
    }
    return reported;
}

// The rows one list has and the other lacks, for a readable failure.
QString Difference(const QStringList& stored, const QStringList& expected)
{
    QStringList lines;
    for (const QString& row : expected) {
        if (!stored.contains(row))
            lines.append("missing: " + row);
    }
    for (const QString& row : stored) {
        if (!expected.contains(row))
            lines.append("not expected: " + row);
    }
    return lines.join('\n');
}

// Whether strace can trace a process here and kill it at a system call.
QString WhyNoInjectedKill()
{
    QProcess strace;
    strace.start("strace",
                 {"-qq", "-o", "/dev/null", "-e", "inject=getpid:signal=SIGKILL", "true"});
    if (!strace.waitForFinished(10000))
        return "strace did not run: " + strace.errorString();
    if (strace.exitStatus() != QProcess::NormalExit || strace.exitCode() != 0)
        return "strace cannot trace a process here: " + strace.readAllStandardError();
    return {};
}

} // namespace

Q_DECLARE_METATYPE(TModel)

class TestCatalogueKill : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLosesNoReturnedChange_data();
    void killedWriterLosesNoReturnedChange();
    void restoreKilledAtAnyCallLeavesWholeCatalogues_data();
    void restoreKilledAtAnyCallLeavesWholeCatalogues();
};

void TestCatalogueKill::killedWriterLosesNoReturnedChange_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<TModel>("model");
    QTest::newRow("single changes") << "changes" << 40 << TModel(ModelAfter);
    QTest::newRow("the tabs' order")
        << "reorder" << 100
        << TModel([](int steps) { return BatchModelAfter(ReversedAfter(steps), false); });
    QTest::newRow("several shortcuts removed")
        << "remove" << 100
        << TModel([](int steps) { return BatchModelAfter(false, ShortCutsRemovedAfter(steps)); });
    QTest::newRow("many program paths changed")
        << "relink" << 100
        << TModel([](int steps) { return BatchModelAfter(false, false, RelinkedAfter(steps)); });
    QTest::newRow("starts recorded and folded") << "starts" << 100 << TModel(StartsModelAfter);
    QTest::newRow("restored from backups")
        << "restore" << 100
        << TModel([](int steps) { return BatchModelAfter(ReversedAfter(steps), false); });
}

void TestCatalogueKill::killedWriterLosesNoReturnedChange()
{
    QFETCH(QString, series);
    QFETCH(int, rounds);
    QFETCH(TModel, model);
    TTempDrive drive;
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill moments from seed %u", seed);
    QRandomGenerator random(seed);
    Tdm store;
    OpenCatalogue(store); // the tables are there before the first kill
    if (series != "changes")
        PrepareBatchCatalogue(filePath);
    if (series == "restore")
        PrepareRestoredBackups(filePath, drive.Root());
    QCOMPARE(StoredRows(filePath).size(), model(0).size());

    int stored = 0; // steps the catalogue is known to hold
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        writer.start(CATALOGUE_WRITER, {drive.Root(), QString::number(stored), series});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QThread::msleep(random.bounded(LongestRunMs));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QVERIFY2(writer.exitStatus() == QProcess::CrashExit, writer.readAllStandardError());

        // A step may have been written without being reported: the kill came in between.
        const int reported = ReportedSteps(writer.readAllStandardOutput(), stored);
        const QStringList rows = StoredRows(filePath);
        if (rows == model(reported + 1)) {
            stored = reported + 1;
        } else {
            const QStringList expected = model(reported);
            QVERIFY2(rows == expected, qPrintable(Difference(rows, expected)));
            stored = reported;
        }
    }
    QVERIFY2(stored > rounds, "the writer hardly wrote, so the kills proved nothing");

    // The program's own way in still opens it and reads every category.
    Tdm reopened;
    OpenCatalogue(reopened);
    const QRegularExpression groupRow("^g\\|");
    QCOMPARE(reopened.GetShortCutGroups().size(), model(stored).filter(groupRow).size());
}

void TestCatalogueKill::restoreKilledAtAnyCallLeavesWholeCatalogues_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addColumn<int>("occurrence");
    for (const QString calls : {"link,linkat", "rename,renameat,renameat2", "fsync,fdatasync"}) {
        for (int occurrence = 1; occurrence <= 3; ++occurrence) {
            const QString row = QString("at call %1 of %2").arg(occurrence).arg(calls);
            QTest::newRow(qPrintable(row)) << calls << occurrence;
        }
    }
}

void TestCatalogueKill::restoreKilledAtAnyCallLeavesWholeCatalogues()
{
    QFETCH(QString, calls);
    QFETCH(int, occurrence);
    if (const QString why = WhyNoInjectedKill(); !why.isEmpty())
        QSKIP(qPrintable(why));
    TTempDrive drive;
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    Tdm store;
    OpenCatalogue(store);
    PrepareBatchCatalogue(filePath);
    PrepareRestoredBackups(filePath, drive.Root());

    QProcess writer;
    writer.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                            QString("inject=%1:signal=SIGKILL:when=%2").arg(calls).arg(occurrence),
                            CATALOGUE_WRITER, drive.Root(), "0", "restore-keeping"});
    QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
    QVERIFY2(writer.waitForFinished(60000), "the writer was not killed");
    QVERIFY2(writer.exitStatus() == QProcess::CrashExit || writer.exitCode() == 128 + SIGKILL,
             writer.readAllStandardError());

    const QStringList whole[] = {BatchModelAfter(false, false), BatchModelAfter(true, false)};
    QVERIFY2(QFileInfo(filePath).isFile(), "no catalogue is left");
    const QStringList rows = StoredRows(filePath);
    QVERIFY2(rows == whole[0] || rows == whole[1], qPrintable(rows.mid(0, 3).join('\n')));
    const QStringList kept =
        QDir(drive.DataDir()).entryList({"velmo-kept-*.db"}, QDir::Files | QDir::Hidden);
    for (const QString& name : kept) {
        const QStringList keptRows = StoredRows(drive.DataDir() + '/' + name);
        QVERIFY2(keptRows == whole[0] || keptRows == whole[1], qPrintable(name));
    }
    // Opened again, the catalogue's folder holds no scratch copy a restore left.
    Tdm reopened;
    OpenCatalogue(reopened);
    QCOMPARE(QDir(drive.DataDir()).entryList({"*.part"}, QDir::Files | QDir::Hidden),
             QStringList{});
}

QTEST_MAIN(TestCatalogueKill)
#include "tst_catalogue_kill.moc"
