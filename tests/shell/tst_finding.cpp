// Finding without a window: the rows the list is handed as text is typed, and how they follow
// the catalogue's changes.
#include "CatalogueFixture.h"
#include "FindSample.h"
#include "uFindFilterModel.h"
#include "uFinding.h"
#include "uProgramPictures.h"
#include "uShortCutListModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Picture callback for the category list model. It returns an empty icon for every shortcut and
// ignores the flag, so these tests compare names and never load pictures.
QIcon NoPicture(const TQShortCut&, bool)
{
    return {};
}

// The finding sample, Office's rows loaded as the category shown.
class TFindingFixture {
public:
    // Members are built in declaration order before this body runs. Finding therefore already
    // holds CategoryRows when Reset fills it with Office's rows, after the sample is stored.
    TFindingFixture()
    {
        StoreFindSample(Catalogue);
        CategoryRows.Reset(TestCatalogue()->GetShortCuts("Office"));
    }

    // Reads column 0 of whatever model Finding currently shows, from top to bottom, so tests check
    // the order as well as the set of names.
    QStringList ShownNames() const
    {
        QStringList names;
        const QAbstractItemModel& shown = *Finding.Shown();
        for (int row = 0; row < shown.rowCount(); ++row)
            names.append(shown.index(row, 0).data().toString());
        return names;
    }

    // Joins the drive root and a relative path, so "Games/chess.sh" becomes the root followed by
    // "/Games/chess.sh". This is the form the tests hand to RecordStart.
    QString Path(const QString& relativePath) const
    {
        return Catalogue.Drive.Root() + '/' + relativePath;
    }

    TCatalogueFixture Catalogue;
    TProgramPictures Pictures;
    TShortCutListModel CategoryRows{NoPicture, false, nullptr};
    // Declared last because it takes references to Pictures and CategoryRows, which must already
    // be constructed by then.
    TFinding Finding{*TestCatalogue(), Pictures, CategoryRows, nullptr};
};

} // namespace

class TestFinding : public QObject {
    Q_OBJECT

private slots:
    void findsAcrossCategoriesBestFirst_data();
    void findsAcrossCategoriesBestFirst();
    void foundRowsFollowTheCatalogue_data();
    void foundRowsFollowTheCatalogue();
    void mostUsedWhileTheTextIsEmpty();
};

void TestFinding::findsAcrossCategoriesBestFirst_data()
{
    QTest::addColumn<QStringList>("typedInTurn");
    QTest::addColumn<QStringList>("expected");
    // The same four names in the same order are expected whether the text is typed at once, key by
    // key or in another letter case.
    const QStringList notes = {"Notepad.sh", "note-taker.sh", "My Note.sh", "keynote.sh"};
    QTest::newRow("name, word, anywhere") << QStringList{"note"} << notes;
    QTest::newRow("key by key") << QStringList{"n", "no", "not", "note"} << notes;
    QTest::newRow("any letter case") << QStringList{"nOTe"} << notes;
    QTest::newRow("Chinese as typed")
        << QStringList{QString::fromUtf8("記事")} << QStringList{QString::fromUtf8("記事本.sh")};
    // "office" matches no program name, so Writer.sh can only be found through its Office folder.
    QTest::newRow("its folder, after every name")
        << QStringList{"office"} << QStringList{"Writer.sh"};
    QTest::newRow("nothing matches") << QStringList{"xyz"} << QStringList{};
    // Typing and then emptying the text must bring back the Office category (Writer.sh), announced
    // by exactly one CategoryShown.
    QTest::newRow("emptied: the category again")
        << QStringList{"note", ""} << QStringList{"Writer.sh"};
}

void TestFinding::findsAcrossCategoriesBestFirst()
{
    QFETCH(QStringList, typedInTurn);
    QFETCH(QStringList, expected);
    TFindingFixture fixture;
    // Both spies are attached before any Find, so they count every emission made while typing.
    QSignalSpy counts(&fixture.Finding, &TFinding::MatchCountChanged);
    QSignalSpy categoryShown(&fixture.Finding, &TFinding::CategoryShown);

    for (const QString& typed : typedInTurn)
        fixture.Finding.Find(typed);

    QCOMPARE(fixture.ShownNames(), expected);
    // Only the last text decides the outcome. Empty means the category is back, so ShowsFound is
    // false and CategoryShown fired once; otherwise it never fired.
    const bool emptied = typedInTurn.constLast().isEmpty();
    QCOMPARE(fixture.Finding.ShowsFound(), !emptied);
    QCOMPARE(categoryShown.count(), emptied ? 1 : 0);
    // The last MatchCountChanged carries the number of found rows, for example 4 for "note" and 0
    // for "xyz".
    if (!emptied)
        QCOMPARE(counts.constLast().constFirst().toInt(), expected.size());
}

