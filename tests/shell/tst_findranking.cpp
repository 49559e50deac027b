// The find box's order: how well each name matches the typed text, then how much each program
// was started, on the filter itself over a list of shortcuts.

#include "uFindFilterModel.h"
#include "uShortCutListModel.h"

#include <QtTest>

namespace {

// "name|stored path|frecency score"
using TRows = QStringList;

// Splits each "name|path|score" row and keeps the name and path, putting every shortcut in group
// "g". Each row must hold at least a name and a path.
QList<TQShortCut> ShortCutsOf(const TRows& rows)
{
    QList<TQShortCut> shortCuts;
    for (const QString& row : rows) {
        const QStringList parts = row.split('|');
        TQShortCut shortCut;
        shortCut.SCText = parts.at(0);
        shortCut.FileName = parts.at(1);
        shortCut.GroupName = "g";
        shortCuts.append(shortCut);
    }
    return shortCuts;
}

// Keyed by stored path. A row without a score gives value() an empty string, which converts to 0,
// so "Chess|/a/c.sh" scores 0. When two rows share a path, the later score wins.
QHash<QString, double> ScoresOf(const TRows& rows)
{
    QHash<QString, double> scores;
    for (const QString& row : rows) {
        const QStringList parts = row.split('|');
        scores.insert(parts.at(1), parts.value(2).toDouble());
    }
    return scores;
}

QStringList Names(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data().toString());
    return names;
}

QIcon NoPicture(const TQShortCut&, bool)
{
    return {};
}

// What the filter shows once each text has been typed in turn, as the keys give them.
QStringList FoundNames(const TRows& rows, const QStringList& typedInTurn)
{
    // The found list model; it is given true here, while the category model elsewhere is given
    // false.
    TShortCutListModel source(NoPicture, true, nullptr);
    TFindFilterModel filter(nullptr);
    filter.setSourceModel(&source);
    // Scores are set before the rows are loaded, so the filter ranks the load with them.
    // aNewLoadIsFoundAnew uses the same order.
    filter.SetStartScores(ScoresOf(rows));
    source.Reset(ShortCutsOf(rows));
    // The texts are applied in turn to one filter, so whatever earlier texts left behind is what
    // keyByKeyAsAllAtOnce compares against a single text.
    for (const QString& typed : typedInTurn)
        filter.SetFindText(typed);
    return Names(filter);
}

} // namespace

class TestFindRanking : public QObject {
    Q_OBJECT

private slots:
    void bestMatchFirstThenMostUsed_data();
    void bestMatchFirstThenMostUsed();
    void keyByKeyAsAllAtOnce_data();
    void keyByKeyAsAllAtOnce();
    void aNewLoadIsFoundAnew_data();
    void aNewLoadIsFoundAnew();
    void newScoresRankTheKeptRows_data();
    void newScoresRankTheKeptRows();
};

