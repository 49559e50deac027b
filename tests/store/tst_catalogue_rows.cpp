// Rows as other programs may have stored them (NULL or non-text keys, pictures of any size),
// and the operations on many rows at once: every row VELMO shows, it can change or remove.

#include "CatalogueOutcome.h"
#include "OpenCatalogue.h"
#include "PngBytes.h"
#include "TestSupport.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uError.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

using TChange = std::function<void(Tdm&)>;

// A catalogue another program made: its keys may be NULL (no NOT NULL in its tables) or bytes
// that are not UTF-8. Two of them differ only in a byte that both read back as U+FFFD.
struct THostileCatalogue {
    // Declared before Store, so the temporary drive is made before the store and is destroyed
    // after it: members are destroyed in reverse order.
    TTempDrive Drive;
    Tdm Store;

    // The tables are written before OpenCatalogue, so the store opens a file it did not create.
    // Its key columns have no NOT NULL, so a NULL FileName and a NULL groupname can be inserted.
    // The CASTs of hex literals store bytes that are not UTF-8 as text. The FF and FE rows differ
    // in one byte only.
    THostileCatalogue()
    {
        // The database file lives inside the data folder, which does not exist yet on a fresh
        // temporary drive.
        QDir().mkpath(Drive.DataDir());
        TSqliteDatabase(FilePath())
            .Execute("CREATE TABLE t_sc (ShortCutGroupName TEXT, SCTEXT TEXT,"
                     " FileName TEXT PRIMARY KEY, Parameters TEXT, FICON BLOB);"
                     "CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT PRIMARY KEY,"
                     " imageindex INTEGER);"
                     "INSERT INTO t_sc VALUES ('G', 'null', NULL, '', NULL),"
                     " ('G', 'bytes', CAST(X'2F61FF' AS TEXT), '', NULL),"
                     " ('G', 'twin', CAST(X'2F61FE' AS TEXT), '', NULL),"
                     " ('G', 'plain', '/a', '', NULL);"
                     "INSERT INTO t_scg VALUES (1, NULL, 0), (2, CAST(X'FF' AS TEXT), 0),"
                     " (3, CAST(X'FE' AS TEXT), 0), (4, 'Plain', 0)");
        // Runs last, so the store finds these tables already in place.
        OpenCatalogue(Store);
    }

    // The same file the store opens, so Rows() sees what the store wrote.
    QString FilePath() const { return Drive.DataDir() + '/' + Tdm::DatabaseFileName(); }

    // Every row as stored, "<key in hex>|<caption or position>", sorted.
    QStringList Rows() const
    {
        TSqliteDatabase database(FilePath());
        // hex() shows each key's bytes as stored, so the FE and FF twins stay apart here even
        // though they read back alike as text. CASE spells a missing key as NULL. Category rows
        // give their groupindex after the bar, so a reorder shows as changed numbers.
        TSqliteStatement query(database.Handle(),
                               "SELECT CASE WHEN FileName IS NULL THEN 'NULL' ELSE hex(FileName)"
                               " END || '|' || SCTEXT FROM t_sc UNION ALL SELECT CASE WHEN"
                               " groupname IS NULL THEN 'NULL' ELSE hex(groupname) END || '|' ||"
                               " groupindex FROM t_scg ORDER BY 1");
        QStringList rows;
        while (query.Step())
            rows.append(query.Text(0));
        return rows;
    }
};

// The rows in the order that ORDER BY 1 gives, which is the same order QStringList::sort gives, so
// lists re-sorted by Replaced compare equal. For example, "2F61FF|..." sorts before "2F61|..."
// because 'F' comes before '|', and "NULL|1" sorts before "NULL|null" because '1' comes before
// 'n'.
const QStringList HostileRows{"2F61FE|twin", "2F61FF|bytes", "2F61|plain", "506C61696E|4",
                              "FE|3",        "FF|2",         "NULL|1",     "NULL|null"};

