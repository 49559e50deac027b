/*
 * Checks the About box in four ways. Its version label must show the four-part file version. Its
 * link must hand the help page beside the program to xdg-open exactly once through the test
 * drive's recording launcher, and tell a launcher refusal without closing. Closing it by button or
 * Enter must start nothing. A last test reads the shipped help page from the program folder that
 * the build fixes.
 */
#include "About.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uVersionInfo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// Lets std::optional<TLaunchFailure> serve as a data column; an empty optional means the launcher
// reports the launch as done.
Q_DECLARE_METATYPE(std::optional<TLaunchFailure>)

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // The message titles compared below begin with this name, as in "VELMO: ...".
    void initTestCase() { QApplication::setApplicationName("VELMO"); }
    void showsTheFourPartFileVersion();
    void linkOpensTheHelpPageOnce_data();
    void linkOpensTheHelpPageOnce();
    void closesWithoutOpeningAnything_data();
    void closesWithoutOpeningAnything();
    void helpPageIsShippedBesideTheProgram();
};

void TestAbout::showsTheFourPartFileVersion()
{
    TAboutBox box;
    const QString text = box.findChild<QLabel*>("Version")->text();
    QCOMPARE(text, QString("Version:") + VelmoFileVersion);
    // Exactly four dot-separated groups of digits after the prefix; the next line also requires
    // the product version to differ from this file version.
    QVERIFY(QRegularExpression("^Version:\\d+\\.\\d+\\.\\d+\\.\\d+$").match(text).hasMatch());
    QVERIFY(QString(VelmoProductVersion) != VelmoFileVersion);
}

void TestAbout::linkOpensTheHelpPageOnce_data()
{
    QTest::addColumn<std::optional<TLaunchFailure>>("failure"); // what the launcher answers
    QTest::addColumn<QStringList>("messages");
    // With no failure nothing is told, so the expected list is empty.
    QTest::newRow("opened") << std::optional<TLaunchFailure>() << QStringList();
    QTest::newRow("no browser") << std::optional(
                                       TLaunchFailure{TLaunchRefusal::NotFound, "xdg-open", {}, 0})
                                << QStringList("VELMO: 找不到 xdg-open.");
}

void TestAbout::linkOpensTheHelpPageOnce()
{
    QFETCH(std::optional<TLaunchFailure>, failure);
    QFETCH(QStringList, messages);
    TTempDrive drive;
    TMessengerScope messenger;
    // Set before the click so that the one launch the link makes meets this answer.
    drive.Launcher->FailWith = failure;
    TAboutBox box;
    box.show();
    box.findChild<QPushButton*>("RzURLLabel1")->click();

    QCOMPARE(drive.Launcher->Launches.size(), 1);
    const TRecordedLaunch& launch = drive.Launcher->Launches.first();
    QCOMPARE(launch.Program, QString("xdg-open"));
    // The page is the help.html at the drive's root, passed as the only argument, and no working
    // folder is given.
    QCOMPARE(launch.Arguments, QStringList(drive.Root() + "/help.html"));
    QCOMPARE(launch.WorkingFolder, QString());
    QCOMPARE(messenger.Messenger->TitledTexts(), messages);
    // The box stays open after the link, whether the launch worked or was refused.
    QVERIFY(box.isVisible());
}

void TestAbout::closesWithoutOpeningAnything_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close button") << false;
    QTest::newRow("enter key") << true;
}

void TestAbout::closesWithoutOpeningAnything()
{
    QFETCH(bool, byKey);
    TTempDrive drive;
    TAboutBox box;
    box.show();
    // Waits until the box is shown so that the Return key reaches it.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (byKey)
        QTest::keyClick(&box, Qt::Key_Return);
    else
        box.findChild<QPushButton*>("OKButton")->click();
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    // Neither way of closing may start the help page or anything else.
    QVERIFY(drive.Launcher->Launches.isEmpty());
}

void TestAbout::helpPageIsShippedBesideTheProgram()
{
    // VELMO_PROGRAM_FOLDER is a string literal joined to "/help.html" at compile time, so the path
    // is fixed by the build.
    QFile page(VELMO_PROGRAM_FOLDER "/help.html");
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    QVERIFY(QString::fromUtf8(page.readAll()).contains("VELMO"));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
