/*
 * Tests the main window's find box, which filters shortcuts from every category as keys are typed,
 * ranks the matches, reports the count in the status pane, starts programs on Enter, and restores
 * the category view when cleared. TFindFixture builds a catalogue fixture holding the find sample
 * and a shown main window over the test catalogue. The helpers above it send typed text, write SQL
 * straight into the database file, read a row's drawn picture and select rows in the filtered
 * list. Each test builds its own fixture, drives keys or catalogue calls, then checks the
 * captions, status text, launcher records or stored shortcuts.
 */
#include "CatalogueFixture.h"
#include "FindSample.h"
#include "MainWindowProbe.h"
#include "PngBytes.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uCataloguePictures.h"
#include "uCategoryTabBar.h"
#include "uFrmMain.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Keys as a keyboard with an input method sends them: any character, Chinese too.
void Type(QWidget* widget, const QString& text)
{
    // Each character goes out as its own key event with Qt::Key_unknown and the character as text.
    // The window must act on the event's text rather than its key code, which is how Chinese
    // characters reach the box.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

void Store(const TCatalogueFixture& catalogue, const QString& sql)
{
    // Opens its own connection to the database file rather than going through the catalogue's
    // methods, so the window sees the change only when it reads its rows again.
    TSqliteDatabase db(catalogue.Drive.DataDir() + "/velmo.db");
    db.Execute(sql.toUtf8().constData());
}

QImage ShownPicture(const TfrmMain& window, int row)
{
    // Reads the decoration of column 0 in the list's current model, which is the filtered model
    // while finding.
    const QIcon icon = List(window)->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
    // The icon is drawn at 32x32 and converted to ARGB32 so that pixelColor can be compared
    // against the solid colours stored by the tests.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

void SelectRows(TfrmMain& window, const QList<int>& rows)
{
    // Select adds to the existing selection. The row numbers refer to the filtered rows as shown.
    for (int row : rows)
        List(window)->selectionModel()->select(List(window)->model()->index(row, 0),
                                               QItemSelectionModel::Select);
}

// The finding sample in the main window.
class TFindFixture {
public:
    // Members are built before this body runs, so the window already exists when the sample is
    // stored.
    TFindFixture()
    {
        StoreFindSample(Catalogue);
        Window.LoadGroups(); // the window was made before the categories were stored
        Window.show();
    }

    // Declared before Window, so it is constructed first and destroyed after the window.
    TCatalogueFixture Catalogue;
    TfrmMain Window{*TestCatalogue(), TestEnvironment()};
};

} // namespace

class TestFindBox : public QObject {
    Q_OBJECT

private slots:
    void typingFindsAcrossCategoriesBestFirst_data();
    void typingFindsAcrossCategoriesBestFirst();
    void enterStartsByTheDoubleClickRule_data();
    void enterStartsByTheDoubleClickRule();
    void clearingRestoresTheView_data();
    void clearingRestoresTheView();
    void commandActsOnTheFilteredSelection();
    void reloadKeepsTheFilter();
    void reloadFindsByTheNamesStoredNow();
    void aChangeWhileNotFindingIsFound_data();
    void aChangeWhileNotFindingIsFound();
    void theCurrentItemFollowsItsProgram();
    void keysReachTheFindBox();
    void startsAreRecordedAndMoveAProgramUp();
    void enterInTheEmptyFindBoxOffersTheMostUsed();
    void theStatusBarNamesTheCategory();
    void aStartRanksTheKeptRowsAgain_data();
    void aStartRanksTheKeptRowsAgain();
    void picturesAreReadWhenShown_data();
    void picturesAreReadWhenShown();
};

void TestFindBox::typingFindsAcrossCategoriesBestFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    const QStringList notes = {"Notepad.sh", "note-taker.sh", "My Note.sh", "keynote.sh"};
    QTest::newRow("name, word, anywhere") << "note" << notes;
    QTest::newRow("any letter case") << "nOTe" << notes;
    QTest::newRow("word after a dash") << "taker" << QStringList{"note-taker.sh"};
    QTest::newRow("Chinese as typed") << QString::fromUtf8("記事") << QStringList{"記事本.sh"};
    QTest::newRow("its folder, after every name") << "office" << QStringList{"Writer.sh"};
    QTest::newRow("nothing matches") << "xyz" << QStringList{};
}

