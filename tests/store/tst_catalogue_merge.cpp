// Another catalogue merged into the open one, and the open one exported: real catalogue files,
// among them hostile, damaged and foreign ones, with every resulting row checked.

#include "OpenCatalogue.h"
#include "PngBytes.h"
#include "SmallMount.h"
#include "TestSupport.h"
#include "uDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the other catalogue at a path; it may also be no catalogue at all.
using TMaker = std::function<void(const QString& path)>;

const char* const CatalogueTables =
    "CREATE TABLE t_sc (ShortCutGroupName TEXT, SCTEXT TEXT, FileName TEXT NOT NULL PRIMARY KEY,"
    " Parameters TEXT, FICON BLOB);"
    "CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT NOT NULL PRIMARY KEY,"
    " imageindex INTEGER);";

// A catalogue file made by the statements given.
// Made through the engine's plain connection, as anyone could make a file: none of VELMO's
// bounds, every module there.
TMaker Made(const QString& sql)
{
    return [sql](const QString& path) {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
        QCOMPARE(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    };
}

// A catalogue with VELMO's tables and the rows the statements insert.
TMaker Catalogue(const QString& inserts)
{
    return Made(CatalogueTables + inserts);
}

// The rows of a catalogue file, sorted: "<position>=<category> picture <n>" and
// "<path> in <category>: <caption> [<parameters>] <picture's bytes, or their count>".
QStringList StoredRows(const QString& filePath)
{
    TSqliteDatabase database(filePath);
    TSqliteStatement query(
        database.Handle(),
        "SELECT groupindex || '=' || groupname || ' picture ' || imageindex FROM t_scg UNION ALL"
        " SELECT FileName || ' in ' || ShortCutGroupName || ': ' || SCTEXT || ' [' ||"
        " Parameters || '] ' || CASE WHEN length(FICON) > 16 THEN length(FICON) || ' bytes'"
        " ELSE CAST(FICON AS TEXT) END FROM t_sc ORDER BY 1");
    QStringList rows;
    while (query.Step())
        rows.append(query.Text(0));
    return rows;
}

// A square of random pixels, whose PNG file is about as large as one of its side can be.
QImage NoiseSquare(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    QRandomGenerator noise(side);
    for (int y = 0; y < side; ++y)
        noise.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), side);
    return image;
}

// Pictures as a program's stored picture may be: one a window shows, one too large to show, one
// whose header reads but whose pixels are cut short.
const QByteArray ShownPicture = PngBytes(NoiseSquare(256));
const QByteArray OverlargePicture = PngBytes(SolidSquare(257, Qt::red));
const QByteArray CutShortPicture = PngBytes(NoiseSquare(64)).left(200);

QString Hex(const QByteArray& bytes)
{
    return "X'" + QString::fromLatin1(bytes.toHex()) + "'";
}

QString SizeOf(const QByteArray& picture)
{
    return QString("%1 bytes").arg(picture.size());
}

// The open catalogue every case merges into.
const char* const OpenRows =
    "INSERT INTO t_scg VALUES (1, 'A', 0), (2, 'B', 3);"
    "INSERT INTO t_sc VALUES ('A', 'a', '/apps/a', '-a', CAST('pic-a' AS BLOB));";
const QStringList OpenStoredRows{"/apps/a in A: a [-a] pic-a", "1=A picture 0", "2=B picture 3"};

QStringList With(QStringList rows, const QStringList& added)
{
    rows.append(added);
    rows.sort();
    return rows;
}

// "refused <problem> <detail>": the detail only where it names what is missing, since the
// engine's own words vary.
QString Refused(TOtherCatalogueProblem problem, const QString& missing = {})
{
    return QString("refused %1%2").arg(int(problem)).arg(missing.isEmpty() ? "" : ' ' + missing);
}

// "added <categories>+<shortcuts>, present ..., unreadable ...", or the refusal as above.
QString Outcome(const TResult<TMergeSummary, TOtherCatalogueRefusal>& merged)
{
    if (!merged) {
        const TOtherCatalogueRefusal& refusal = merged.Failure();
        return Refused(refusal.Problem, refusal.Problem == TOtherCatalogueProblem::NotACatalogue
                                            ? refusal.Detail
                                            : QString());
    }
    const TMergeSummary& s = merged.Value();
    return QString("added %1+%2, present %3+%4, unreadable %5+%6")
        .arg(s.CategoriesAdded)
        .arg(s.ShortCutsAdded)
        .arg(s.CategoriesPresent)
        .arg(s.ShortCutsPresent)
        .arg(s.CategoriesUnreadable)
        .arg(s.ShortCutsUnreadable);
}

