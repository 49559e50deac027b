// The export and the merge of catalogues from the main window's 檔案 menu: the file choosers,
// what the window shows afterwards and what the user is told. Real catalogue files on a
// temporary drive; every box and chooser is answered by the test.

#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "SmallMount.h"
#include "TestCatalogue.h"
#include "uFrmMain.h"

#include <QDate>
#include <QDir>
#include <QMenu>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

// The schema of a catalogue that can be merged, with t_sc keyed by FileName and t_scg by
// groupname; each statement ends with ';', so row SQL appended to it runs as further statements in
// the same execution.
const char* const CatalogueTables =
    "CREATE TABLE t_sc (ShortCutGroupName TEXT, SCTEXT TEXT, FileName TEXT NOT NULL PRIMARY KEY,"
    " Parameters TEXT, FICON BLOB);"
    "CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT NOT NULL PRIMARY KEY,"
    " imageindex INTEGER);";

// Shortcuts of long captions, as many as take one row more than a merge adds
// (Tdm::StoredBytes): a file far smaller than the bytes they stand for.
QByteArray RowsPastWhatAMergeAdds()
{
    // The row is measured with Tdm::StoredBytes; its caption is as long as
    // TOtherCatalogue::LongestText allows, so few rows are needed.
    TQShortCut row;
    row.GroupName = "A";
    row.SCText.fill('c', TOtherCatalogue::LongestText);
    // Same length as every printf('/p/%05d', i) below, as long as i stays under 100000, so every
    // inserted row stores as many bytes as this one.
    row.FileName = "/p/00000";
    // Count = LargestFileBytes / StoredBytes + 1, one row past the limit: with a limit of 100 and
    // rows of 30 bytes that is 3 + 1 = 4 rows, 120 bytes. The pictures are NULL and the captions
    // repeat one letter, so the file stays far below that. The group and caption hold no quote
    // characters and stand as plain SQL literals.
    return QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO t_sc SELECT '%2', '%3', printf('/p/%05d', i), '', NULL FROM n")
        .arg(TOtherCatalogue::LargestFileBytes / Tdm::StoredBytes(row) + 1)
        .arg(row.GroupName, row.SCText)
        .toUtf8();
}

QStringList TabTexts(const TfrmMain& window)
{
    QStringList texts;
    for (int i = 0; i < Tabs(window)->count(); ++i)
        texts.append(Tabs(window)->tabText(i));
    return texts;
}

// A separator has no name and no text and appears as the single space " ".
QStringList MenuItems(const TfrmMain& window)
{
    QStringList names;
    for (const QAction* action : window.findChild<QMenu*>("File1")->actions())
        names.append(action->objectName() + ' ' + action->text());
    return names;
}

} // namespace

class TestCatalogueTransfer : public QObject {
    Q_OBJECT

private slots:
    void fileMenuOffersExportAndMerge();
    void mergeShowsTheMergedCatalogueAndSaysWhatItDid();
    void refusedMergeSaysWhyAndChangesNothing_data();
    void refusedMergeSaysWhyAndChangesNothing();
    void exportWritesTheChosenFile();
    void failedExportSaysWhy_data();
    void failedExportSaysWhy();
};

void TestCatalogueTransfer::fileMenuOffersExportAndMerge()
{
    TCatalogueFixture fixture;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    // First, with restore, apart from the commands on the shortcuts' paths and the stick.
    QCOMPARE(MenuItems(window).mid(0, 5),
             (QStringList{"ActionExport 匯出目錄…", "ActionMerge 合併目錄…", "Restore1 還原目錄…",
                          " ", "ActionRelink 修復遺失的路徑"}));
}