// Shortcuts are found by caption because their keys cannot all be written as text. The store is
// read afresh on each call. When no shortcut in category G has the caption, the test case ends
// with EVelmoError.
TQShortCut ShortCutCaptioned(Tdm& store, const QString& caption)
{
    for (const TQShortCut& shortCut : store.GetShortCuts("G")) {
        if (shortCut.SCText == caption)
            return shortCut;
    }
    throw EVelmoError("no shortcut " + caption);
}

// Takes the list by value, drops one row and adds its replacement, unless the replacement is
// empty, which means the row was removed. It re-sorts the result so it can be compared with
// Rows().
QStringList Replaced(QStringList rows, const QString& row, const QString& by)
{
    rows.removeOne(row);
    if (!by.isEmpty())
        rows.append(by);
    rows.sort();
    return rows;
}

// A single colour, so the tests below vary the picture's pixel size rather than what it shows.
QByteArray PngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return PngBytes(image);
}

} // namespace

// Lets a TChange stand in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TChange)

class TestCatalogueRows : public QObject {
    Q_OBJECT

private slots:
    void everyShownRowCanBeChanged_data();
    void everyShownRowCanBeChanged();
    void severalRowsChangeAllOrNone_data();
    void severalRowsChangeAllOrNone();
    void storedPicturesAreDecodedOnlyWhenSmall_data();
    void storedPicturesAreDecodedOnlyWhenSmall();
    void treeFilesShortCutsByStoredBytes();
    void treeShortCutsAreReadAsTheyAreNow();
    void unreadPicturesAreReadByTheirRow_data();
    void unreadPicturesAreReadByTheirRow();
};

void TestCatalogueRows::everyShownRowCanBeChanged_data()
{
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QStringList>("expected");
    // Removes through DeleteShortCuts with a one-item list. The "removed alone" row below uses
    // DeleteShortCut, so both ways are tried on keys that are not text.
    const auto removeShortCut = [](const QString& caption) {
        return TChange([=](Tdm& d) { d.DeleteShortCuts({ShortCutCaptioned(d, caption)}); });
    };
    QTest::newRow("shortcut with a NULL FileName removed")
        << removeShortCut("null") << Replaced(HostileRows, "NULL|null", {});
    QTest::newRow("shortcut with a FileName not text removed")
        << removeShortCut("bytes") << Replaced(HostileRows, "2F61FF|bytes", {});
    QTest::newRow("shortcut with a FileName not text removed alone")
        << TChange([](Tdm& d) { d.DeleteShortCut(ShortCutCaptioned(d, "twin")); })
        << Replaced(HostileRows, "2F61FE|twin", {});
    // The shortcut is read twice: once as the copy to edit, and once as the unchanged original
    // that UpdateShortCut is told about. The expected row keeps the key 2F61FF and changes only
    // the caption.
    QTest::newRow("shortcut with a FileName not text edited") << TChange([](Tdm& d) {
        TQShortCut changed = ShortCutCaptioned(d, "bytes");
        changed.SCText = "edited";
        d.UpdateShortCut(ShortCutCaptioned(d, "bytes"), changed);
    }) << Replaced(HostileRows, "2F61FF|bytes", "2F61FF|edited");
    // The expected rows show that the groups are read in groupindex order. at(0) is groupindex 1
    // (the NULL name) and at(1) is groupindex 2 (the FF name).
    QTest::newRow("category without a name removed")
        << TChange([](Tdm& d) { d.DeleteShortCutGroup(d.GetShortCutGroups().at(0)); })
        << Replaced(HostileRows, "NULL|1", {});
    QTest::newRow("category with a name not text removed")
        << TChange([](Tdm& d) { d.DeleteShortCutGroup(d.GetShortCutGroups().at(1)); })
        << Replaced(HostileRows, "FF|2", {});
    // The four shortcut rows are the first three rows plus "NULL|null", and they stay as they are.
    // Reversing the four categories renumbers them: 4→1, 3→2, 2→3, 1→4.
    QStringList reordered = HostileRows.mid(0, 3) + QStringList{"FE|2", "FF|3", "NULL|4"} +
                            QStringList{"NULL|null", "506C61696E|1"};
    reordered.sort();
    QTest::newRow("categories reordered") << TChange([](Tdm& d) {
        QList<TQShortCutGroup> groups = d.GetShortCutGroups();
        std::reverse(groups.begin(), groups.end());
        d.SetShortCutGroupOrder(groups);
    }) << reordered;
}

