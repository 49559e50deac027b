// The catalogue's ten operations on a real database in a temporary drive.

#include "CatalogueOutcome.h"
#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uDataModule.h"
#include "uEnvironment.h"

#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <functional>

namespace {

// A fresh catalogue in data/ of a temporary drive, with the environment service the pictures
// of programs need.
struct TCatalogue {
    // Declared before Store, so the temporary drive exists before the constructor body opens the
    // catalogue in it, and it is destroyed only after Store is gone.
    TTempDrive Drive;
    Tdm Store;

    // OpenCatalogue runs before any scenario, so every row starts from a newly created, empty
    // catalogue file.
    TCatalogue() { OpenCatalogue(Store); }

    // The helpers below open their own connection to this path instead of going through Store.
    // They read what was actually written to disk and can write rows the operations would refuse.
    QString FilePath() const { return Store.DataDir + '/' + Tdm::DatabaseFileName(); }

    // Writes rows as another program might have left them, with values the operations never
    // store themselves (NULLs).
    void ExecuteRaw(const char* sql) const { TSqliteDatabase(FilePath()).Execute(sql); }

    // "name=groupindex|..." as stored, by position.
    QString Positions() const
    {
        // The connection is closed when this function returns, so it holds no lock while Store
        // goes on writing.
        TSqliteDatabase database(FilePath());
        // In ascending order SQLite puts NULLs first. A category with no position therefore comes
        // first, and its NULL reads back as empty text: "X=|A=1".
        TSqliteStatement query(database.Handle(),
                               "SELECT groupname, groupindex FROM t_scg ORDER BY groupindex");
        QStringList rows;
        while (query.Step())
            rows.append(query.Text(0) + '=' + query.Text(1));
        return rows.join('|');
    }

    QByteArray StoredPicture(const QString& fileName) const
    {
        TSqliteDatabase database(FilePath());
        TSqliteStatement query(database.Handle(), "SELECT FICON FROM t_sc WHERE FileName = ?1");
        query.Bind(1, fileName);
        // A missing row and a NULL or empty FICON both give an empty array, so callers cannot tell
        // them apart, and the tests never need to.
        return query.Step() ? query.Blob(0) : QByteArray();
    }

    QString FileNames(const QString& groupName)
    {
        QStringList names;
        // The order is whatever GetShortCuts returns; the byte-order row below pins that order
        // down.
        for (const TQShortCut& shortCut : Store.GetShortCuts(groupName))
            names.append(shortCut.FileName);
        return names.join('|');
    }

    // "name:imageindex|..." in the order the operation lists them.
    QString Groups()
    {
        QStringList groups;
        // ImageIndex is shown rather than the position, so rows built on Groups check the listing
        // order together with the picture index.
        for (const TQShortCutGroup& group : Store.GetShortCutGroups())
            groups.append(group.GroupName + ':' + QString::number(group.ImageIndex));
        return groups.join('|');
    }

    // The default label "t" is the one that appears in expected strings such as "G|t|/x.com||no
    // picture".
    void AddShortCut(const QString& groupName, const QString& fileName, const QString& text = "t",
                     const QString& parameters = {})
    {
        TQShortCut shortCut;
        shortCut.GroupName = groupName;
        shortCut.SCText = text;
        shortCut.FileName = fileName;
        shortCut.Parameters = parameters;
        Store.AddShortCut(shortCut);
    }

    void AddGroup(const QString& name, int imageIndex = 0)
    {
        // Only the name and the picture index are given; the store picks the position itself, as
        // the position rows show.
        Store.AddShortCutGroup({name, imageIndex});
    }

    void DeleteShortCut(const QString& fileName)
    {
        // Only FileName is set: the rows show the store finds the shortcut to delete by its path
        // alone.
        TQShortCut shortCut;
        shortCut.FileName = fileName;
        Store.DeleteShortCut(shortCut);
    }
};

// Fields are joined in a fixed order, with the picture reduced to whether one was read. An empty
// Parameters therefore shows as "||" before the picture word.
QString Describe(const TQShortCut& shortCut)
{
    return QStringList{shortCut.GroupName, shortCut.SCText, shortCut.FileName, shortCut.Parameters,
                       shortCut.Icon.isNull() ? "no picture" : "picture"}
        .join('|');
}

// The only shortcut of a category, described; "none" or "several" otherwise.
QString OnlyShortCut(TCatalogue& catalogue, const QString& groupName)
{
    // Counting first means a category with two shortcuts can never pass for one described
    // correctly.
    const QList<TQShortCut> shortCuts = catalogue.Store.GetShortCuts(groupName);
    if (shortCuts.size() != 1)
        return shortCuts.isEmpty() ? "none" : "several";
    return Describe(shortCuts.first());
}

QString Bool(bool value)
{
    return value ? "true" : "false";
}

QString Joined(const QStringList& parts)
{
    return parts.join(" / ");
}

using TScenario = std::function<QString(TCatalogue&)>;
using TOperation = std::function<void(Tdm&)>;

} // namespace