// The names in a folder and their sizes and times: what writing there would change.
QStringList FolderState(const QString& folder)
{
    QStringList state;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        state.append(QString("%1 %2 %3")
                         .arg(entry.fileName())
                         .arg(entry.size())
                         .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    return state;
}

// A real catalogue of many rows whose pages after the first are overwritten.
void MakeDamaged(const QString& path)
{
    Catalogue("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
              " INSERT INTO t_sc SELECT 'A', 'p' || i, '/apps/p' || i, '', zeroblob(100)"
              " FROM n")(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 3 * 4096);
    file.seek(4096);
    file.write(QByteArray(2 * 4096, '\x5a'));
}

// The catalogue VELMO has open, holding OpenRows, on a temporary drive.
struct TOpenCatalogue {
    explicit TOpenCatalogue(const QString& moreRows = {})
    {
        QDir().mkpath(Drive.DataDir());
        Catalogue(OpenRows + moreRows)(Path);
        OpenCatalogue(Store);
    }

    TTempDrive Drive;
    QString Path = Drive.DataDir() + '/' + Tdm::DatabaseFileName();
    Tdm Store;
};

// A catalogue of the rows a statement of n = 1, 2 ... count inserts.
TMaker Numbered(int count, const QString& insert)
{
    return Catalogue(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                             " WHERE i < %1) %2 FROM n")
                         .arg(count)
                         .arg(insert));
}

// A catalogue of count shortcuts new to the open one, each with the picture given.
TMaker NewShortCuts(int count, const QString& picture = "NULL")
{
    return Numbered(count, "INSERT INTO t_sc SELECT 'A', 'p', '/p/' || i, '', " + picture);
}

TMaker NewCategories(int count)
{
    return Numbered(count, "INSERT INTO t_scg SELECT i, 'c' || i, 0");
}

// A catalogue made and then grown, sparse, to a size.
TMaker GrownTo(qint64 size)
{
    return [size](const QString& path) {
        Catalogue("INSERT INTO t_sc VALUES ('A', 'g', '/apps/g', '', NULL)")(path);
        QVERIFY(QFile(path).resize(size));
    };
}