// The starting state is checked first, so a wrong result is not blamed on the change. All four
// shortcuts and all four categories must be shown, including those with NULL keys or keys that are
// not text.
void TestCatalogueRows::everyShownRowCanBeChanged()
{
    QFETCH(TChange, change);
    QFETCH(QStringList, expected);
    THostileCatalogue catalogue;
    QCOMPARE(catalogue.Rows(), HostileRows);
    QCOMPARE(catalogue.Store.GetShortCuts("G").size(), 4);
    QCOMPARE(catalogue.Store.GetShortCutGroups().size(), 4);

    change(catalogue.Store);

    QCOMPARE(catalogue.Rows(), expected);
}

void TestCatalogueRows::severalRowsChangeAllOrNone_data()
{
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("expected");
    // All four shortcuts are gone, and every category row stays.
    QTest::newRow("several shortcuts removed")
        << TChange([](Tdm& d) { d.DeleteShortCuts(d.GetShortCuts("G")); }) << "done"
        << QStringList{"506C61696E|4", "FE|3", "FF|2", "NULL|1"};
    // The list is read before "plain" is removed, so removing the stale list as a whole fails. The
    // other three rows remain, which shows that none of them was removed either.
    QTest::newRow("several shortcuts, one already gone") << TChange([](Tdm& d) {
        const QList<TQShortCut> shown = d.GetShortCuts("G");
        d.DeleteShortCut(ShortCutCaptioned(d, "plain"));
        d.DeleteShortCuts(shown);
    }) << "Update failed" << Replaced(HostileRows, "2F61|plain", {});
    // Category 4 is removed before the reorder of all four is asked for. The reorder fails, and
    // the remaining categories keep positions 1 to 3.
    QTest::newRow("categories reordered, one already gone") << TChange([](Tdm& d) {
        const QList<TQShortCutGroup> shown = d.GetShortCutGroups();
        d.DeleteShortCutGroup(shown.last());
        d.SetShortCutGroupOrder({shown.at(3), shown.at(2), shown.at(1), shown.at(0)});
    }) << "Update failed" << Replaced(HostileRows, "506C61696E|4", {});
}

void TestCatalogueRows::severalRowsChangeAllOrNone()
{
    QFETCH(TChange, change);
    QFETCH(QString, outcome);
    QFETCH(QStringList, expected);
    THostileCatalogue catalogue;

    // Outcome turns how the change ended into the words compared: "done", or the failure's words.
    QCOMPARE(Outcome([&] { change(catalogue.Store); }), outcome);

    QCOMPARE(catalogue.Rows(), expected);
}

// Pictures of up to 256 pixels on each side are decoded. One pixel more in either direction, bytes
// that are not a PNG, or no bytes at all all show as no picture.
void TestCatalogueRows::storedPicturesAreDecodedOnlyWhenSmall_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QSize>("shown"); // 0 x 0: no picture
    QTest::newRow("the standard size") << PngOfSize(32, 32) << QSize(32, 32);
    QTest::newRow("the largest allowed") << PngOfSize(256, 256) << QSize(256, 256);
    QTest::newRow("one pixel too wide") << PngOfSize(257, 1) << QSize(0, 0);
    QTest::newRow("one pixel too high") << PngOfSize(1, 257) << QSize(0, 0);
    QTest::newRow("a picture bomb") << PngOfSize(5600, 5600) << QSize(0, 0);
    QTest::newRow("not a picture") << QByteArray("GIF89a not really") << QSize(0, 0);
    QTest::newRow("no picture") << QByteArray() << QSize(0, 0);
}