void TestFindRanking::bestMatchFirstThenMostUsed_data()
{
    QTest::addColumn<TRows>("rows");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    // For "note", Note matches exactly, Notepad by prefix, My Note at a word start and keynote
    // inside the name. Chess drops out.
    const TRows names = {"keynote|/a/k.sh", "My Note|/a/m.sh", "Notepad|/a/n.sh", "Note|/a/o.sh",
                         "Chess|/a/c.sh"};
    QTest::newRow("exact, prefix, word start, inside the name")
        << names << "note" << QStringList{"Note", "Notepad", "My Note", "keynote"};
    QTest::newRow("any letter case")
        << names << "NOTE" << QStringList{"Note", "Notepad", "My Note", "keynote"};

    // For "note", Keynote matches by name, Editor by the file name writenote, Pad by notepad and
    // Plain only by its folder notes. That is why they rank in this order.
    const TRows places = {"Plain|/a/notes/p.sh", "Editor|/a/writenote.sh", "Pad|/a/notepad.exe",
                          "Keynote|/b/x.sh"};
    QTest::newRow("name, then file name, then folder")
        << places << "note" << QStringList{"Keynote", "Editor", "Pad", "Plain"};
    QTest::newRow("the file name's part before its extension")
        << places << "pad" << QStringList{"Pad"};

    // For "e", only Setup matches, through its name. The file name b and the folders a and ab hold
    // no e, and the ".exe" extension is not searched.
    const TRows extensions = {"b|/a/b.exe", "Setup|/a/setup.exe", "Tool|/ab/tool.exe"};
    QTest::newRow("the extension alone matches nothing")
        << extensions << "e" << QStringList{"Setup"};
    QTest::newRow("a whole extension neither") << extensions << "exe" << QStringList{};
    // A path that begins with a %...% reference gives no folder text to match.
    QTest::newRow("no folder that is a reference")
        << TRows{"Tool|%removedrive%/tool.sh"} << "removedrive" << QStringList{};

    const QString weixin = QString::fromUtf8("微信");
    const QString tencent = QString::fromUtf8("腾讯微信");
    const QString music = QString::fromUtf8("QQ浏览器");
    const TRows chinese = {weixin + "|/a/p1.exe", tencent + "|/a/p2.exe", music + "|/a/p3.exe",
                           "Chess|/a/p4.exe"};
    QTest::newRow("pinyin whole") << chinese << "weixin" << QStringList{weixin, tencent};
    QTest::newRow("pinyin from a syllable start")
        << chinese << "wei" << QStringList{weixin, tencent};
    QTest::newRow("pinyin not inside a syllable") << chinese << "eixin" << QStringList{};
    QTest::newRow("pinyin initials") << chinese << "wx" << QStringList{weixin, tencent};
    QTest::newRow("pinyin initials across the name") << chinese << "txwx" << QStringList{tencent};
    QTest::newRow("pinyin beside Latin letters") << chinese << "liulanqi" << QStringList{music};
    QTest::newRow("pinyin initials beside Latin letters")
        << chinese << "qllq" << QStringList{music};
    QTest::newRow("the characters themselves") << chinese << weixin << QStringList{weixin, tencent};
    // A Latin name that matches the typed text itself ranks above a Chinese name reached only
    // through pinyin.
    QTest::newRow("the characters before their pinyin")
        << TRows{weixin + "|/a/p1.exe", "Weixin Helper|/a/p2.exe"} << "weixin"
        << QStringList{"Weixin Helper", weixin};
    // A single character matched by its whole pinyin outranks a two-character name matched by
    // initials.
    QTest::newRow("pinyin whole before pinyin initials")
        << TRows{QString::fromUtf8("四海") + "|/a/p1.exe", QString::fromUtf8("山") + "|/a/p2.exe"}
        << "sh" << QStringList{QString::fromUtf8("山"), QString::fromUtf8("四海")};

    // Every name contains "al". Al is the exact match; the prefixes Alpine (5), Alps (1.5) and
    // Alpha (0) follow by score; Total matches inside its name and stays last despite scoring 9.
    const TRows used = {"Alpha|/a/1.sh|0", "Alpine|/a/2.sh|5", "Alps|/a/3.sh|1.5", "Al|/a/4.sh|0",
                        "Total|/a/5.sh|9"};
    QTest::newRow("most used first among equal matches")
        << used << "al" << QStringList{"Al", "Alpine", "Alps", "Alpha", "Total"};
    // All three are prefixes with score 0, so the load order Beta, Bet, Bear must be kept.
    QTest::newRow("source order among equals never started")
        << TRows{"Beta|/a/2.sh", "Bet|/a/1.sh", "Bear|/a/3.sh"} << "be"
        << QStringList{"Beta", "Bet", "Bear"};
}

void TestFindRanking::bestMatchFirstThenMostUsed()
{
    QFETCH(TRows, rows);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(FoundNames(rows, {typed}), expected);
}

void TestFindRanking::keyByKeyAsAllAtOnce_data()
{
    QTest::addColumn<QStringList>("typedInTurn");

    QTest::newRow("each key narrows") << QStringList{"n", "no", "not", "note"};
    QTest::newRow("a key taken back") << QStringList{"note", "not", "no"};
    QTest::newRow("another letter case") << QStringList{"NO", "Not", "NOTE"};
    QTest::newRow("a text that does not extend the last") << QStringList{"no", "e"};
    QTest::newRow("a match that grows worse") << QStringList{"note", "notes"};
    QTest::newRow("pinyin narrows") << QStringList{"w", "we", "wei", "weix", "weixin"};
    QTest::newRow("from name to pinyin initials") << QStringList{"q", "ql", "qll"};
    QTest::newRow("emptied and typed again") << QStringList{"chess", "", "c"};
}

// The rows a text finds do not depend on the texts typed before it.
void TestFindRanking::keyByKeyAsAllAtOnce()
{
    QFETCH(QStringList, typedInTurn);
    // Mixes scores, folders, file names and pinyin, so every sequence crosses several kinds of
    // match.
    const TRows rows = {"Note|/a/notes/o.sh|2",
                        "keynote|/a/k.sh",
                        "Notepad|/b/n.sh|1",
                        "My Note|/a/m.sh",
                        "Chess|/a/c.sh",
                        "Editor|/a/writenote.sh",
                        QString::fromUtf8("微信") + "|/a/p1.exe|3",
                        QString::fromUtf8("QQ浏览器") + "|/a/p3.exe",
                        QString::fromUtf8("腾讯微信") + "|/a/p2.exe"};
    // The whole sequence must end like its last text alone. For example, "note", "not", "no" must
    // equal "no" typed once, so taking a key back brings rows back.
    QCOMPARE(FoundNames(rows, typedInTurn), FoundNames(rows, {typedInTurn.last()}));
}