void TestFindBox::typingFindsAcrossCategoriesBestFirst()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    TFindFixture fixture;
    // A tab is selected, yet the expected rows come from several categories, so finding ignores
    // the current tab.
    ClickTab(fixture.Window, 2);

    Type(FindBox(fixture.Window), typed);

    QCOMPARE(ItemCaptions(fixture.Window), expected);
    // The count follows the expected list. For "note", 4 programs are found, and for "xyz" the
    // count is 0.
    const QString count = QString::fromUtf8("找到%1個程式").arg(expected.size());
    QCOMPARE(StatusPane(fixture.Window)->text(), count);
    // The find box's accessible description must carry the same count text as the status pane.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(FindBox(fixture.Window));
    QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8("尋找程式"));
    QCOMPARE(box->text(QAccessible::Description), count);
    // Found rows carry a tooltip, checked on the first row only.
    if (!expected.isEmpty())
        QVERIFY(
            !List(fixture.Window)->model()->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
}

void TestFindBox::enterStartsByTheDoubleClickRule_data()
{
    QTest::addColumn<QString>("typed");
    // With 0, Return is pressed in the find box itself. With 2, Down moves from the box into the
    // list and Right moves to row 1, which is note-taker.sh for "note".
    QTest::addColumn<int>("downs"); // Down from the find box, then Right along the list
    QTest::addColumn<QString>("started");
    QTest::newRow("first match, none selected") << "note" << 0 << "Tools/Notepad.sh";
    QTest::newRow("the selected match") << "note" << 2 << "Games/note-taker.sh";
    // ghost.sh is a shortcut in the sample, and the expected result is that Enter on it launches
    // nothing.
    QTest::newRow("a missing program starts nothing") << "ghost" << 0 << "";
}

void TestFindBox::enterStartsByTheDoubleClickRule()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, started);
    TFindFixture fixture;
    Type(FindBox(fixture.Window), typed);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(i == 0 ? static_cast<QWidget*>(FindBox(fixture.Window))
                               : List(fixture.Window),
                        i == 0 ? Qt::Key_Down : Qt::Key_Right);

    // Return goes to whichever widget holds the focus after the moves: the find box when there
    // were none, else the list.
    QTest::keyClick(downs == 0 ? static_cast<QWidget*>(FindBox(fixture.Window))
                               : List(fixture.Window),
                    Qt::Key_Return);

    const auto& launches = fixture.Catalogue.Drive.Launcher->Launches;
    if (started.isEmpty()) {
        QVERIFY(launches.isEmpty());
        return;
    }
    QCOMPARE(launches.size(), 1);
    // The launched path is the drive root joined with the expected "Category/file" path.
    QCOMPARE(launches[0].Program, fixture.Catalogue.Drive.Root() + '/' + started);
}

void TestFindBox::clearingRestoresTheView_data()
{
    // -1 means no tab is clicked, so clearing must leave the list empty.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("escape"); // Esc, or deleting the text
    QTest::addColumn<QStringList>("expected");
    const QStringList tools = {"My Note.sh", "Notepad.sh", "keynote.sh"};
    QTest::newRow("Esc, category shown") << 0 << true << tools;
    QTest::newRow("emptied, category shown") << 0 << false << tools;
    QTest::newRow("Esc, no tab selected") << -1 << true << QStringList{};
}