void TestCatalogueRows::storedPicturesAreDecodedOnlyWhenSmall()
{
    QFETCH(QByteArray, stored);
    QFETCH(QSize, shown);
    THostileCatalogue catalogue;
    TSqliteDatabase database(catalogue.FilePath());
    // Every row, including the rows with a NULL key or a key that is not text, gets the same
    // bytes, so all four must show the same size.
    TSqliteStatement(database.Handle(), "UPDATE t_sc SET FICON = ?1").Bind(1, stored).Run();

    const QList<TQShortCut> shortCuts = catalogue.Store.GetShortCuts("G");

    QCOMPARE(shortCuts.size(), 4);
    for (const TQShortCut& shortCut : shortCuts)
        QCOMPARE(shortCut.Icon.size(), shown);
}

// Categories whose names read alike, as text or as bytes: each keeps its own shortcuts, as the
// engine's "=" tells the stored values apart, in the engine's order of their FileNames. A
// shortcut of no category is in none.
void TestCatalogueRows::treeFilesShortCutsByStoredBytes()
{
    // The two categories ending in FF and FE both read back as the same text. Category 3 is stored
    // as a blob and category 4 as text with the same letters. "Empty" at groupindex 0 has no
    // shortcuts, so it comes first and lists none. The shortcut with a NULL category and the one
    // whose category is not in t_scg appear nowhere. "bytes last" has a blob FileName, and the
    // engine orders text before blobs, so it follows "/text" and "/z". "ff1" comes before "ff2" by
    // FileName, although it was inserted after it.
    THostileCatalogue catalogue;
    TSqliteDatabase(catalogue.FilePath())
        .Execute(
            "DELETE FROM t_sc; DELETE FROM t_scg;"
            "INSERT INTO t_scg VALUES (1, CAST(X'546F6F6C73FF' AS TEXT), 0),"
            " (2, CAST(X'546F6F6C73FE' AS TEXT), 0), (3, X'546F6F6C73', 0), (4, 'Tools', 0),"
            " (0, 'Empty', 7);"
            "INSERT INTO t_sc VALUES (CAST(X'546F6F6C73FE' AS TEXT), 'fe', '/fe', '', NULL),"
            " (CAST(X'546F6F6C73FF' AS TEXT), 'ff2', '/ff2', '', NULL),"
            " (CAST(X'546F6F6C73FF' AS TEXT), 'ff1', '/ff1', '', NULL),"
            " (X'546F6F6C73', 'bytes', '/bytes', '', NULL),"
            " ('Tools', 'text', '/text', '', NULL), ('Tools', 'bytes last', X'2F61', '', NULL),"
            " ('Tools', 'z', '/z', '', NULL), (NULL, 'none', '/none', '', NULL),"
            " ('Gone', 'gone', '/gone', '', NULL)");

    QStringList tree;
    for (const TCategoryShortCuts& category : catalogue.Store.GetShortCutTree()) {
        QStringList shortCuts;
        for (const TQShortCut& shortCut :
             catalogue.Store.GetShortCutsOfRows(category.ShortCutRows)) {
            // Compared as read text, so the two categories whose names read alike pass this check
            // either way. Their shortcut lists are what tell them apart.
            QCOMPARE(shortCut.GroupName, category.Group.GroupName);
            shortCuts.append(shortCut.SCText);
        }
        tree.append(category.Group.GroupName + ": " + shortCuts.join(", "));
    }

    const QString unreadable = "Tools" + QString(QChar::ReplacementCharacter);
    QCOMPARE(tree, (QStringList{"Empty: ", unreadable + ": ff1, ff2", unreadable + ": fe",
                                "Tools: bytes", "Tools: text, z, bytes last"}));
}

