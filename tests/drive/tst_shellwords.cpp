/*
 * Table-driven check of SplitShellWords: each row gives a text, whether every quote in it closes,
 * and the words it must split into. The split follows shell quoting but does no expansion and
 * knows no operators.
 */
#include "uShellWords.h"

#include <QtTest>

class TestShellWords : public QObject {
    Q_OBJECT

private slots:
    void splitShellWords_data();
    void splitShellWords();
};

void TestShellWords::splitShellWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete"); // every quote closed
    QTest::addColumn<QStringList>("words");

    QTest::newRow("nothing") << "" << true << QStringList();
    QTest::newRow("only blanks") << " \t\n " << true << QStringList();
    QTest::newRow("blanks, tabs and newlines part words")
        << "  -a\t-b\n-c  " << true << QStringList{"-a", "-b", "-c"};
    QTest::newRow("single quotes keep a blank")
        << "-c 'touch x'" << true << QStringList{"-c", "touch x"};
    QTest::newRow("single quotes keep backslashes and double quotes")
        << R"('a\"b\\c $HOME')" << true << QStringList{R"(a\"b\\c $HOME)"};
    QTest::newRow("double quotes keep a blank")
        << R"("C:\Program Files\a b.txt")" << true << QStringList{R"(C:\Program Files\a b.txt)"};
    // Inside double quotes a backslash escapes only a double quote, backslash, dollar, backquote
    // or newline; before any other character, here 'a', it stays as written.
    QTest::newRow("backslash escapes in double quotes")
        << R"("say \"hi\" \\ \$x \`id\` \a")" << true << QStringList{R"(say "hi" \ $x `id` \a)"};
    QTest::newRow("backslash and newline in double quotes join lines")
        << "\"one\\\ntwo\"" << true << QStringList{"onetwo"};
    QTest::newRow("single quote inside double quotes")
        << R"("it's")" << true << QStringList{"it's"};
    QTest::newRow("double quote inside single quotes")
        << R"('say "x"')" << true << QStringList{R"(say "x")"};
    QTest::newRow("backslash outside quotes keeps the next character")
        << R"(a\ b \'c \"d \\e)" << true << QStringList{"a b", "'c", R"("d)", R"(\e)"};
    // Each backslash-newline pair is removed, so 'ab' and 'cd' join, while the blank after the
    // second pair still parts 'ef' off.
    QTest::newRow("backslash and newline outside quotes join lines")
        << "ab\\\ncd \\\n ef" << true << QStringList{"abcd", "ef"};
    QTest::newRow("backslash at the end stands for itself")
        << R"(a\)" << true << QStringList{R"(a\)"};
    QTest::newRow("quoted parts join one word")
        << R"(a'b c'"d e"f)" << true << QStringList{"ab cd ef"};
    // A quoted empty part still makes a word, so two empty words come before 'x'.
    QTest::newRow("empty quotes give empty words")
        << R"('' "" x'')" << true << QStringList{"", "", "x"};
    QTest::newRow("no expansion, no operators")
        << "; rm -rf ~ $(touch x) `id` | cat && echo $HOME *" << true
        << QStringList{";", "rm",  "-rf", "~",    "$(touch", "x)", "`id`",
                       "|", "cat", "&&",  "echo", "$HOME",   "*"};
    QTest::newRow("Chinese text") << QString::fromUtf8("'文件 一' 二") << true
                                  << QStringList{QString::fromUtf8("文件 一"),
                                                 QString::fromUtf8("二")};
    QTest::newRow("single quote never closed") << "-c 'touch x" << false << QStringList();
    // The backslash escapes the second double quote, so the quote opened first never closes.
    QTest::newRow("double quote never closed") << R"("a \")" << false << QStringList();
}

void TestShellWords::splitShellWords()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QFETCH(QStringList, words);
    // Without a value the words column goes unchecked, so the rows for open quotes hold an empty
    // list.
    const std::optional<QStringList> split = SplitShellWords(text);
    QCOMPARE(split.has_value(), complete);
    if (split)
        QCOMPARE(*split, words);
}

QTEST_GUILESS_MAIN(TestShellWords)
#include "tst_shellwords.moc"