// A catalogue whose shortcuts, new to the open one, take exactly the most one merge adds and
// the bytes more (Tdm::StoredBytes): long captions while they fit, then short ones, the last of
// the length left. They are a few thousand, and their file far smaller than the bytes they
// stand for.
TMaker FillingTheMost(qint64 more)
{
    return [more](const QString& path) {
        Made(CatalogueTables)(path);
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
        QCOMPARE(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        constexpr qint64 caption = 500;
        constexpr qint64 spare = 256; // more than a row without a caption takes
        for (qint64 left = TOtherCatalogue::LargestFileBytes + more, i = 0; left > 0; ++i) {
            TQShortCut shortCut;
            shortCut.FileName = QString("/p%1").arg(i);
            const qint64 bare = Tdm::StoredBytes(shortCut);
            shortCut.SCText.fill('c', TOtherCatalogue::LongestText);
            if (left <= Tdm::StoredBytes(shortCut) + spare) // no room left for a long caption
                shortCut.SCText.fill('c', left - bare > caption + spare ? caption : left - bare);
            TSqliteStatement(raw, "INSERT INTO t_sc VALUES (NULL, ?1, ?2, NULL, NULL)")
                .BindAll(shortCut.SCText, shortCut.FileName)
                .Run();
            left -= Tdm::StoredBytes(shortCut);
        }
        QCOMPARE(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    };
}

} // namespace

Q_DECLARE_METATYPE(TMaker)

class TestCatalogueMerge : public QObject {
    Q_OBJECT

private slots:
    void mergeAddsWhatIsNewAndLeavesWhatIsThere_data();
    void mergeAddsWhatIsNewAndLeavesWhatIsThere();
    void mergeKeepsTheCatalogueWithinItsBounds_data();
    void mergeKeepsTheCatalogueWithinItsBounds();
    void theOpenCatalogueIsNotMergedIntoItself();
    void exportWritesTheSameCatalogue_data();
    void exportWritesTheSameCatalogue();
    void exportOntoTheOpenCatalogueIsRefused_data();
    void exportOntoTheOpenCatalogueIsRefused();
    void failedExportLeavesNothingBehind_data();
    void failedExportLeavesNothingBehind();
};

void TestCatalogueMerge::mergeAddsWhatIsNewAndLeavesWhatIsThere_data()
{
    QTest::addColumn<TMaker>("make");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("added"); // rows besides the open catalogue's own

    QTest::newRow("new category")
        << Catalogue("INSERT INTO t_scg VALUES (1, 'C', 7);"
                     "INSERT INTO t_sc VALUES ('C', 'c', '/apps/c', '-c', CAST('pic-c' AS BLOB))")
        << "added 1+1, present 0+0, unreadable 0+0"
        << QStringList{"3=C picture 7", "/apps/c in C: c [-c] "};
    QTest::newRow("same category")
        << Catalogue("INSERT INTO t_scg VALUES (9, 'A', 5);"
                     "INSERT INTO t_sc VALUES ('A', 'x', '/apps/x', '', NULL)")
        << "added 0+1, present 1+0, unreadable 0+0" << QStringList{"/apps/x in A: x [] "};
    QTest::newRow("new categories, in the other catalogue's order")
        << Catalogue("INSERT INTO t_scg VALUES (3, 'Z', 1), (1, 'Y', 2), (2, 'X', 3), (2, 'W', 4)")
        << "added 4+0, present 0+0, unreadable 0+0"
        << QStringList{"3=Y picture 2", "4=W picture 4", "5=X picture 3", "6=Z picture 1"};
    QTest::newRow("same stored path, kept as it is")
        << Catalogue(
               "INSERT INTO t_scg VALUES (1, 'B', 0);"
               "INSERT INTO t_sc VALUES ('B', 'other', '/apps/a', '-b', CAST('pic-a' AS BLOB))")
        << "added 0+0, present 1+1, unreadable 0+0" << QStringList{};
    QTest::newRow("different picture: each kept")
        << Catalogue("INSERT INTO t_sc VALUES ('A', 'a', '/apps/a', '-a', CAST('other' AS BLOB)),"
                     " ('B', 'n', '/apps/n', '', " +
                     Hex(ShownPicture) +
                     "),"
                     " ('B', 'big', '/apps/big', '', zeroblob(1048576))")
        << "added 0+2, present 0+1, unreadable 0+0"
        << QStringList{"/apps/n in B: n [] " + SizeOf(ShownPicture), "/apps/big in B: big [] "};
    // Their rows are merged; of their pictures only the one a window shows.
    QTest::newRow("pictures no window shows, left out")
        << Catalogue("INSERT INTO t_sc VALUES ('A', 'g', '/apps/g', '', CAST('garbage' AS BLOB)),"
                     " ('A', 'l', '/apps/l', '', " +
                     Hex(OverlargePicture) + "), ('A', 'c', '/apps/c', '', " +
                     Hex(CutShortPicture) + "), ('A', 's', '/apps/s', '', " + Hex(ShownPicture) +
                     ")")
        << "added 0+4, present 0+0, unreadable 0+0"
        << QStringList{"/apps/g in A: g [] ", "/apps/l in A: l [] ", "/apps/c in A: c [] ",
                       "/apps/s in A: s [] " + SizeOf(ShownPicture)};
    QTest::newRow("hostile: huge texts and pictures")
        << Catalogue(
               "INSERT INTO t_scg VALUES (1, printf('%.*c', 5000, 'g'), 0),"
               " (2, printf('%.*c', 3000000, 'g'), 0), (3, 'C', 0);"
               "INSERT INTO t_sc VALUES ('A', 'long path', printf('/%.*c', 5000, 'p'), '', NULL),"
               " ('A', printf('%.*c', 3000000, 'c'), '/apps/c1', '', NULL),"
               " ('A', 'c2', '/apps/c2', printf('%.*c', 5000, 'x'), NULL),"
               " ('A', 'c3', '/apps/c3', '', zeroblob(1048577)),"
               " ('A', 'ok', '/apps/ok', '', NULL)")
        << "added 1+1, present 0+0, unreadable 2+4"
        << QStringList{"3=C picture 0", "/apps/ok in A: ok [] "};
    QTest::newRow("hostile: wrong types")
        << Made("CREATE TABLE t_sc (ShortCutGroupName, SCTEXT, FileName, Parameters, FICON);"
                "CREATE TABLE t_scg (groupindex, groupname, imageindex);"
                "INSERT INTO t_scg VALUES (1, 42, 0), (2, 'C', 'x'), (3, X'41', 0),"
                " ('first', 'D', 0), (4, 'E', NULL), (5, 'F', 4294967296);"
                "INSERT INTO t_sc VALUES ('A', 'n', 42, '', NULL),"
                " ('A', X'00FF', '/apps/b', '', NULL), ('A', 'f', '/apps/f', '', 'text'),"
                " ('A', 'u', CAST(X'2F61FF' AS TEXT), '', NULL), ('A', 'e', '', '', NULL),"
                " ('A', 'z', NULL, '', NULL),"
                " (NULL, NULL, '/apps/null', NULL, NULL)")
        << "added 1+1, present 0+0, unreadable 5+6"
        << QStringList{"3=E picture 0", "/apps/null in :  [] "};
    QTest::newRow("hostile: missing column")
        << Made("CREATE TABLE t_sc (ShortCutGroupName, SCTEXT, FileName, Parameters);"
                "CREATE TABLE t_scg (groupindex, groupname, imageindex)")
        << Refused(TOtherCatalogueProblem::NotACatalogue, "t_sc.FICON") << QStringList{};
    QTest::newRow("hostile: missing table")
        << Made("CREATE TABLE t_sc (ShortCutGroupName, SCTEXT, FileName, Parameters, FICON)")
        << Refused(TOtherCatalogueProblem::NotACatalogue, "t_scg") << QStringList{};
    QTest::newRow("hostile: a view in place of a table")
        << Made("CREATE TABLE t_sc (ShortCutGroupName, SCTEXT, FileName, Parameters, FICON);"
                "CREATE VIEW t_scg AS SELECT 1 AS groupindex, zeroblob(1000000000) AS groupname,"
                " 0 AS imageindex")
        << Refused(TOtherCatalogueProblem::NotACatalogue, "t_scg") << QStringList{};
    // Its category is read before its shortcuts are refused: nothing of it is kept.
    QTest::newRow("hostile: a virtual table in place of a table")
        << Made("CREATE TABLE t_sc (ShortCutGroupName, SCTEXT, FileName, Parameters, FICON);"
                "CREATE VIRTUAL TABLE t_scg USING fts4(groupindex, groupname, imageindex)")
        << Refused(TOtherCatalogueProblem::NotACatalogue) << QStringList{};
    QTest::newRow("hostile: too many shortcuts")
        << Catalogue(QString("INSERT INTO t_scg VALUES (1, 'C', 7); WITH RECURSIVE n(i) AS (SELECT "
                             "1 UNION ALL SELECT i + 1 FROM n"
                             " WHERE i < %1) INSERT INTO t_sc SELECT 'A', 'p', '/p/' || i, '',"
                             " NULL FROM n")
                         .arg(TOtherCatalogue::MostShortCuts + 1))
        << Refused(TOtherCatalogueProblem::TooLarge) << QStringList{};
    QTest::newRow("damaged: pages overwritten")
        << TMaker(MakeDamaged) << Refused(TOtherCatalogueProblem::Damaged) << QStringList{};
    QTest::newRow("not SQLite") << TMaker([](const QString& path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Not a catalogue at all\n").repeated(400));
    }) << Refused(TOtherCatalogueProblem::NotSqlite)
                                << QStringList{};
    QTest::newRow("empty file") << TMaker([](const QString& path) {
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    }) << Refused(TOtherCatalogueProblem::NotACatalogue, "t_scg")
                                << QStringList{};
    QTest::newRow("a pipe") << TMaker([](const QString& path) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }) << Refused(TOtherCatalogueProblem::NotAFile)
                            << QStringList{};
    QTest::newRow("a link to a catalogue") << TMaker([](const QString& path) {
        Catalogue("INSERT INTO t_scg VALUES (1, 'C', 7)")(path + ".real");
        QVERIFY(QFile::link(path + ".real", path));
    }) << Refused(TOtherCatalogueProblem::NotAFile)
                                           << QStringList{};
    QTest::newRow("a change cut short: its journal beside it") << TMaker([](const QString& path) {
        Catalogue("INSERT INTO t_scg VALUES (1, 'C', 7)")(path);
        QVERIFY(QFile(path + "-journal").open(QIODevice::WriteOnly));
    }) << Refused(TOtherCatalogueProblem::Unfinished) << QStringList{};
}

