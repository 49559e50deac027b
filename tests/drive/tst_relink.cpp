// Programs found again on the drive after it moved to another mount point: the candidates by
// ever shorter tails, and the plan of stored paths to change, on real files.

#include "LongMissingPaths.h"
#include "TestSupport.h"
#include "uEnvironment.h"
#include "uRelink.h"
#include "uSearchBound.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Stored paths point under this mount point, while the temporary drive is mounted elsewhere, so
// every stored path under it names a file that does not exist.
const QString OldDrive = "/media/alice/OLD";

// "<drive>" in a table's text stands for the temporary drive's mount point.
QString OnDrive(QString text, const TTempDrive& drive)
{
    // Tables are written before the temporary drive exists, so every "<drive>" is swapped for its
    // real root only when a row runs.
    return text.replace("<drive>", drive.Root());
}

QStringList OnDrive(QStringList texts, const TTempDrive& drive)
{
    for (QString& text : texts)
        text = OnDrive(text, drive);
    return texts;
}

// "old -> new" for every relink.
QStringList Described(const QList<TRelink>& relinks)
{
    QStringList lines;
    // Relinks become readable text so QCOMPARE shows a useful difference on failure; the Index of
    // each relink is checked separately in planFindsMovedPrograms.
    for (const TRelink& relink : relinks)
        lines.append(relink.OldFileName + " -> " + relink.NewFileName);
    return lines;
}

} // namespace

class TestRelink : public QObject {
    Q_OBJECT

private slots:
    void candidatesByLongestTail_data();
    void candidatesByLongestTail();
    void planFindsMovedPrograms_data();
    void planFindsMovedPrograms();
    void searchEndsAtItsBound_data();
    void searchEndsAtItsBound();
    void searchCostFollowsTheCatalogue();
};

void TestRelink::candidatesByLongestTail_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QStringList>("candidates");
    // Each candidate is the drive plus a tail of the missing path, with one more leading folder
    // dropped each time. The six names after the root give six candidates, from the whole path
    // down to "x.exe".
    QTest::newRow("another mount point")
        << "/media/alice/OLD/Apps/x/x.exe"
        << "/media/alice/STICK"
        << QStringList{"/media/alice/STICK/media/alice/OLD/Apps/x/x.exe",
                       "/media/alice/STICK/alice/OLD/Apps/x/x.exe",
                       "/media/alice/STICK/OLD/Apps/x/x.exe",
                       "/media/alice/STICK/Apps/x/x.exe",
                       "/media/alice/STICK/x/x.exe",
                       "/media/alice/STICK/x.exe"};
    // With "/" as the drive, a tail is joined without a doubled slash, so the first candidate is
    // the missing path itself.
    QTest::newRow("the root as drive")
        << "/mnt/old/a/b"
        << "/" << QStringList{"/mnt/old/a/b", "/old/a/b", "/a/b", "/b"};
    // Of the names after the root, only "passwd" ends a tail holding no "." or "..", so that tail
    // is the only candidate.
    QTest::newRow("steps out left out") << "/OLD/../../etc/./passwd"
                                        << "/media/STICK" << QStringList{"/media/STICK/passwd"};
    // Over 4,200 characters long, the path gives no candidates at all, not even its short tails
    // such as "x.exe".
    QTest::newRow("longer than any path") << "/OLD/" + QString("a/").repeated(2100) + "x.exe"
                                          << "/media/STICK" << QStringList{};
    // Empty names between doubled slashes are skipped, so only "OLD" and "x.exe" remain and they
    // give two tails.
    QTest::newRow("doubled slashes")
        << "//OLD//x.exe"
        << "/media/STICK" << QStringList{"/media/STICK/OLD/x.exe", "/media/STICK/x.exe"};
}

void TestRelink::candidatesByLongestTail()
{
    QFETCH(QString, missing);
    QFETCH(QString, drive);
    QFETCH(QStringList, candidates);
    QCOMPARE(RelinkCandidates(missing, drive), candidates);
}