void TestFinding::foundRowsFollowTheCatalogue_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("findingMeanwhile"); // else the text is emptied before the change
    QTest::addColumn<QStringList>("expected");
    const QStringList notes = {"Notepad.sh", "note-taker.sh", "My Note.sh", "keynote.sh"};
    // Meanwhile chess.sh was renamed notes.sh outside VELMO: only a reading of the rows sees it.
    QTest::newRow("a start ranks the kept rows again")
        << "start" << true
        << QStringList{"note-taker.sh", "Notepad.sh", "My Note.sh", "keynote.sh"};
    // keynote.sh in Tools becomes Notebook through the catalogue. Both the renamed row and the
    // outside rename to notes.sh appear, because the rows are read again.
    QTest::newRow("a rename reads the rows again")
        << "rename" << true
        << QStringList{"Notepad.sh", "Notebook", "notes.sh", "note-taker.sh", "My Note.sh"};
    // The text is emptied before the add, so the category is showing. Typing "note" again finds
    // zNote.sh along with notes.sh.
    QTest::newRow("a program added while the category shows")
        << "add" << false << QStringList{"Notepad.sh", "notes.sh",   "note-taker.sh",
                                         "My Note.sh", "keynote.sh", "zNote.sh"};
    QTest::newRow("a reload reads what is stored now")
        << "reload" << true
        << QStringList{"Notepad.sh", "notes.sh", "note-taker.sh", "My Note.sh", "keynote.sh"};
}

void TestFinding::foundRowsFollowTheCatalogue()
{
    QFETCH(QString, change);
    QFETCH(bool, findingMeanwhile);
    QFETCH(QStringList, expected);
    TFindingFixture fixture;
    // Finding reads its rows here, before the database is edited behind its back.
    fixture.Finding.Find("note");
    // Writes straight to the database file rather than through TestCatalogue, so nothing tells
    // Finding about this rename.
    TSqliteDatabase(fixture.Catalogue.Drive.DataDir() + "/velmo.db")
        .Execute("UPDATE t_sc SET SCTEXT = 'notes.sh' WHERE SCTEXT = 'chess.sh'");
    if (!findingMeanwhile)
        fixture.Finding.Find({});

    if (change == "start") {
        TestCatalogue()->RecordStart(fixture.Path("Games/note-taker.sh"),
                                     QDateTime::currentSecsSinceEpoch());
    } else if (change == "rename") {
        // Goes through every Tools shortcut and renames only keynote.sh, passing the catalogue
        // both the old row and an edited copy.
        for (const TQShortCut& shortCut : TestCatalogue()->GetShortCuts("Tools")) {
            if (shortCut.SCText != "keynote.sh")
                continue;
            TQShortCut renamed = shortCut;
            renamed.SCText = "Notebook";
            TestCatalogue()->UpdateShortCut(shortCut, renamed);
        }
    } else if (change == "add") {
        fixture.Catalogue.AddProgram("Games", "Games/zNote.sh");
    } else {
        // Any change other than start, rename or add falls into this branch and reloads.
        fixture.Finding.Reload();
    }
    if (!findingMeanwhile)
        fixture.Finding.Find("note");

    // QTRY_COMPARE processes events and retries until the names match or it times out, so updates
    // delivered later still pass.
    QTRY_COMPARE(fixture.ShownNames(), expected);
}

void TestFinding::mostUsedWhileTheTextIsEmpty()
{
    TFindingFixture fixture;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Writer.sh is started twice and chess.sh once, so Writer.sh must come first.
    for (const char* started : {"Office/Writer.sh", "Games/chess.sh", "Office/Writer.sh"})
        TestCatalogue()->RecordStart(fixture.Path(started), now);

    fixture.Finding.ShowMostUsed();
    QVERIFY(fixture.Finding.ShowsMostUsed());
    QCOMPARE(fixture.ShownNames(), (QStringList{"Writer.sh", "chess.sh"}));

    fixture.Finding.Find("note"); // typing leaves the most used
    QVERIFY(!fixture.Finding.ShowsMostUsed());
    // The four note programs from the sample.
    QCOMPARE(fixture.ShownNames().size(), 4);
}

QTEST_MAIN(TestFinding)
#include "tst_finding.moc"
