// Which characters of a name from a stick a question shows as codes: those drawn as nothing or
// that change how the rest reads, so two names that look the same are the same.

#include "uShownText.h"

#include <QtTest>

class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void unseenCharactersShowAsCodes_data();
    void unseenCharactersShowAsCodes();
};

void TestShownText::unseenCharactersShowAsCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");  // ShownAsQuotedName
    QTest::addColumn<QString>("message"); // ShownWithVisibleFormatCharacters

    QTest::newRow("plain name") << "Game"
                                << "Game"
                                << "Game";
    QTest::newRow("letters of other scripts and a combining accent")
        << QString::fromUtf8("遊戲 לעבוד Cafe\u0301") << QString::fromUtf8("遊戲 לעבוד Cafe\u0301")
        << QString::fromUtf8("遊戲 לעבוד Cafe\u0301");
    QTest::newRow("right-to-left override") << QString::fromUtf8("Ga\u202eme") << "Ga\\u202Eme"
                                            << "Ga\\u202Eme";
    QTest::newRow("isolate") << QString::fromUtf8("\u2066x") << "\\u2066x"
                             << "\\u2066x";
    QTest::newRow("line break: in a message a line of its own") << "Ga\nme"
                                                                << "Ga\\u000Ame"
                                                                << "Ga\nme";
    QTest::newRow("line separator")
        << QString::fromUtf8("Ga\u2028me") << "Ga\\u2028me" << QString::fromUtf8("Ga\u2028me");
    QTest::newRow("zero-width space") << QString::fromUtf8("Ga\u200bme") << "Ga\\u200Bme"
                                      << "Ga\\u200Bme";
    QTest::newRow("zero-width non-joiner") << QString::fromUtf8("Ga\u200cme") << "Ga\\u200Cme"
                                           << "Ga\\u200Cme";
    QTest::newRow("zero-width joiner") << QString::fromUtf8("Ga\u200dme") << "Ga\\u200Dme"
                                       << "Ga\\u200Dme";
    QTest::newRow("word joiner") << QString::fromUtf8("Ga\u2060me") << "Ga\\u2060me"
                                 << "Ga\\u2060me";
    // fromUtf8 and fromUtf16 would take a byte order mark leading the text for theirs.
    const QString leadingMark = QChar(0xfeff) + QString("Game");
    QTest::newRow("byte order mark leading the name") << leadingMark << "\\uFEFFGame"
                                                      << "\\uFEFFGame";
}

void TestShownText::unseenCharactersShowAsCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QFETCH(QString, message);
    QCOMPARE(ShownAsQuotedName(text), quoted);
    QCOMPARE(ShownWithVisibleFormatCharacters(text), message);
}

QTEST_GUILESS_MAIN(TestShownText)
#include "tst_showntext.moc"