void TestCatalogueMerge::mergeAddsWhatIsNewAndLeavesWhatIsThere()
{
    QFETCH(TMaker, make);
    QFETCH(QString, outcome);
    QFETCH(QStringList, added);
    TOpenCatalogue open;
    const TTempDrive& drive = open.Drive;
    const QString& openPath = open.Path;
    Tdm& store = open.Store;
    QCOMPARE(StoredRows(openPath), OpenStoredRows);
    const QString otherFolder = drive.Root() + "/other stick/data";
    QVERIFY(QDir().mkpath(otherFolder));
    const QString otherPath = otherFolder + "/velmo %1.db";
    make(otherPath);
    const QStringList otherBefore = FolderState(otherFolder);
    const auto bytesOf = [](const QString& path) {
        return QFileInfo(path).isFile() ? ReadBytes(path) : QByteArray(); // never wait on a pipe
    };
    const QByteArray otherBytes = bytesOf(otherPath);
    int changes = 0;
    connect(&store, &Tdm::Changed, this, [&] { ++changes; });

    QCOMPARE(Outcome(store.MergeCatalogue(otherPath)), outcome);

    QCOMPARE(StoredRows(openPath), With(OpenStoredRows, added));
    QCOMPARE(changes, outcome.startsWith("added") ? 1 : 0);
    // The other catalogue is never written: not its file, nor anything beside it.
    QCOMPARE(FolderState(otherFolder), otherBefore);
    QCOMPARE(bytesOf(otherPath), otherBytes);
}

