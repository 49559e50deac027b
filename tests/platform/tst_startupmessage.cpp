/*
 * Round-trips values through StartupMessage and ParseStartupMessage, then checks how hand-written
 * messages parse. A parsed message gives its kind and lets fields be looked up by name.
 */
#include "uStartupMessage.h"

#include <QtTest>

// The text of the startup notification messages: what VELMO writes reads back whole, and the
// "remove" messages that programs write are read by the same rules, however they quote.
class TestStartupMessage : public QObject {
    Q_OBJECT

private slots:
    void writtenReadsBack_data();
    void writtenReadsBack();
    void read_data();
    void read();
};

void TestStartupMessage::writtenReadsBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "velmo-host-12-1";
    QTest::newRow("blanks") << "編輯 器  x";
    QTest::newRow("quote and backslash") << R"(a "b" \c\)";
    QTest::newRow("empty") << "";
}

void TestStartupMessage::writtenReadsBack()
{
    QFETCH(QString, value);
    // NAME gets a trailing "!" so that a mix-up between the two fields would show.
    const QByteArray text = StartupMessage("new", {{"ID", value}, {"NAME", value + "!"}});
    const TParsedStartupMessage read = ParseStartupMessage(text);
    QCOMPARE(read.Kind, QString("new"));
    QCOMPARE(read.Field("ID"), value);
    QCOMPARE(read.Field("NAME"), value + "!");
}

void TestStartupMessage::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::newRow("unquoted") << QByteArray("remove: ID=abc") << "remove"
                              << "abc";
    // Quotes may cover part of a value and are dropped: a"b c"d reads as ab cd, with the blank
    // kept.
    QTest::newRow("quoted in part") << QByteArray(R"(remove: ID=a"b c"d)") << "remove"
                                    << "ab cd";
    QTest::newRow("escaped blank") << QByteArray(R"(remove: ID=a\ b)") << "remove"
                                   << "a b";
    // Blanks around and between fields are skipped, and NAME is passed over to find ID.
    QTest::newRow("other fields, extra blanks")
        << QByteArray(R"(change:  NAME="x y"   ID=z  )") << "change"
        << "z";
    QTest::newRow("empty value") << QByteArray("remove: ID=") << "remove"
                                 << "";
    // Without "kind:" in front, neither the kind nor ID is read.
    QTest::newRow("no kind") << QByteArray("ID=abc") << ""
                             << "";
    // Each of the two bytes that are not UTF-8 reads as one U+FFFD.
    QTest::newRow("not text") << QByteArray("remove: ID=\xff\xfe") << "remove"
                              << "\uFFFD\uFFFD";
}

void TestStartupMessage::read()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, kind);
    QFETCH(QString, id);
    const TParsedStartupMessage read = ParseStartupMessage(text);
    QCOMPARE(read.Kind, kind);
    QCOMPARE(read.Field("ID"), id);
}

QTEST_MAIN(TestStartupMessage)
#include "tst_startupmessage.moc"
