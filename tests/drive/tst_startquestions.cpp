// Which drive questions start-up owes the user, from what it knows about the drives.
#include "uStartQuestions.h"

#include <QtTest>

class TestStartQuestions : public QObject {
    Q_OBJECT

private slots:
    void questionsDue_data();
    void questionsDue();
};

void TestStartQuestions::questionsDue_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("declinedOwn");
    QTest::addColumn<QString>("declinedNamed");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("offer");
    // own is the drive start-up runs from: every row passes it as the second field in the call
    // below.
    const QString own = "/media/u/STICK";
    const QString other = "/media/u/OLD";
    QTest::newRow("same drive, named") << own << own << ""
                                       << "" << false << false;
    // With no last drive known, neither question is due.
    QTest::newRow("first run") << "" << own << ""
                               << "" << false << false;
    // When the drive has changed, relinking is offered; asking to use the own drive is due only
    // when the name points elsewhere.
    QTest::newRow("moved, named already") << other << own << ""
                                          << "" << false << true;
    QTest::newRow("moved, names the old one") << other << other << ""
                                              << "" << true << true;
    // A decline silences the question only for the exact pair it was given; the next two rows each
    // change one half, and the question comes back.
    QTest::newRow("names another, declined") << own << other << own << other << false << false;
    QTest::newRow("declined for another pair")
        << own << other << own << "/media/u/THIRD" << true << false;
    QTest::newRow("declined on another drive")
        << own << other << "/media/u/THIRD" << other << true << false;
    QTest::newRow("names nothing") << own << ""
                                   << ""
                                   << "" << true << false;
}

void TestStartQuestions::questionsDue()
{
    QFETCH(QString, last);
    QFETCH(QString, named);
    QFETCH(QString, declinedOwn);
    QFETCH(QString, declinedNamed);
    QFETCH(bool, ask);
    QFETCH(bool, offer);
    const TStartQuestions due =
        StartQuestionsDue({last, "/media/u/STICK", named, declinedOwn, declinedNamed});
    QCOMPARE(due.AskToUseOwnDrive, ask);
    QCOMPARE(due.OfferRelink, offer);
    // Any() must be true exactly when either question is due.
    QCOMPARE(due.Any(), ask || offer);
}

QTEST_MAIN(TestStartQuestions)
#include "tst_startquestions.moc"