void TestFindBox::clearingRestoresTheView()
{
    QFETCH(int, tab);
    QFETCH(bool, escape);
    QFETCH(QStringList, expected);
    TFindFixture fixture;
    if (tab >= 0)
        ClickTab(fixture.Window, tab);
    // "ch" matches only chess.sh, whatever tab is shown.
    Type(FindBox(fixture.Window), "ch");
    QCOMPARE(ItemCaptions(fixture.Window), QStringList{"chess.sh"});

    // With Esc, the following Backspace acts on an already empty box. Without it, the two
    // Backspaces delete "h" and then "c".
    if (escape)
        QTest::keyClick(FindBox(fixture.Window), Qt::Key_Escape);
    else
        QTest::keyClick(FindBox(fixture.Window), Qt::Key_Backspace);
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Backspace);

    QCOMPARE(FindBox(fixture.Window)->text(), QString());
    QCOMPARE(ItemCaptions(fixture.Window), expected);
    // Clearing must also clear the found count from the status pane.
    QCOMPARE(StatusPane(fixture.Window)->text(), QString());
}

void TestFindBox::commandActsOnTheFilteredSelection()
{
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "note");
    // Rows 1 and 3 of the four "note" matches come from two categories, Games and Tools.
    SelectRows(fixture.Window, {1, 3}); // note-taker.sh, keynote.sh
    // The single true answer confirms the delete prompt.
    fixture.Catalogue.Messages.Messenger->Answers = {true};

    QTest::keyClick(List(fixture.Window), Qt::Key_Delete);

    QCOMPARE(ItemCaptions(fixture.Window), (QStringList{"Notepad.sh", "My Note.sh"}));
    QStringList stored;
    // Reading every category back from the catalogue shows that the deletion reached the stored
    // shortcuts, not just the filtered rows.
    for (const char* category : {"Tools", "Games", "Office"}) {
        for (const TQShortCut& shortCut : TestCatalogue()->GetShortCuts(category))
            stored.append(shortCut.SCText);
    }
    QCOMPARE(stored, (QStringList{"My Note.sh", "Notepad.sh", "chess.sh", "ghost.sh",
                                  QString::fromUtf8("記事本.sh"), "Writer.sh"}));
}

void TestFindBox::reloadKeepsTheFilter()
{
    TFindFixture fixture;
    // Tab 1 shows Games, as the captions checked after Esc below show.
    ClickTab(fixture.Window, 1);
    Type(FindBox(fixture.Window), "writ");
    // Added through the fixture after typing, so only the F5 reload can bring rewrite.sh into the
    // found rows.
    fixture.Catalogue.AddProgram("Tools", "Tools/rewrite.sh");

    QTest::keyClick(List(fixture.Window), Qt::Key_F5);

    QCOMPARE(FindBox(fixture.Window)->text(), QString("writ"));
    QCOMPARE(ItemCaptions(fixture.Window), (QStringList{"Writer.sh", "rewrite.sh"}));
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Escape);
    // Esc returns to the Games category that was shown before finding.
    QCOMPARE(ItemCaptions(fixture.Window), (QStringList{"chess.sh", "ghost.sh", "note-taker.sh",
                                                        QString::fromUtf8("記事本.sh")}));
}

void TestFindBox::reloadFindsByTheNamesStoredNow()
{
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "zeta");
    // The empty result is reached before the rename, so the refresh must search the stored names
    // again rather than reuse what was found.
    QCOMPARE(ItemCaptions(fixture.Window), QStringList{});
    {
        TSqliteDatabase db(fixture.Catalogue.Drive.DataDir() + "/velmo.db");
        db.Execute("UPDATE t_sc SET SCTEXT = 'Zeta' WHERE SCTEXT = 'chess.sh'");
    }

    Action(fixture.Window, "ActionRefresh")->trigger(); // as many programs as before, one renamed

    QCOMPARE(ItemCaptions(fixture.Window), QStringList{"Zeta"});
}

void TestFindBox::aChangeWhileNotFindingIsFound_data()
{
    QTest::addColumn<bool>("byCommand"); // else written outside VELMO, then F5
    QTest::newRow("a program added") << true;
    QTest::newRow("a name changed outside, then reloaded") << false;
}