void TestCatalogueMerge::mergeKeepsTheCatalogueWithinItsBounds_data()
{
    QTest::addColumn<QString>("openRows");  // besides OpenRows
    QTest::addColumn<TMaker>("make");       // rows all new to the open catalogue
    QTest::addColumn<QString>("refusal");   // none where the whole of it is merged
    QTest::addColumn<qint64>("mostGrowth"); // of the open catalogue's file

    const qint64 largest = TOtherCatalogue::LargestFileBytes;
    const qint64 small = 64 * 1024;
    const QString fileTooLarge = Refused(TOtherCatalogueProblem::FileTooLarge);
    const QString tooLarge = Refused(TOtherCatalogueProblem::TooLarge);
    const QString tooMuch = Refused(TOtherCatalogueProblem::TooMuchToAdd);
    QTest::newRow("a file of 1 GB")
        << QString() << GrownTo(1024LL * 1024 * 1024) << fileTooLarge << small;
    QTest::newRow("a file one byte past the largest")
        << QString() << GrownTo(largest + 1) << fileTooLarge << small;
    QTest::newRow("a file of the largest size")
        << QString() << GrownTo(largest) << QString() << small;
    // As many as the largest file holds: merged, and the catalogue grows by their texts alone.
    QTest::newRow("shortcuts with 1 MiB garbage pictures")
        << QString() << NewShortCuts(60, "randomblob(1048576)") << QString() << small;
    // The rows one merge adds are those the other catalogue is read with.
    QTest::newRow("categories up to the most")
        << QString() << NewCategories(TOtherCatalogue::MostCategories) << QString() << largest;
    QTest::newRow("one category more")
        << QString() << NewCategories(TOtherCatalogue::MostCategories + 1) << tooLarge << small;
    QTest::newRow("shortcuts up to the most")
        << QString() << NewShortCuts(TOtherCatalogue::MostShortCuts) << QString() << largest;
    QTest::newRow("one shortcut more")
        << QString() << NewShortCuts(TOtherCatalogue::MostShortCuts + 1) << tooLarge << small;
    QTest::newRow("bytes up to the most") << QString() << FillingTheMost(0) << QString() << largest;
    QTest::newRow("one byte more") << QString() << FillingTheMost(1) << tooMuch << small;
    // The bounds are those of one merge, not of the catalogue it goes into.
    QTest::newRow("into a catalogue of more shortcuts than one merge adds")
        << QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO t_sc SELECT 'B', 'b', '/apps/b' || i, '', NULL FROM n")
               .arg(2 * TOtherCatalogue::MostShortCuts)
        << NewShortCuts(TOtherCatalogue::MostShortCuts) << QString() << largest;
}