void TestRelink::planFindsMovedPrograms_data()
{
    QTest::addColumn<QStringList>("files");   // made on the drive
    QTest::addColumn<QString>("removeDrive"); // what %removedrive% names
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("proposed");
    QTest::addColumn<QStringList>("skipped");

    const QString chinese = QString::fromUtf8("應用程式/記事本/記事本.exe");
    // Both found files get "%removedrive%" in front because that variable names the drive's root.
    // "gone.exe" has no file, so it is neither proposed nor skipped.
    QTest::newRow("moved drive folder")
        << QStringList{"Apps/x/x.exe", "Apps/y/y"} << "<drive>"
        << QStringList{OldDrive + "/Apps/x/x.exe", OldDrive + "/Apps/y/y",
                       OldDrive + "/Apps/gone.exe"}
        << QStringList{OldDrive + "/Apps/x/x.exe -> %removedrive%/Apps/x/x.exe",
                       OldDrive + "/Apps/y/y -> %removedrive%/Apps/y/y"}
        << QStringList{};
    QTest::newRow("chinese path") << QStringList{chinese} << "<drive>"
                                  << QStringList{OldDrive + '/' + chinese}
                                  << QStringList{OldDrive + '/' + chinese + " -> %removedrive%/" +
                                                 chinese}
                                  << QStringList{};
    // Both "Apps/x/x.exe" and "x/x.exe" exist on the drive; the longer tail is tried first and
    // wins.
    QTest::newRow("longest tail wins")
        << QStringList{"Apps/x/x.exe", "x/x.exe"} << "<drive>"
        << QStringList{OldDrive + "/Apps/x/x.exe"}
        << QStringList{OldDrive + "/Apps/x/x.exe -> %removedrive%/Apps/x/x.exe"} << QStringList{};
    // Stored paths that already lead to a file, written out or through the variable, produce no
    // relink.
    QTest::newRow("programs that are there stay")
        << QStringList{"Apps/x/x.exe"} << "<drive>"
        << QStringList{"<drive>/Apps/x/x.exe", "%removedrive%/Apps/x/x.exe"} << QStringList{}
        << QStringList{};
    // The tail "Apps/x" exists but is a folder, so it does not count as the program.
    QTest::newRow("a folder is no program")
        << QStringList{"Apps/x/x.exe"} << "<drive>" << QStringList{OldDrive + "/Apps/x"}
        << QStringList{} << QStringList{};
    // The new path is already stored as the second entry, so the relink goes to Skipped. With
    // removedrive naming another drive, the new name keeps the drive root written out.
    QTest::newRow("stored already, removedrive elsewhere")
        << QStringList{"Apps/x/x.exe"} << "/media/alice/OTHER"
        << QStringList{OldDrive + "/Apps/x/x.exe", "<drive>/Apps/x/x.exe"} << QStringList{}
        << QStringList{OldDrive + "/Apps/x/x.exe -> <drive>/Apps/x/x.exe"};
    QTest::newRow("stored already by path")
        << QStringList{"Apps/x/x.exe"} << "<drive>"
        << QStringList{OldDrive + "/Apps/x/x.exe", "<drive>/Apps/x/x.exe"} << QStringList{}
        << QStringList{OldDrive + "/Apps/x/x.exe -> %removedrive%/Apps/x/x.exe"};
    // Two stored paths lead to the same file on the drive: the first becomes a proposal, and the
    // second is skipped as a duplicate.
    QTest::newRow("one program proposed twice")
        << QStringList{"Apps/x/x.exe"} << "<drive>"
        << QStringList{"/media/a/OLD/Apps/x/x.exe", "/media/b/OLD/Apps/x/x.exe"}
        << QStringList{"/media/a/OLD/Apps/x/x.exe -> %removedrive%/Apps/x/x.exe"}
        << QStringList{"/media/b/OLD/Apps/x/x.exe -> %removedrive%/Apps/x/x.exe"};
    QTest::newRow("removedrive names another drive")
        << QStringList{"Apps/x/x.exe"} << "/media/alice/OTHER"
        << QStringList{OldDrive + "/Apps/x/x.exe"}
        << QStringList{OldDrive + "/Apps/x/x.exe -> <drive>/Apps/x/x.exe"} << QStringList{};
    // "../outside.exe" is written beside the drive, not on it. Neither it nor the relative stored
    // path may yield a relink.
    QTest::newRow("nothing outside the drive")
        << QStringList{"OLD/keep", "../outside.exe"} << "<drive>"
        << QStringList{"/OLD/../outside.exe", "/OLD/../../outside.exe", "relative/x.exe"}
        << QStringList{} << QStringList{};
}

void TestRelink::planFindsMovedPrograms()
{
    QFETCH(QStringList, files);
    QFETCH(QString, removeDrive);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, proposed);
    QFETCH(QStringList, skipped);
    TTempDrive drive;
    for (const QString& file : files)
        drive.WriteFile(file);
    TEnvironment environment;
    qputenv("removedrive", OnDrive(removeDrive, drive).toUtf8());

    // A default bound must be enough for these small tables, so the plan may never be Incomplete
    // here.
    TSearchBound bound;
    const TRelinkPlan plan =
        PlanRelinks(ExpandedStoredPaths(OnDrive(stored, drive), environment.GetRemoveDrive()),
                    drive.Root(), bound);
    QVERIFY(!plan.Incomplete);
    QCOMPARE(Described(plan.Proposed), OnDrive(proposed, drive));
    QCOMPARE(Described(plan.Skipped), OnDrive(skipped, drive));
    // Every relink's Index must point back at the stored entry it came from, in the order the
    // entries were given.
    for (const TRelink& relink : plan.Proposed + plan.Skipped)
        QCOMPARE(OnDrive(stored, drive).at(relink.Index), relink.OldFileName);
}