// QTest stores column values as QVariant, so both std::function types must be declared metatypes
// before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(TScenario)
Q_DECLARE_METATYPE(TOperation)

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Following the QTest convention, each _data slot fills the table of rows that the slot of the
    // same name runs once per row.
    void edgeCases_data();
    void edgeCases();
    void hostileTextsRoundTrip_data();
    void hostileTextsRoundTrip();
    void operationsWithoutCatalogueRaiseTheReason_data();
    void operationsWithoutCatalogueRaiseTheReason();
};

void TestCatalogue::edgeCases_data()
{
    QTest::addColumn<TScenario>("scenario");
    QTest::addColumn<QString>("expected");

    // Each lambda is stored now but runs later, in edgeCases, against its own fresh TCatalogue.
    QTest::newRow("first category goes to position 1") << TScenario([](TCatalogue& c) {
        c.AddGroup("A");
        return c.Positions();
    }) << "A=1";
    // The next position is one past the highest stored, not the count plus one: after 1, 2 and 5
    // the fourth category gets 6, not 4.
    QTest::newRow("after positions 1, 2 and 5 comes 6") << TScenario([](TCatalogue& c) {
        c.AddGroup("A");
        c.AddGroup("B");
        c.AddGroup("C");
        c.Store.SetShortCutGroupIndex("C", 5);
        c.AddGroup("D");
        return c.Positions();
    }) << "A=1|B=2|C=5|D=6";
    // The first column of t_scg is the position. With that one NULL, A still gets 1, so the
    // expectation needs NULL to be left out when the next position is chosen.
    QTest::newRow("a category without position counts as none") << TScenario([](TCatalogue& c) {
        c.ExecuteRaw("INSERT INTO t_scg VALUES (NULL, 'X', 3)");
        c.AddGroup("A");
        return c.Positions();
    }) << "X=|A=1";
    // B takes 1 and A takes 2, then A is moved to 1. Both now share position 1, and the listing
    // must fall back to the name to put A first.
    QTest::newRow("equal positions list by name") << TScenario([](TCatalogue& c) {
        c.AddGroup("B");
        c.AddGroup("A");
        c.Store.SetShortCutGroupIndex("A", 1);
        return c.Groups();
    }) << "A:0|B:0";
    // Storing the value already there must still report "done", so the store must not treat it as
    // a missing row.
    QTest::newRow("a category set to its own position again") << TScenario([](TCatalogue& c) {
        c.AddGroup("A");
        return Outcome([&] { c.Store.SetShortCutGroupIndex("A", 1); }) + '|' + c.Positions();
    }) << "done|A=1";
    // The NULL in the third column, the picture index, must read as 0 rather than fail the
    // listing.
    QTest::newRow("picture index kept, NULL reads 0") << TScenario([](TCatalogue& c) {
        c.AddGroup("A", 44);
        c.ExecuteRaw("INSERT INTO t_scg VALUES (2, 'B', NULL)");
        return c.Groups();
    }) << "A:44|B:0";

    // A single quote in a name must reach the database as data through both the write and the
    // lookup.
    QTest::newRow("category O'Neil") << TScenario([](TCatalogue& c) {
        c.AddGroup("O'Neil");
        c.Store.SetShortCutGroupIndex("O'Neil", 3);
        return Joined({Bool(c.Store.ShortCutGroupExists("O'Neil")), c.Positions()});
    }) << "true / O'Neil=3";
    QTest::newRow("quotes in a path") << TScenario([](TCatalogue& c) {
        // A raw string keeps the single, double and doubled quotes exactly as a path on disk could
        // hold them.
        const QString path = R"(/media/O'Neil/"Q" ''x''.com)";
        c.AddShortCut("O'Neil", path, "O'Neil's");
        return Joined({Bool(c.Store.ShortCutExists(path)), OnlyShortCut(c, "O'Neil")});
    }) << R"(true / O'Neil|O'Neil's|/media/O'Neil/"Q" ''x''.com||no picture)";

    // The lookup runs before the second add. A false result shows path matching is case-sensitive,
    // and both rows then list with "A" (0x41) before "a" (0x61).
    QTest::newRow("paths differing in letter case are two shortcuts")
        << TScenario([](TCatalogue& c) {
               c.AddShortCut("G", "/apps/App.com");
               const bool found = c.Store.ShortCutExists("/apps/app.com");
               c.AddShortCut("G", "/apps/app.com");
               return Joined({Bool(found), c.FileNames("G")});
           })
        << "false / /apps/App.com|/apps/app.com";
    QTest::newRow("names differing in letter case are two categories")
        << TScenario([](TCatalogue& c) {
               c.AddGroup("Tools");
               const bool found = c.Store.ShortCutGroupExists("tools");
               c.AddGroup("tools");
               return Joined({Bool(found), c.Groups()});
           })
        << "false / Tools:0|tools:0";
    // The variable is set so that expanding %removedrive% would make the second check true. "G "
    // with its space is a category of its own, so "G" lists nothing.
    QTest::newRow("nothing trimmed or expanded") << TScenario([](TCatalogue& c) {
        qputenv("removedrive", c.Drive.Root().toUtf8());
        c.AddShortCut("G ", "%removedrive%/x.com");
        return Joined({Bool(c.Store.ShortCutExists("%removedrive%/x.com ")),
                       Bool(c.Store.ShortCutExists(c.Drive.Root() + "/x.com")),
                       Bool(c.Store.ShortCutExists("%REMOVEDRIVE%/x.com")), c.FileNames("G"),
                       c.FileNames("G ")});
    }) << "false / false / false /  / %removedrive%/x.com";
    // In UTF-8 byte values: '%' 0x25, 'B' 0x42, 'Z' 0x5A, '_' 0x5F, 'a' 0x61, 'b' 0x62, then the
    // two-byte character led by 0xC3 and the three-byte one led by 0xE4.
    QTest::newRow("shortcuts come in byte order of their paths") << TScenario([](TCatalogue& c) {
        for (const char* path : {"b", "B", "\xc3\xa9", "a", "Z", "\xe4\xb8\xad", "_", "%"})
            c.AddShortCut("G", QString::fromUtf8(path));
        return c.FileNames("G");
    }) << QString::fromUtf8("%|B|Z|_|a|b|\xc3\xa9|\xe4\xb8\xad");

    QTest::newRow("empty parameters read back empty") << TScenario([](TCatalogue& c) {
        c.AddShortCut("G", "/x.com", "t", "");
        return OnlyShortCut(c, "G");
    }) << "G|t|/x.com||no picture";
    // The last two columns of t_sc hold the parameters and the picture. Written here as NULL, both
    // must read back like values that were stored empty.
    QTest::newRow("NULL parameters and picture read back empty") << TScenario([](TCatalogue& c) {
        c.ExecuteRaw("INSERT INTO t_sc VALUES ('G', 't', '/x.exe', NULL, NULL)");
        return OnlyShortCut(c, "G");
    }) << "G|t|/x.exe||no picture";
    // Describe tells only whether a picture was read. Checking the FICON column as well proves
    // nothing was written to disk.
    QTest::newRow("a file that is no program stores no picture") << TScenario([](TCatalogue& c) {
        c.AddShortCut("G", "/tools/run.bat");
        return Joined({OnlyShortCut(c, "G"), Bool(c.StoredPicture("/tools/run.bat").isEmpty())});
    }) << "G|t|/tools/run.bat||no picture / true";
    // The file is created before the add, and its picture is loaded again afterwards for
    // comparison. With GroupName left empty, GetShortCuts("") reads the row back.
    QTest::newRow("a program's picture is the one of the moment it was added")
        << TScenario([](TCatalogue& c) {
               TQShortCut shortCut;
               shortCut.FileName = c.Drive.WriteFile("apps/App.EXE");
               c.Store.AddShortCut(shortCut);
               shortCut.LoadIcon();
               const QImage stored = c.Store.GetShortCuts("").value(0).Icon;
               // Both images are converted to one format, so the comparison is of pixels and not
               // of the format each was decoded into.
               const QImage::Format format = QImage::Format_ARGB32;
               return Bool(!stored.isNull() &&
                           stored.convertToFormat(format) == shortCut.Icon.convertToFormat(format));
           })
        << "true";

    // No category row is ever added: Groups is empty, yet the shortcut still lists under its
    // category name.
    QTest::newRow("a category without its row still lists its shortcuts")
        << TScenario([](TCatalogue& c) {
               c.AddShortCut("Ghost", "/g.com");
               return Joined({c.Groups(), c.FileNames("Ghost")});
           })
        << " / /g.com";
    QTest::newRow("a category without shortcuts lists none") << TScenario([](TCatalogue& c) {
        c.AddGroup("Empty");
        c.AddShortCut("Other", "/o.com");
        return OnlyShortCut(c, "Empty");
    }) << "none";
    // Removing the category row leaves its shortcuts in place. Adding the name again with picture
    // 7 shows them under it once more.
    QTest::newRow("a removed category's shortcuts still count") << TScenario([](TCatalogue& c) {
        c.AddGroup("G");
        c.AddShortCut("G", "/a.com");
        c.Store.DeleteShortCutGroup("G");
        const QString before = Joined({Bool(c.Store.ShortCutExists("/a.com")), c.Groups()});
        c.AddGroup("G", 7);
        return Joined({before, c.Groups(), c.FileNames("G")});
    }) << "true /  / G:7 / /a.com";
    // The second add uses another category but the same path. The path's uniqueness rejects it,
    // with the engine's own message passed through, and the first row stays as it was.
    QTest::newRow("a stored path added again fails and keeps the first")
        << TScenario([](TCatalogue& c) {
               c.AddShortCut("G", "/a.com", "first");
               const QString error = Outcome([&] { c.AddShortCut("H", "/a.com", "second"); });
               return Joined({error, OnlyShortCut(c, "G"), c.FileNames("H")});
           })
        << "UNIQUE constraint failed: t_sc.FileName / G|first|/a.com||no picture / ";
    // The failed second add changes neither the position (1) nor the picture index (3) of the
    // first.
    QTest::newRow("a stored category added again fails and keeps the first")
        << TScenario([](TCatalogue& c) {
               c.AddGroup("A", 3);
               const QString error = Outcome([&] { c.AddGroup("A", 5); });
               return Joined({error, c.Positions(), c.Groups()});
           })
        << "UNIQUE constraint failed: t_scg.groupname / A=1 / A:3";

    // The path comes from a real file, so a picture is stored, which the check on picture below
    // relies on.
    QTest::newRow("an update keeps the file and its picture") << TScenario([](TCatalogue& c) {
        const QString path = c.Drive.WriteFile("p.exe");
        c.AddShortCut("G", path, "old", "-a");
        const QByteArray picture = c.StoredPicture(path);
        TQShortCut changed;
        changed.GroupName = "H";
        changed.SCText = "new";
        changed.FileName = "/other.exe";
        changed.Parameters = "-b";
        // The first argument picks the row. The path given in changed is not used: the shortcut
        // keeps its path and picture but moves from G to H.
        c.Store.UpdateShortCut(path, changed);
        const TQShortCut stored = c.Store.GetShortCuts("H").value(0);
        return Joined({stored.FileName == path ? "same file" : stored.FileName,
                       stored.SCText + ' ' + stored.Parameters, c.FileNames("G"),
                       Bool(!picture.isEmpty() && c.StoredPicture(path) == picture)});
    }) << "same file / new -b /  / true";
    // Deleting a path no longer stored raises "Update failed", so a change that matches no row
    // counts as a failure and not a silent success.
    QTest::newRow("a shortcut deleted twice") << TScenario([](TCatalogue& c) {
        c.AddShortCut("G", "/a.com");
        c.AddShortCut("G", "/b.com");
        c.DeleteShortCut("/a.com");
        return Joined({Outcome([&] { c.DeleteShortCut("/a.com"); }), c.FileNames("G")});
    }) << "Update failed / /b.com";
    QTest::newRow("a removed shortcut updated") << TScenario([](TCatalogue& c) {
        TQShortCut changed;
        changed.GroupName = "G";
        return Joined(
            {Outcome([&] { c.Store.UpdateShortCut("/gone.com", changed); }), c.FileNames("G")});
    }) << "Update failed / ";
    QTest::newRow("a removed category positioned") << TScenario([](TCatalogue& c) {
        return Joined({Outcome([&] { c.Store.SetShortCutGroupIndex("Gone", 1); }), c.Groups()});
    }) << "Update failed / ";
    QTest::newRow("a category deleted twice") << TScenario([](TCatalogue& c) {
        c.AddGroup("A");
        c.AddGroup("B");
        c.Store.DeleteShortCutGroup("A");
        return Joined({Outcome([&] { c.Store.DeleteShortCutGroup("A"); }), c.Groups()});
    }) << "Update failed / B:0";
    // The raw row names a category that has no row in t_scg. It must still be read, and the three
    // paths come back sorted by path.
    QTest::newRow("every shortcut read, of any category") << TScenario([](TCatalogue& c) {
        c.AddShortCut("H", "/b.com");
        c.AddShortCut("G", "/a.com");
        c.ExecuteRaw("INSERT INTO t_sc (ShortCutGroupName, FileName) VALUES ('Gone', '/c.com')");
        QStringList fileNames;
        for (const TQShortCut& shortCut : c.Store.GetAllShortCuts())
            fileNames.append(shortCut.FileName);
        return fileNames.join('|');
    }) << "/a.com|/b.com|/c.com";
    QTest::newRow("program paths changed together") << TScenario([](TCatalogue& c) {
        c.AddShortCut("G", "/old/a.com");
        c.AddShortCut("H", "/old/b.com");
        const TQShortCut a = c.Store.GetShortCuts("G").value(0);
        const TQShortCut b = c.Store.GetShortCuts("H").value(0);
        // Each pair joins a shortcut as read back with its new path, and both changes land.
        c.Store.SetShortCutFileNames({{a, "%removedrive%/a.com"}, {b, "%removedrive%/b.com"}});
        return Joined({c.FileNames("G"), c.FileNames("H")});
    }) << "%removedrive%/a.com / %removedrive%/b.com";
    QTest::newRow("a program path stored already changes none") << TScenario([](TCatalogue& c) {
        c.AddShortCut("G", "/a.com");
        c.AddShortCut("G", "/b.com");
        c.AddShortCut("G", "/c.com");
        const QList<TQShortCut> stored = c.Store.GetShortCuts("G");
        // The second change would duplicate "/c.com". The first change, which on its own would
        // succeed, is not kept either, so the set is applied whole or not at all.
        const QString error = Outcome([&] {
            c.Store.SetShortCutFileNames({{stored[0], "/x.com"}, {stored[1], "/c.com"}});
        });
        return Joined({error, c.FileNames("G")});
    }) << "UNIQUE constraint failed: t_sc.FileName / /a.com|/b.com|/c.com";
    QTest::newRow("a removed shortcut's program path changes none") << TScenario([](TCatalogue& c) {
        c.AddShortCut("G", "/a.com");
        c.AddShortCut("G", "/b.com");
        const QList<TQShortCut> stored = c.Store.GetShortCuts("G");
        c.DeleteShortCut("/b.com");
        // stored[1] no longer exists, so its change matches no row; "/a.com" stays unchanged as
        // well.
        const QString error = Outcome([&] {
            c.Store.SetShortCutFileNames({{stored[0], "/x.com"}, {stored[1], "/y.com"}});
        });
        return Joined({error, c.FileNames("G")});
    }) << "Update failed / /a.com";
}