// The tree holds the shortcuts' rows alone; their shortcuts are read as they are when asked for.
void TestCatalogueRows::treeShortCutsAreReadAsTheyAreNow()
{
    THostileCatalogue catalogue;
    TSqliteDatabase database(catalogue.FilePath());
    database.Execute("UPDATE t_scg SET groupname = 'G' WHERE groupindex = 4");
    // The row ids are taken before the pictures change and before "plain" is deleted. The rename
    // above puts all four hostile shortcuts in the last category, which is the one at groupindex
    // 4.
    const QList<qint64> rows = catalogue.Store.GetShortCutTree().constLast().ShortCutRows;
    QCOMPARE(rows.size(), 4);

    const QByteArray red = PngOfSize(4, 4);
    TSqliteStatement(database.Handle(), "UPDATE t_sc SET FICON = ?1 WHERE SCTEXT <> 'twin'")
        .Bind(1, red)
        .Run();
    // The deleted row's id is still in the list. The expected captions show that it is skipped.
    // The others come in FileName order: NULL, then the FE key, then the FF key.
    database.Execute("DELETE FROM t_sc WHERE SCTEXT = 'plain'");
    QStringList shown;
    for (const TQShortCut& shortCut : catalogue.Store.GetShortCutsOfRows(rows)) {
        shown.append(shortCut.SCText);
        // Each picture is the one stored now, not the one stored when the tree was read. "twin"
        // was not updated, so it still has none.
        QCOMPARE(shortCut.StoredPicture, shortCut.SCText == "twin" ? QByteArray() : red);
    }
    QCOMPARE(shown, (QStringList{"null", "twin", "bytes"}));
}

// Rows read without their pictures: each picture is read later by the row it came from,
// whatever its key; a record the program made is read by its key.
void TestCatalogueRows::unreadPicturesAreReadByTheirRow_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("byKey");   // the record as the program made it, without its row
    QTest::addColumn<bool>("removed"); // the row removed before its picture is read
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("a NULL key") << "null" << false << false << QByteArray("picture of null");
    QTest::newRow("a key not text") << "bytes" << false << false << QByteArray("picture of bytes");
    QTest::newRow("a plain key") << "plain" << false << false << QByteArray("picture of plain");
    QTest::newRow("by its key") << "plain" << true << false << QByteArray("picture of plain");
    QTest::newRow("its row gone") << "twin" << false << true << QByteArray();
}

void TestCatalogueRows::unreadPicturesAreReadByTheirRow()
{
    QFETCH(QString, caption);
    QFETCH(bool, byKey);
    QFETCH(bool, removed);
    QFETCH(QByteArray, expected);
    THostileCatalogue catalogue;
    // Each row's picture is its own caption's bytes, so a picture read through the wrong row shows
    // up in the comparison.
    TSqliteDatabase(catalogue.FilePath())
        .Execute("UPDATE t_sc SET FICON = CAST('picture of ' || SCTEXT AS BLOB)");
    TQShortCut shortCut;
    for (const TQShortCut& read : catalogue.Store.GetShortCuts("G", Tdm::TPictures::Unread)) {
        QVERIFY(read.StoredPicture.isEmpty());
        // Keeps the shortcut with the caption asked for. With Unread, every shortcut comes back
        // without its picture.
        shortCut = read.SCText == caption ? read : shortCut;
    }
    // Without its row id, StoredPictureOf can only find the record through its key.
    if (byKey)
        shortCut.StoredRow.reset();
    // "twin" is removed. Its key reads back alike with the "bytes" row's key, so the empty result
    // shows that the look-alike row's picture is not given in its place.
    if (removed)
        catalogue.Store.DeleteShortCut(shortCut);

    QCOMPARE(catalogue.Store.StoredPictureOf(shortCut), expected);
}

QTEST_MAIN(TestCatalogueRows)
#include "tst_catalogue_rows.moc"