void TestRelink::searchEndsAtItsBound_data()
{
    QTest::addColumn<qsizetype>("fileTests");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QStringList>("proposed");
    QTest::addColumn<bool>("incomplete");

    const QStringList both{OldDrive + "/Apps/x/x.exe -> %removedrive%/Apps/x/x.exe",
                           OldDrive + "/Apps/y/y.exe -> %removedrive%/Apps/y/y.exe"};
    // The first path takes 7 tests (itself, then media, alice, OLD, Apps, x, x.exe on the
    // drive), the second 3 more (itself, y, y.exe): the names it shares are known by then.
    QTest::newRow("enough") << qsizetype(10) << 60000 << false << both << false;
    // A budget of 7 file tests covers only the first path (see the count above), so one proposal
    // is made and the plan is marked Incomplete.
    QTest::newRow("file tests") << qsizetype(7) << 60000 << false << both.mid(0, 1) << true;
    // With no time at all, the search stops before proposing anything.
    QTest::newRow("out of time") << qsizetype(10) << 0 << false << QStringList{} << true;
    // The stop flag is already set when the search begins, so nothing is proposed.
    QTest::newRow("stopped") << qsizetype(10) << 60000 << true << QStringList{} << true;
}

void TestRelink::searchEndsAtItsBound()
{
    QFETCH(qsizetype, fileTests);
    QFETCH(int, milliseconds);
    QFETCH(bool, stopped);
    QFETCH(QStringList, proposed);
    QFETCH(bool, incomplete);
    TTempDrive drive;
    drive.WriteFile("Apps/x/x.exe");
    drive.WriteFile("Apps/y/y.exe");
    TEnvironment environment;
    qputenv("removedrive", drive.Root().toUtf8());
    const TStoredPaths stored = ExpandedStoredPaths(
        {OldDrive + "/Apps/x/x.exe", OldDrive + "/Apps/y/y.exe"}, environment.GetRemoveDrive());

    // The flag is atomic so that another thread could set it during a search; here it holds its
    // value from the start.
    const std::atomic<bool> stop = stopped;
    TSearchBound bound(fileTests, std::chrono::milliseconds(milliseconds), &stop);
    const TRelinkPlan plan = PlanRelinks(stored, drive.Root(), bound);
    QCOMPARE(Described(plan.Proposed), proposed);
    QCOMPARE(plan.Incomplete, incomplete);
    // Even on rows that run out, the bound never lets the count of file tests go past its budget.
    QVERIFY(bound.FileTests() <= fileTests);
}

// Paths near the longest a file may have, in deep folders: the search tests a few names for
// each shortcut, not one for each tail, and 4,000 shortcuts cost at most 5 times 1,000.
void TestRelink::searchCostFollowsTheCatalogue()
{
    TTempDrive drive;
    TEnvironment environment;
    qputenv("removedrive", drive.Root().toUtf8());
    QList<qsizetype> fileTests;
    QList<qsizetype> steps;
    // The same kind of catalogue is searched at 1,000 and at 4,000 shortcuts so that the two costs
    // can be compared.
    for (int count : {1000, 4000}) {
        const TStoredPaths stored = ExpandedStoredPaths(
            TLongMissingPaths::Stored(drive, OldDrive, count), environment.GetRemoveDrive());
        // The budget is effectively unlimited, so an Incomplete plan could only come from the
        // search itself.
        TSearchBound bound(std::numeric_limits<qsizetype>::max(), std::chrono::hours(1));
        const TRelinkPlan plan = PlanRelinks(stored, drive.Root(), bound);
        QCOMPARE(plan.Proposed.size(), TLongMissingPaths::Found(count));
        // The first proposal must be the first stored name with OldDrive replaced by
        // "%removedrive%", because removedrive names the drive's root.
        QCOMPARE(plan.Proposed.first().NewFileName,
                 QString(stored.FileNames.first()).replace(OldDrive, "%removedrive%"));
        QVERIFY(!plan.Incomplete);
        fileTests.append(bound.FileTests());
        steps.append(bound.Steps());
    }
    qInfo() << "file tests" << fileTests << "steps" << steps;
    // At 4,000 shortcuts, the file tests may average at most 10 per shortcut.
    QVERIFY(fileTests[1] <= 10 * 4000);
    // Four times the shortcuts may cost at most five times the file tests and steps, which leaves
    // room only for near-linear growth.
    QVERIFY(fileTests[1] <= 5 * fileTests[0]);
    QVERIFY(steps[1] <= 5 * steps[0]);
}

QTEST_MAIN(TestRelink)
#include "tst_relink.moc"