void TestCatalogue::edgeCases()
{
    QFETCH(TScenario, scenario);
    QFETCH(QString, expected);
    // The catalogue is built here, not in the data slot, so no row sees another's writes.
    TCatalogue catalogue;
    QCOMPARE(scenario(catalogue), expected);
}

void TestCatalogue::hostileTextsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("percent") << "%";
    QTest::newRow("underscore") << "dec_y";
    QTest::newRow("backslashes") << R"(C:\Program Files\a\\b\)";
    QTest::newRow("comment") << "a -- b /* c";
    QTest::newRow("injection") << "'; DROP TABLE t_sc; --";
    QTest::newRow("quotes") << R"(O'Neil "x" `y` '')";
    QTest::newRow("emoji") << QString::fromUtf8(
        "\xf0\x9f\x9a\x80 \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd");
    QTest::newRow("chinese") << QString::fromUtf8(
        "\xe5\xb7\xa5\xe5\x85\xb7 \xe7\xa8\x8b\xe5\xba\x8f");
    QTest::newRow("spaces around") << "  padded\t";
    // Each repeat is 8 UTF-16 units: five ASCII characters, one three-byte character and one
    // four-byte one that needs a surrogate pair. 8 × 1250 gives 10,000.
    QTest::newRow("10,000 characters")
        << (QString::fromUtf8("a'%_\\\xe4\xb8\xad\xf0\x9f\x9a\x80").repeated(1250));
}