void TestCatalogueTransfer::mergeShowsTheMergedCatalogueAndSaysWhatItDid()
{
    TCatalogueFixture fixture;
    fixture.AddCategory("A");
    const QString present = fixture.AddProgram("A", "Apps/a");
    const QString other = fixture.Drive.Root() + "/other.db";
    // "A" and the path of its program are already present, "B" and "/apps/b" are new, and the row
    // "bad" stores its FileName as a blob literal rather than text, so the merge cannot read it.
    // That gives one each of the five counts in the message.
    const QString rows = QString("INSERT INTO t_scg VALUES (1, 'A', 0), (2, 'B', 4);"
                                 "INSERT INTO t_sc VALUES ('A', 'a', '%1', '', NULL),"
                                 " ('B', 'b', '/apps/b', '', NULL), ('B', 'bad', X'2F', '', NULL)")
                             .arg(present);
    // The temporary connection creates other.db and runs the whole script in a single statement.
    TSqliteDatabase(other).Execute((CatalogueTables + rows).toUtf8().constData());
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QCOMPARE(TabTexts(window), QStringList{"A"});
    TScriptedMessenger& messages = *fixture.Messages.Messenger;
    // The chooser gets this file as its answer.
    messages.ChosenFiles = {other};

    Action(window, "ActionMerge")->trigger();

    QCOMPARE(messages.OpenFileRequests.size(), 1);
    // The open-file chooser is asked for exactly once, with a filter for catalogues and one for
    // all files.
    QCOMPARE(messages.OpenFileRequests[0].NameFilters, (QStringList{"捷徑目錄 (*.db)", "*.* (*)"}));
    // The new category shows as a tab without the window being reopened.
    QCOMPARE(TabTexts(window), (QStringList{"A", "B"}));
    QCOMPARE(messages.TitledTexts(),
             QStringList{"資訊: 已合併 " + other +
                         "。\n\n新增的分類：1 個\n新增的捷徑：1 個\n已經存在而略過的分類：1 個\n"
                         "已經存在而略過的捷徑：1 個\n無法讀取而略過的捷徑：1 個"});
    // Only "b" is added to "B"; the unreadable row is skipped.
    QCOMPARE(TestCatalogue()->GetShortCuts("B").size(), 1);

    // A cancelled chooser changes nothing and says nothing.
    Action(window, "ActionMerge")->trigger();
    // Still the one box of the first merge: the second run showed no box.
    QCOMPARE(messages.Shown.size(), 1);
}

void TestCatalogueTransfer::refusedMergeSaysWhyAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // SQL, or the bytes of a file that is no database
    QTest::addColumn<QString>("reason");
    // QFile::resize extends the file without writing to it, so the 1 GB row costs almost no disk.
    QTest::addColumn<qint64>("grownTo"); // the file's size, grown sparse; 0 for as written
    QTest::newRow("not SQLite") << QByteArray("plain text\n") << "它不是 SQLite 資料庫"
                                << qint64{0};
    QTest::newRow("no categories' table")
        << QByteArray("CREATE TABLE t_sc (ShortCutGroupName, SCTEXT, FileName, Parameters, FICON)")
        << "它不是 VELMO 的捷徑目錄：缺少 t_scg" << qint64{0};
    // The file holds nothing but the schema; only its size makes the merge refuse it.
    QTest::newRow("a file of 1 GB")
        << QByteArray(CatalogueTables) << "它超過 64 MiB，比一次合併能讀取的還大"
        << qint64{1024 * 1024 * 1024};
    // 1001 categories, one more than the limit the message gives.
    QTest::newRow("more categories than a catalogue holds")
        << (QByteArray(CatalogueTables) +
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001)"
            " INSERT INTO t_scg SELECT i, 'c' || i, 0 FROM n")
        << "它的分類超過 1000 個或捷徑超過 20000 個，不是 VELMO 的捷徑目錄" << qint64{0};
    QTest::newRow("more than one merge adds")
        << (QByteArray(CatalogueTables) + RowsPastWhatAMergeAdds())
        << "合併它會新增超過 64 MiB，或使目前的捷徑目錄超過 256 MiB" << qint64{0};
}