// The found rows are kept from one finding to the next while the catalogue stays as it is.
void TestFindBox::aChangeWhileNotFindingIsFound()
{
    // The first "zeta" finds nothing. Then the catalogue changes while the box is empty, and the
    // second "zeta" must see the change instead of an earlier empty result.
    QFETCH(bool, byCommand);
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "zeta");
    QCOMPARE(ItemCaptions(fixture.Window), QStringList{});
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Escape);

    if (byCommand) {
        fixture.Catalogue.AddProgram("Games", "Games/zeta.sh");
    } else {
        TSqliteDatabase db(fixture.Catalogue.Drive.DataDir() + "/velmo.db");
        db.Execute("UPDATE t_sc SET SCTEXT = 'zeta.sh' WHERE SCTEXT = 'chess.sh'");
        // F5 is what makes the window read the outside rename.
        QTest::keyClick(List(fixture.Window), Qt::Key_F5);
    }
    Type(FindBox(fixture.Window), "zeta");

    QCOMPARE(ItemCaptions(fixture.Window), QStringList{"zeta.sh"});
}

// The current item stays on its program while the keys typed still find it.
void TestFindBox::theCurrentItemFollowsItsProgram()
{
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "not");
    QCOMPARE(ItemCaptions(fixture.Window),
             (QStringList{"Notepad.sh", "note-taker.sh", "My Note.sh", "keynote.sh"}));
    // Row 1 is note-taker.sh.
    List(fixture.Window)->setCurrentIndex(List(fixture.Window)->model()->index(1, 0));

    // "not" plus "e-" gives "note-", which matches note-taker.sh alone, and the current index must
    // move with that program to its new row.
    Type(FindBox(fixture.Window), "e-");
    QCOMPARE(ItemCaptions(fixture.Window), QStringList{"note-taker.sh"});
    QCOMPARE(List(fixture.Window)->currentIndex().data().toString(), QString("note-taker.sh"));

    // "note-x" matches nothing, so no current index is left.
    Type(FindBox(fixture.Window), "x");
    QVERIFY(!List(fixture.Window)->currentIndex().isValid());
}

void TestFindBox::keysReachTheFindBox()
{
    TFindFixture fixture;
    ClickTab(fixture.Window, 0);
    // Keys typed into the list and then the tab bar must be passed on to the find box and appended
    // to its text.
    Type(List(fixture.Window), "ke");
    QCOMPARE(FindBox(fixture.Window)->text(), QString("ke"));
    Type(Tabs(fixture.Window), "y");
    QCOMPARE(FindBox(fixture.Window)->text(), QString("key"));
    QCOMPARE(ItemCaptions(fixture.Window), QStringList{"keynote.sh"});
}

void TestFindBox::startsAreRecordedAndMoveAProgramUp()
{
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "note");
    QCOMPARE(ItemCaptions(fixture.Window),
             (QStringList{"Notepad.sh", "note-taker.sh", "My Note.sh", "keynote.sh"}));
    // Down moves into the list and Right moves to row 1, which is note-taker.sh.
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Down);
    QTest::keyClick(List(fixture.Window), Qt::Key_Right);
    QTest::keyClick(List(fixture.Window), Qt::Key_Return);

    const QString started = fixture.Catalogue.Drive.Root() + "/Games/note-taker.sh";
    QCOMPARE(fixture.Catalogue.Drive.Launcher->Launches.size(), 1);
    // The start is scored at the current time, so its score must be above zero.
    QVERIFY(TestCatalogue()->StartScores(QDateTime::currentSecsSinceEpoch()).value(started) > 0);
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Escape);
    Type(FindBox(fixture.Window), "note");
    // After one start, note-taker.sh ranks ahead of Notepad.sh, which ranked above it before.
    QCOMPARE(ItemCaptions(fixture.Window),
             (QStringList{"note-taker.sh", "Notepad.sh", "My Note.sh", "keynote.sh"}));
}