void TestCatalogue::hostileTextsRoundTrip()
{
    QFETCH(QString, text);
    // A nonempty text keeps a real result apart from the empty fields a default shortcut from
    // value(0) would have.
    QCOMPARE_GE(text.size(), 1);
    TCatalogue c;
    // A neighbour that a text treated as a pattern or as SQL would hit.
    c.AddGroup("decoy");
    c.AddShortCut("decoy", "decoy", "decoy", "decoy");

    // The same text serves as category, label, path and parameters, so one test covers every text
    // column.
    c.AddShortCut(text, text, text, text);
    QVERIFY(c.Store.ShortCutExists(text));
    QCOMPARE(OnlyShortCut(c, text), QStringList(4, text).join('|') + "|no picture");

    TQShortCut changed;
    changed.GroupName = text + "2";
    changed.SCText = "3" + text;
    changed.Parameters = text + text;
    changed.FileName = "ignored";
    c.Store.UpdateShortCut(text, changed);
    const TQShortCut updated = c.Store.GetShortCuts(text + "2").value(0);
    QCOMPARE(updated.SCText, "3" + text);
    QCOMPARE(updated.Parameters, text + text);
    QCOMPARE(updated.FileName, text);

    // Only now does the category get a row. The shortcut was moved to text + "2" beforehand, so
    // this row has no shortcuts.
    c.AddGroup(text, 9);
    QVERIFY(c.Store.ShortCutGroupExists(text));
    // Moving the category to 7 puts it after decoy, which holds 1, so it must be second in the
    // list, its picture index 9 unchanged.
    c.Store.SetShortCutGroupIndex(text, 7);
    const QList<TQShortCutGroup> groups = c.Store.GetShortCutGroups();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(1).GroupName, text);
    QCOMPARE(groups.at(1).ImageIndex, 9);

    c.DeleteShortCut(text);
    c.Store.DeleteShortCutGroup(text);
    QVERIFY(!c.Store.ShortCutExists(text));
    QVERIFY(!c.Store.ShortCutGroupExists(text));
    // After everything is removed, decoy's category and shortcut must remain exactly as added.
    QCOMPARE(c.Groups(), "decoy:0");
    QCOMPARE(OnlyShortCut(c, "decoy"), "decoy|decoy|decoy|decoy|no picture");
}