void TestCatalogueTransfer::refusedMergeSaysWhyAndChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(qint64, grownTo);
    TCatalogueFixture fixture;
    fixture.AddCategory("A");
    const QString other = fixture.Drive.Root() + "/other.db";
    // Rows starting with CREATE are SQL, run through the plain SQLite API; every other row is
    // written to the file as raw bytes.
    if (content.startsWith("CREATE")) {
        sqlite3* raw = nullptr; // the engine's plain connection, as anyone could make a file
        QCOMPARE(sqlite3_open(QFile::encodeName(other).constData(), &raw), SQLITE_OK);
        // The connection is closed when this block ends, before the window opens the file.
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
        QCOMPARE(sqlite3_exec(raw, content.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    } else
        fixture.Drive.WriteFile("other.db", content);
    if (grownTo > 0)
        QVERIFY(QFile(other).resize(grownTo));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TScriptedMessenger& messages = *fixture.Messages.Messenger;
    messages.ChosenFiles = {other};

    Action(window, "ActionMerge")->trigger();

    // The warning names the file and its reason, and states that the catalogue is unchanged.
    QCOMPARE(messages.TitledTexts(), QStringList{"Warning: 無法合併 " + other + "：" + reason +
                                                 "。目前的捷徑目錄沒有任何變更。"});
    // Still the one category of the fixture: nothing was merged.
    QCOMPARE(TabTexts(window), QStringList{"A"});
}

void TestCatalogueTransfer::exportWritesTheChosenFile()
{
    TCatalogueFixture fixture;
    fixture.AddCategory("A");
    fixture.AddProgram("A", "Apps/a");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TScriptedMessenger& messages = *fixture.Messages.Messenger;
    const QString chosen = fixture.Drive.ConfigHome() + "/copy.db";
    messages.ChosenFiles = {chosen};

    Action(window, "ActionExport")->trigger();

    QCOMPARE(messages.SaveFileRequests.size(), 1);
    // The save chooser is preset to a file in the home folder named with today's date, which the
    // test rebuilds the same way.
    QCOMPARE(messages.SaveFileRequests[0].PresetPath,
             QDir::home().filePath("velmo-" + QDate::currentDate().toString("yyyy-MM-dd") + ".db"));
    // Success shows no box; it is reported in the status pane.
    QCOMPARE(messages.Shown.size(), 0);
    QCOMPARE(StatusPane(window)->text(), "已將捷徑目錄匯出到 " + chosen);
    TSqliteDatabase copy(chosen);
    // One row: the group names joined by commas, a space, then the captions joined by commas; with
    // one category "A" and one program "a" it reads "A a".
    TSqliteStatement rows(copy.Handle(), "SELECT (SELECT group_concat(groupname) FROM t_scg)"
                                         " || ' ' || (SELECT group_concat(SCTEXT) FROM t_sc)");
    QVERIFY(rows.Step());
    QCOMPARE(rows.Text(0), "A a");
}

void TestCatalogueTransfer::failedExportSaysWhy_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason"); // %1: the file chosen
    // The "stick" folder is only created for the read-only row, so here the chosen file's folder
    // does not exist and the error carries the system's own text.
    QTest::newRow("no such folder")
        << false << "無法將捷徑目錄匯出到 %1：No such file or directory";
    QTest::newRow("read-only drive")
        << true << "無法將捷徑目錄匯出到 %1：那個磁碟是唯讀的。請選擇其他位置。";
}

void TestCatalogueTransfer::failedExportSaysWhy()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    TCatalogueFixture fixture;
    const QString folder = fixture.Drive.ConfigHome() + "/stick";
    // Empty unless the row needs a read-only drive; the mount is undone when it is destroyed at
    // the end of the test.
    std::optional<TSmallMount> mount;
    if (readOnly) {
        QVERIFY(QDir().mkpath(folder));
        mount.emplace(folder);
        // Mounting may be impossible on the machine running the tests; the row is skipped then.
        if (!mount->Mounted())
            QSKIP(qPrintable("no drive can be mounted here: " + mount->Why()));
        QVERIFY(mount->MakeReadOnly());
    }
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TScriptedMessenger& messages = *fixture.Messages.Messenger;
    const QString chosen = folder + "/copy.db";
    messages.ChosenFiles = {chosen};

    Action(window, "ActionExport")->trigger();

    // A single box with the title "Error", carrying the row's reason with the chosen file filled
    // in.
    QCOMPARE(messages.TitledTexts(), QStringList{"Error: " + reason.arg(chosen)});
}

QTEST_MAIN(TestCatalogueTransfer)
#include "tst_catalogue_transfer.moc"