void TestFindBox::enterInTheEmptyFindBoxOffersTheMostUsed()
{
    TFindFixture fixture;
    ClickTab(fixture.Window, 0);
    const QString root = fixture.Catalogue.Drive.Root();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // chess.sh gets two starts and Writer.sh one, so chess.sh must head the most-used list.
    TestCatalogue()->RecordStart(root + "/Office/Writer.sh", now);
    TestCatalogue()->RecordStart(root + "/Games/chess.sh", now);
    TestCatalogue()->RecordStart(root + "/Games/chess.sh", now);
    FindBox(fixture.Window)->setFocus();

    // Return in the empty box shows the most-used list instead of launching, and the list's
    // accessible name changes to say so.
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Return);
    QCOMPARE(ItemCaptions(fixture.Window), (QStringList{"chess.sh", "Writer.sh"}));
    QCOMPARE(List(fixture.Window)->accessibleName(), QString::fromUtf8("最近使用"));
    QVERIFY(fixture.Catalogue.Drive.Launcher->Launches.isEmpty());

    // Delete takes a program off the most used; it stays in its category.
    List(fixture.Window)->setCurrentIndex(List(fixture.Window)->model()->index(0, 0));
    QTest::keyClick(List(fixture.Window), Qt::Key_Delete);
    // QTRY_COMPARE retries until the list shows the change or the timeout ends.
    QTRY_COMPARE(ItemCaptions(fixture.Window), QStringList{"Writer.sh"});
    // Games still holds all four of its shortcuts, so the delete removed only the most-used entry.
    QCOMPARE(TestCatalogue()->GetShortCuts("Games").size(), 4);

    // Return in the empty box now launches the first most-used row, Writer.sh.
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Return);
    QCOMPARE(fixture.Catalogue.Drive.Launcher->Launches.size(), 1);
    QCOMPARE(fixture.Catalogue.Drive.Launcher->Launches[0].Program, root + "/Office/Writer.sh");

    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Escape);
    // Esc returns to tab 0, the Tools category.
    QCOMPARE(ItemCaptions(fixture.Window), (QStringList{"My Note.sh", "Notepad.sh", "keynote.sh"}));
}

void TestFindBox::theStatusBarNamesTheCategory()
{
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "chess");
    QTest::keyClick(FindBox(fixture.Window), Qt::Key_Down);
    // Moving onto a found row puts its category in the status pane and in the row's tooltip.
    QCOMPARE(StatusPane(fixture.Window)->text(), QString::fromUtf8("分類：Games"));
    QCOMPARE(List(fixture.Window)->currentIndex().data(Qt::ToolTipRole).toString(),
             QString("Games"));
}

void TestFindBox::aStartRanksTheKeptRowsAgain_data()
{
    QTest::addColumn<bool>("start"); // else a caption changed by a command
    QTest::addColumn<QStringList>("expected");
    // Meanwhile chess.sh was renamed notes.sh outside VELMO: only a reading of the rows sees it.
    QTest::newRow("a start moves a program up among equal matches, rows kept")
        << true << QStringList{"note-taker.sh", "Notepad.sh", "My Note.sh", "keynote.sh"};
    // keynote.sh is renamed Notebook through the catalogue. The rows are read again, so chess.sh,
    // already renamed notes.sh in the file, now appears, and keynote.sh drops out.
    QTest::newRow("a rename reads the rows again")
        << false
        << QStringList{"Notepad.sh", "Notebook", "notes.sh", "note-taker.sh", "My Note.sh"};
}