void TestCatalogueMerge::mergeKeepsTheCatalogueWithinItsBounds()
{
    QFETCH(QString, openRows);
    QFETCH(TMaker, make);
    QFETCH(QString, refusal);
    QFETCH(qint64, mostGrowth);
    TOpenCatalogue open(openRows);
    const QString otherPath = open.Drive.Root() + "/other.db";
    make(otherPath);
    const QStringList before = FolderState(open.Drive.DataDir());
    const QByteArray bytesBefore = ReadBytes(open.Path);
    int changes = 0;
    connect(&open.Store, &Tdm::Changed, this, [&] { ++changes; });
    QString merged = refusal;
    if (refusal.isEmpty()) {
        TSqliteDatabase other(otherPath);
        TSqliteStatement counts(other.Handle(),
                                "SELECT (SELECT count(*) FROM t_scg), (SELECT count(*) FROM t_sc)");
        QVERIFY(counts.Step());
        merged = QString("added %1+%2, present 0+0, unreadable 0+0")
                     .arg(counts.Integer(0))
                     .arg(counts.Integer(1));
    }

    QCOMPARE(Outcome(open.Store.MergeCatalogue(otherPath)), merged);

    if (refusal.isEmpty()) {
        QCOMPARE(changes, 1);
    } else {
        // Refused before anything was written: not even the catalogue's journal.
        QCOMPARE(FolderState(open.Drive.DataDir()), before);
        QCOMPARE(ReadBytes(open.Path), bytesBefore);
        QCOMPARE(changes, 0);
    }
    const qint64 growth = QFileInfo(open.Path).size() - bytesBefore.size();
    QVERIFY2(growth <= mostGrowth, qPrintable(QString::number(growth)));
}

void TestCatalogueMerge::theOpenCatalogueIsNotMergedIntoItself()
{
    TOpenCatalogue open;
    const TTempDrive& drive = open.Drive;
    const QString& openPath = open.Path;
    Tdm& store = open.Store;
    QVERIFY(QFile::link(openPath, drive.Root() + "/link.db"));

    for (const QString& path :
         {openPath, drive.Root() + "/data/../data/velmo.db", drive.Root() + "/link.db"})
        QCOMPARE(Outcome(store.MergeCatalogue(path)),
                 Refused(TOtherCatalogueProblem::OpenCatalogue));
    QCOMPARE(StoredRows(openPath), OpenStoredRows);
}

void TestCatalogueMerge::exportWritesTheSameCatalogue_data()
{
    QTest::addColumn<bool>("throughLinkedFolder");
    QTest::newRow("into a folder") << false;
    // The user reached the folder through a link in the file chooser: it is followed.
    QTest::newRow("into a folder through a link") << true;
}