void TestCatalogue::operationsWithoutCatalogueRaiseTheReason_data()
{
    QTest::addColumn<TOperation>("operation");
    // Every row captures this default shortcut by copy, so no lambda outlives what it refers to.
    const TQShortCut shortCut;
    QTest::newRow("ShortCutExists") << TOperation([](Tdm& d) { d.ShortCutExists("/a"); });
    QTest::newRow("AddShortCut") << TOperation([=](Tdm& d) { d.AddShortCut(shortCut); });
    QTest::newRow("DeleteShortCut") << TOperation([=](Tdm& d) { d.DeleteShortCut(shortCut); });
    QTest::newRow("UpdateShortCut")
        << TOperation([=](Tdm& d) { d.UpdateShortCut("/a", shortCut); });
    QTest::newRow("GetShortCuts") << TOperation([](Tdm& d) { d.GetShortCuts("G"); });
    QTest::newRow("GetShortCutGroups") << TOperation([](Tdm& d) { d.GetShortCutGroups(); });
    QTest::newRow("ShortCutGroupExists") << TOperation([](Tdm& d) { d.ShortCutGroupExists("G"); });
    QTest::newRow("AddShortCutGroup") << TOperation([](Tdm& d) { d.AddShortCutGroup({"G", 0}); });
    QTest::newRow("SetShortCutGroupIndex")
        << TOperation([](Tdm& d) { d.SetShortCutGroupIndex("G", 1); });
    QTest::newRow("DeleteShortCutGroup") << TOperation([](Tdm& d) { d.DeleteShortCutGroup("G"); });
}

void TestCatalogue::operationsWithoutCatalogueRaiseTheReason()
{
    QFETCH(TOperation, operation);
    TTempDrive drive;
    // A plain file named data blocks the data folder, so DataModuleCreate cannot create the
    // folder.
    drive.WriteFile("data"); // a file where the data folder should be
    Tdm store;
    QVERIFY(!store.DataModuleCreate());
    const QString reason = "Cannot create " + drive.DataDir();
    // Each of the ten operations must raise the same reason that names the folder, rather than
    // work on no database.
    QCOMPARE(Outcome([&] { operation(store); }), reason);
    // The file is still a file afterwards, so no operation replaced it with a folder.
    QVERIFY(QFileInfo(drive.DataDir()).isFile());
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