void TestFindBox::aStartRanksTheKeptRowsAgain()
{
    QFETCH(bool, start);
    QFETCH(QStringList, expected);
    TFindFixture fixture;
    Type(FindBox(fixture.Window), "note");
    QCOMPARE(ItemCaptions(fixture.Window),
             (QStringList{"Notepad.sh", "note-taker.sh", "My Note.sh", "keynote.sh"}));
    // Written through a separate connection, so only a fresh reading of the rows can find
    // notes.sh.
    Store(fixture.Catalogue, "UPDATE t_sc SET SCTEXT = 'notes.sh' WHERE SCTEXT = 'chess.sh'");

    const QString root = fixture.Catalogue.Drive.Root();
    if (start) {
        TestCatalogue()->RecordStart(root + "/Games/note-taker.sh",
                                     QDateTime::currentSecsSinceEpoch());
    } else {
        TQShortCut keynote;
        // Keeps the last Tools shortcut captioned keynote.sh, or a default one if none matches.
        for (const TQShortCut& shortCut : TestCatalogue()->GetShortCuts("Tools"))
            keynote = shortCut.SCText == "keynote.sh" ? shortCut : keynote;
        TQShortCut renamed = keynote;
        renamed.SCText = "Notebook";
        TestCatalogue()->UpdateShortCut(keynote, renamed);
    }

    // Waits, because the list may update after the catalogue call returns.
    QTRY_COMPARE(ItemCaptions(fixture.Window), expected);
    QCOMPARE(FindBox(fixture.Window)->text(), QString("note"));
    QCOMPARE(StatusPane(fixture.Window)->text(),
             QString::fromUtf8("找到%1個程式").arg(expected.size()));
}

void TestFindBox::picturesAreReadWhenShown_data()
{
    QTest::addColumn<QString>("file");
    // When true, the picture is stored red before the first key and replaced by blue after it.
    QTest::addColumn<bool>("changedMeanwhile"); // its stored picture, after the first key
    QTest::addColumn<QColor>("shown");          // none: the file kind's picture
    QTest::newRow("a program's stored picture") << "Tools/red.exe" << false << QColor(Qt::red);
    QTest::newRow("one stored since the last key, read when shown again")
        << "Tools/red.exe" << true << QColor(Qt::blue);
    QTest::newRow("a document without a stored picture") << "Tools/red.txt" << false << QColor();
}

// The found rows are every shortcut: a row's stored picture is read when the row is shown, and
// again when it is shown after another key.
void TestFindBox::picturesAreReadWhenShown()
{
    QFETCH(QString, file);
    QFETCH(bool, changedMeanwhile);
    QFETCH(QColor, shown);
    TFindFixture fixture;
    const QString path = fixture.Catalogue.AddProgram("Tools", file, {}, true, "MZ");
    // An invalid colour stores empty bytes, leaving the shortcut with no stored picture.
    const auto storePicture = [&](const QColor& colour) {
        TSqliteDatabase db(fixture.Catalogue.Drive.DataDir() + "/velmo.db");
        TSqliteStatement(db.Handle(), "UPDATE t_sc SET FICON = ?1 WHERE FileName = ?2")
            .BindAll(colour.isValid() ? PngBytes(SolidSquare(32, colour)) : QByteArray(), path)
            .Run();
    };
    const QColor first = changedMeanwhile ? QColor(Qt::red) : shown;
    storePicture(first);
    // The first key shows the row and must read the first stored picture, checked only when a
    // colour was stored.
    Type(FindBox(fixture.Window), "r");
    if (first.isValid())
        QCOMPARE(ShownPicture(fixture.Window, 0).pixelColor(16, 16), first);
    if (changedMeanwhile)
        storePicture(shown);

    // "r" plus "ed" gives "red". The row is shown again and must read the picture stored now, blue
    // in the changed case.
    Type(FindBox(fixture.Window), "ed");

    // The first caption is the file name without its folder, e.g. "red.exe".
    QCOMPARE(ItemCaptions(fixture.Window).value(0), file.section('/', -1));
    if (shown.isValid()) {
        QCOMPARE(ShownPicture(fixture.Window, 0).pixelColor(16, 16), shown);
    } else {
        const QIcon icon =
            List(fixture.Window)->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
        // Without a stored picture, the row must use the very icon held among the catalogue's
        // file-kind pictures, compared by cache key.
        QCOMPARE(icon.cacheKey(), CataloguePictures().FileKindPictures.Icon(3).cacheKey());
    }
}

// Creates the application and runs every slot of TestFindBox, once for each data row.
QTEST_MAIN(TestFindBox)
#include "tst_findbox.moc"