void TestCatalogueMerge::exportWritesTheSameCatalogue()
{
    QFETCH(bool, throughLinkedFolder);
    TOpenCatalogue open;
    const TTempDrive& drive = open.Drive;
    Tdm& store = open.Store;
    const QString folder = drive.ConfigHome() + "/exports";
    QVERIFY(QDir().mkpath(folder));
    const QString chosenFolder = throughLinkedFolder ? drive.ConfigHome() + "/linked" : folder;
    if (throughLinkedFolder)
        QVERIFY(QFile::link(folder, chosenFolder));
    const QString exported = folder + "/velmo-2026-01-02.db";
    QVERIFY(QFile(exported).open(QIODevice::WriteOnly)); // an older file by that name
    // The user's own files, named as copies cut short might be: an export leaves them alone.
    const QStringList usersFiles{".velmo-2026-01-02.db.k3x9a.part", "velmo-2026-01-02.db.part",
                                 ".velmo.db.1a2b.part"};
    for (const QString& name : usersFiles) {
        QFile file(folder + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }

    QVERIFY(store.ExportCatalogue(chosenFolder + "/velmo-2026-01-02.db"));

    QStringList expected = usersFiles + QStringList{"velmo-2026-01-02.db"};
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (const QString& name : usersFiles) {
        QFile file(folder + '/' + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "the user's");
    }
    if (throughLinkedFolder)
        QVERIFY(QFileInfo(chosenFolder).isSymLink());
    QCOMPARE(StoredRows(exported), OpenStoredRows);
    TSqliteDatabase copy(exported);
    TSqliteStatement check(copy.Handle(), "PRAGMA integrity_check");
    QVERIFY(check.Step());
    QCOMPARE(check.Text(0), "ok");
    // A copy is a catalogue VELMO opens, and merges (nothing new in it).
    QCOMPARE(Outcome(store.MergeCatalogue(exported)), "added 0+0, present 2+1, unreadable 0+0");
}

void TestCatalogueMerge::exportOntoTheOpenCatalogueIsRefused_data()
{
    // The file chosen, from the drive's root; a link or second name made first where it says.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("made");
    QTest::newRow("its own path") << "data/velmo.db"
                                  << "";
    QTest::newRow("through steps") << "data/../data/./velmo.db"
                                   << "";
    QTest::newRow("a link to it") << "link.db"
                                  << "link";
    QTest::newRow("a second name of it") << "hard.db"
                                         << "hard link";
    QTest::newRow("through a linked folder") << "linked/velmo.db"
                                             << "linked folder";
}

void TestCatalogueMerge::exportOntoTheOpenCatalogueIsRefused()
{
    QFETCH(QString, chosen);
    QFETCH(QString, made);
    TOpenCatalogue open;
    const TTempDrive& drive = open.Drive;
    const QString& openPath = open.Path;
    Tdm& store = open.Store;
    const QString chosenPath = drive.Root() + '/' + chosen;
    if (made == "link")
        QVERIFY(QFile::link(openPath, chosenPath));
    else if (made == "hard link")
        QCOMPARE(link(QFile::encodeName(openPath).constData(),
                      QFile::encodeName(chosenPath).constData()),
                 0);
    else if (made == "linked folder")
        QVERIFY(QFile::link(drive.DataDir(), drive.Root() + "/linked"));
    const QStringList before = FolderState(drive.DataDir());
    const QStringList rootBefore = FolderState(drive.Root());

    const TOutcome<TBackupFailure> exported = store.ExportCatalogue(chosenPath);

    QVERIFY(!exported);
    QCOMPARE(exported.Failure().Problem, TBackupProblem::OntoSource);
    QCOMPARE(exported.Failure().Target, chosenPath);
    QCOMPARE(FolderState(drive.DataDir()), before);
    QCOMPARE(FolderState(drive.Root()), rootBefore);
    store.AddShortCutGroup({"C", 0}); // still written where it is read
    QCOMPARE(StoredRows(openPath), With(OpenStoredRows, {"3=C picture 0"}));
}

void TestCatalogueMerge::failedExportLeavesNothingBehind_data()
{
    AddFullAndReadOnlyRows();
}

void TestCatalogueMerge::failedExportLeavesNothingBehind()
{
    QFETCH(bool, full);
    TTempDrive drive;
    QDir().mkpath(drive.DataDir());
    const QString openPath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    // Pictures enough that the copy cannot fit in what a full drive has left.
    Catalogue(QString(OpenRows) + "INSERT INTO t_sc VALUES ('A', 'b', '/apps/b', '', "
                                  "zeroblob(65536))")(openPath);
    Tdm store;
    OpenCatalogue(store);
    const QString folder = drive.ConfigHome() + "/stick";
    QVERIFY(QDir().mkpath(folder));
    TSmallMount mount(folder);
    if (!mount.Mounted())
        QSKIP(qPrintable("no drive can be mounted here: " + mount.Why()));
    QVERIFY(full ? mount.FillUp() : mount.MakeReadOnly());
    const QStringList before = FolderState(folder);

    const TOutcome<TBackupFailure> exported = store.ExportCatalogue(folder + "/velmo.db");

    QVERIFY(!exported);
    QCOMPARE(exported.Failure().Problem,
             full ? TBackupProblem::DriveFull : TBackupProblem::ReadOnly);
    QCOMPARE(exported.Failure().Target, folder + "/velmo.db");
    QCOMPARE(FolderState(folder), before);
}

QTEST_MAIN(TestCatalogueMerge)
#include "tst_catalogue_merge.moc"