// A new load of rows is found anew, whether the filter shows it or another source meanwhile
// (as the find box keeps the found rows while a category is shown).
void TestFindRanking::aNewLoadIsFoundAnew_data()
{
    QTest::addColumn<bool>("shownMeanwhile");
    QTest::newRow("shown") << true;
    QTest::newRow("another source shown") << false;
}

void TestFindRanking::aNewLoadIsFoundAnew()
{
    QFETCH(bool, shownMeanwhile);
    TShortCutListModel found(NoPicture, true, nullptr);
    // A second source that the filter can show while found is reloaded.
    TShortCutListModel category(NoPicture, false, nullptr);
    TFindFilterModel filter(nullptr);
    filter.setSourceModel(&found);
    found.Reset(ShortCutsOf({"Notepad|/a/n.sh", "Chess|/a/c.sh"}));
    filter.SetFindText("note");
    QCOMPARE(Names(filter), QStringList{"Notepad"});

    // In the "another source" case, found's Reset happens while the filter is not looking at it.
    if (!shownMeanwhile)
        filter.setSourceModel(&category);
    const TRows rows = {"Chess|/a/c.sh", "Notes|/a/s.sh", "Notepad|/a/n.sh|1"};
    filter.SetStartScores(ScoresOf(rows));
    found.Reset(ShortCutsOf(rows));
    // Setting found again also covers the case where it is already the source.
    filter.setSourceModel(&found);
    filter.SetFindText("note");

    // Both names are prefixes. Notepad scores 1, so it comes before the unscored Notes.
    QCOMPARE(Names(filter), (QStringList{"Notepad", "Notes"}));
    // Notepad is the third row of the new load, so the filter must map to the new rows and not to
    // row 0 of the old load.
    QCOMPARE(filter.mapToSource(filter.index(0, 0)).row(), 2);
}

// Programs started meanwhile: the same rows, scored anew, rank as a new load of them would.
void TestFindRanking::newScoresRankTheKeptRows_data()
{
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<bool>("shownMeanwhile");
    QTest::newRow("the same text") << "al" << true;
    QTest::newRow("a text that extends it") << "alp" << true;
    QTest::newRow("another text") << "to" << true;
    QTest::newRow("another source shown meanwhile") << "al" << false;
}

void TestFindRanking::newScoresRankTheKeptRows()
{
    QFETCH(QString, typedAfter);
    QFETCH(bool, shownMeanwhile);
    const TRows before = {"Alpha|/a/1.sh|0", "Alpine|/a/2.sh|5", "Alps|/a/3.sh|1.5",
                          "Al|/a/4.sh|0",    "Total|/a/5.sh|9",  "Tonal|/a/6.sh"};
    // Alpha rises from 0 to 7, Alps falls from 1.5 to 0 and Tonal rises from no score to 12. The
    // rows themselves stay the same.
    const TRows after = {"Alpha|/a/1.sh|7", "Alpine|/a/2.sh|5", "Alps|/a/3.sh|0",
                         "Al|/a/4.sh|0",    "Total|/a/5.sh|9",  "Tonal|/a/6.sh|12"};
    TShortCutListModel found(NoPicture, true, nullptr);
    TShortCutListModel category(NoPicture, false, nullptr);
    TFindFilterModel filter(nullptr);
    filter.setSourceModel(&found);
    filter.SetStartScores(ScoresOf(before));
    found.Reset(ShortCutsOf(before));
    filter.SetFindText("al");
    // With the first scores, the kept filter must rank exactly as a fresh load would.
    QCOMPARE(Names(filter), FoundNames(before, {"al"}));

    if (!shownMeanwhile) {
        // The text is emptied before another source is shown.
        filter.SetFindText({});
        filter.setSourceModel(&category);
    }
    // Only the scores change here. found is not reset, so the filter has to rank the rows it kept.
    filter.SetStartScores(ScoresOf(after));
    filter.setSourceModel(&found);
    filter.SetFindText(typedAfter);

    // With "al", the new order is Alpha (7), Alpine (5), Alps (0). With "to", Tonal (12) now comes
    // before Total (9). The next check proves these orders differ from the old scores.
    QCOMPARE(Names(filter), FoundNames(after, {typedAfter}));
    QVERIFY(Names(filter) != FoundNames(before, {typedAfter}));
}

QTEST_MAIN(TestFindRanking)
#include "tst_findranking.moc"
