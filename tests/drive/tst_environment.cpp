/*
 * Tests how stored paths and strings are expanded from environment variables, and how TEnvironment
 * settles %removedrive%. At the first need with the variable unset, it takes the root of the drive
 * VELMO runs from, sets it in the process, writes it to the user's environment file and announces
 * it once on the session bus. A value already in the process, or kept in the file, is used without
 * writing or announcing. A write that fails, because the folder is blocked or a small mount is
 * full or read-only, must leave the file's bytes and the folder listing as they were and the
 * variable unset.
 */
#include "SmallMount.h"
#include "TestSupport.h"
#include "uEnvironment.h"
#include "uEnvironmentFile.h"
#include "uMessages.h"
#include "uSettingsWords.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

namespace {

// The text of the error the action raised; empty when it raised none.
QString RaisedText(const std::function<void()>& action)
{
    // Only std::exception is caught; anything else still propagates out of the test.
    try {
        action();
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
    return {};
}

} // namespace

class TestEnvironment : public QObject {
    Q_OBJECT

private slots:
    void expandsLeadingReferenceOnly_data();
    void expandsLeadingReferenceOnly();
    void expandStringFollowsWindowsRules_data();
    void expandStringFollowsWindowsRules();
    void definesRemoveDriveOnFirstNeed();
    void keepsDefinedRemoveDrive();
    void setVariableFailsWithoutEnvironmentFolder();
    void keptValueDefinesRemoveDrive_data();
    void keptValueDefinesRemoveDrive();
    void failedWriteKeepsTheEnvironmentFile_data();
    void failedWriteKeepsTheEnvironmentFile();

private:
    static QByteArray EnvironmentFileContent();
};

void TestEnvironment::expandsLeadingReferenceOnly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expanded");

    // Only a reference at the very start is expanded, with names matched regardless of case; an
    // undefined, unclosed or later reference leaves its text as written.
    QTest::newRow("leading reference") << "%removedrive%/Apps/a.exe"
                                       << "/media/G/Apps/a.exe";
    QTest::newRow("reference alone") << "%removedrive%"
                                     << "/media/G";
    QTest::newRow("names without regard to case") << "%REMOVEDRIVE%/a.exe"
                                                  << "/media/G/a.exe";
    QTest::newRow("any variable") << "%VELMO_TEST_ROOT%/notepad.exe"
                                  << "/opt/win/notepad.exe";
    // Example: only the leading %removedrive% becomes /media/G; %VELMO_TEST_ROOT% after it stays
    // literal.
    QTest::newRow("second reference left alone") << "%removedrive%/%VELMO_TEST_ROOT%/a.exe"
                                                 << "/media/G/%VELMO_TEST_ROOT%/a.exe";
    QTest::newRow("undefined name") << "%NOSUCHVAR%/a.exe"
                                    << "%NOSUCHVAR%/a.exe";
    QTest::newRow("no closing percent") << "%removedrive/a.exe"
                                        << "%removedrive/a.exe";
    QTest::newRow("lone percent") << "%"
                                  << "%";
    QTest::newRow("empty path") << ""
                                << "";
    // With a blank first the text does not start with a reference, so nothing is expanded.
    QTest::newRow("blank before the percent") << " %removedrive%/a.exe"
                                              << " %removedrive%/a.exe";
    QTest::newRow("plain path") << "/usr/bin/x"
                                << "/usr/bin/x";
    QTest::newRow("chinese after the reference") << QString::fromUtf8("%removedrive%/软件/三国.exe")
                                                 << QString::fromUtf8("/media/G/软件/三国.exe");
    QTest::newRow("chinese value")
        << QString::fromUtf8("%VELMO_TEST_CN%/a") << QString::fromUtf8("/media/软件/a");
}

void TestEnvironment::expandsLeadingReferenceOnly()
{
    QFETCH(QString, stored);
    QFETCH(QString, expanded);
    TTempDrive drive;
    qputenv("removedrive", "/media/G");
    qputenv("VELMO_TEST_ROOT", "/opt/win");
    // The value goes in through the local 8-bit encoding, which ExpandedPath must read back to
    // give the Chinese text expected.
    qputenv("VELMO_TEST_CN", QString::fromUtf8("/media/软件").toLocal8Bit());

    QCOMPARE(ExpandedPath(stored), expanded);
}

void TestEnvironment::expandStringFollowsWindowsRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("every reference") << "%A%-%A%"
                                     << "1-1";
    QTest::newRow("undefined stays, percent signs included") << "x%NOPE%y"
                                                             << "x%NOPE%y";
    // Once %NOPE% is kept, scanning goes on after its closing percent, so "%NOPE%%A%" still gives
    // "%NOPE%1".
    QTest::newRow("after an undefined name") << "%NOPE%%A%"
                                             << "%NOPE%1";
    // LOOP's value "%A%" is inserted as it is, not expanded a second time.
    QTest::newRow("values are not expanded again") << "%LOOP%"
                                                   << "%A%";
    // "%%" names no variable, so both percent signs stay.
    QTest::newRow("double percent") << "100%%"
                                    << "100%%";
}

void TestEnvironment::expandStringFollowsWindowsRules()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    qputenv("A", "1");
    qputenv("LOOP", "%A%");
    // NOPE is removed so the rows do not depend on the environment the tests run in.
    qunsetenv("NOPE");

    QCOMPARE(ExpandedString(text), expanded);
}

QByteArray TestEnvironment::EnvironmentFileContent()
{
    QFile file(TEnvironmentFile::UserFilePath());
    // A missing file and an empty one both give empty bytes here, so they compare alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestEnvironment::definesRemoveDriveOnFirstNeed()
{
    TTempDrive drive;
    // With VELMO at <root>/Tools/velmo, the root of its drive is the value expected.
    drive.SetProgramPath(drive.Root() + "/Tools/velmo");
    TEnvironment environment;

    QCOMPARE(environment.GetRemoveDrive(), drive.Root());
    QCOMPARE(qEnvironmentVariable("removedrive"), drive.Root());
    // Expected file content: one line, removedrive="<root>", then a newline.
    QCOMPARE(EnvironmentFileContent(), "removedrive=\"" + drive.Root().toUtf8() + "\"\n");
    QCOMPARE(drive.SessionBus->Announcements, QStringList{"removedrive=" + drive.Root()});

    // Defined now: a second call writes and announces nothing.
    QFile::remove(TEnvironmentFile::UserFilePath());
    QCOMPARE(environment.GetRemoveDrive(), drive.Root());
    // The file deleted just before stays absent, which shows the second call did not rewrite it.
    QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
    QCOMPARE(drive.SessionBus->Announcements.size(), 1);
}

void TestEnvironment::keepsDefinedRemoveDrive()
{
    TTempDrive drive;
    // A value already set in the process wins over the drive's root and causes neither a file nor
    // an announcement.
    qputenv("removedrive", "/media/alice/OTHER");

    QCOMPARE(TEnvironment().GetRemoveDrive(), QString("/media/alice/OTHER"));
    QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
    QVERIFY(drive.SessionBus->Announcements.isEmpty());
}

void TestEnvironment::setVariableFailsWithoutEnvironmentFolder()
{
    TTempDrive drive;
    // A plain file named environment.d stands where the folder must be made, so no write can
    // succeed.
    QFile blocker(drive.ConfigHome() + "/environment.d");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // A failed SetVariable leaves the process variable unset and announces nothing.
    QVERIFY(!TEnvironment().SetVariable("removedrive", "/x", true));
    QVERIFY(qEnvironmentVariableIsEmpty("removedrive"));
    QVERIFY(drive.SessionBus->Announcements.isEmpty());

    // A first need tells once that the program's drive cannot be kept, and uses it for this run.
    TEnvironment environment;
    // The error text joins the root used for this run with the reason, which names the folder that
    // cannot be made.
    QCOMPARE(
        RaisedText([&] { environment.GetRemoveDrive(); }),
        "%removedrive% 只有這次執行時是 " + drive.Root() +
            "。Failed to set data for 'removedrive': the folder \"" + drive.ConfigHome() +
            "/environment.d\" cannot be made。請在那裡騰出空間，或讓資料夾可以寫入，然後重新啟動 "
            "VELMO");
    // Although it raised, the call still set the variable in the process for this run.
    QCOMPARE(qEnvironmentVariable("removedrive"), drive.Root());
    // The lambda holds its own QCOMPARE; an empty RaisedText shows the second call raised nothing.
    QCOMPARE(RaisedText([&] { QCOMPARE(environment.GetRemoveDrive(), drive.Root()); }), QString());
}

void TestEnvironment::keptValueDefinesRemoveDrive_data()
{
    QTest::addColumn<QString>("kept");
    // Values that need quoting or escaping in the file, the root and an empty value must all read
    // back unchanged.
    QTest::newRow("another stick") << "/media/alice/OTHER";
    QTest::newRow("blanks") << "/media/alice/My Stick";
    QTest::newRow("quotes, backslash and dollar") << "/media/a\"b\\c$d$$e`f";
    QTest::newRow("chinese") << QString::fromUtf8("/media/alice/软件");
    QTest::newRow("the root") << "/";
    // Empty: ExpandedPath("%removedrive%/a") then gives "/a".
    QTest::newRow("empty") << "";
}

void TestEnvironment::keptValueDefinesRemoveDrive()
{
    QFETCH(QString, kept);
    TTempDrive drive;
    const QString filePath = TEnvironmentFile::UserFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(filePath).absolutePath()));
    QFile other(filePath);
    QVERIFY(other.open(QIODevice::WriteOnly));
    // An unrelated line goes in first, so Write adds removedrive to a file that already holds
    // other entries.
    other.write("PATH=\"$PATH:/opt/x\"\n");
    other.close();
    QVERIFY(TEnvironmentFile(filePath).Write("removedrive", kept));
    // The snapshot is taken after Write, so the comparison below shows GetRemoveDrive only reads
    // the file.
    const QByteArray before = EnvironmentFileContent();

    // A VELMO started where the session did not read environment.d: the kept value stands.
    TEnvironment environment;
    QCOMPARE(environment.GetRemoveDrive(), kept);
    QCOMPARE(qEnvironmentVariable("removedrive"), kept);
    QCOMPARE(ExpandedPath("%removedrive%/a"), kept + "/a");
    QCOMPARE(EnvironmentFileContent(), before);
    QVERIFY(drive.SessionBus->Announcements.isEmpty());
}

void TestEnvironment::failedWriteKeepsTheEnvironmentFile_data()
{
    // Rows carrying the "full" and "reason" columns fetched below.
    AddFullAndReadOnlyRows();
}

void TestEnvironment::failedWriteKeepsTheEnvironmentFile()
{
    QFETCH(bool, full);
    QFETCH(QString, reason);
    TTempDrive drive;
    const QString filePath = TEnvironmentFile::UserFilePath();
    const QString folder = QFileInfo(filePath).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    // A small filesystem mounted over the folder lets it be filled up or made read-only; the test
    // is skipped where mounting fails.
    TSmallMount mount(folder);
    if (!mount.Mounted())
        QSKIP(qPrintable("a small filesystem cannot be mounted here: " + mount.Why()));
    // Other entries, a comment and a last line without a newline must all come back byte for byte.
    const QByteArray before = "OTHER=1\n# a note\nremovedrive=\"/media/alice/OLD\"\nLAST=2";
    QFile old(filePath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(before), before.size());
    old.close();
    // The file is written before the mount is filled or made read-only.
    QVERIFY(full ? mount.FillUp() : mount.MakeReadOnly());
    // Listing taken, hidden files included, once the filesystem takes no more writes, so any file
    // left behind by the failed write would show.
    const QStringList entriesWhenStopped = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    TEnvironment environment;
    const auto kept = environment.SetVariable("removedrive", "/media/alice/NEW", true);
    QVERIFY(!kept);
    // The message names the file, carries the row's reason and says the file was left as it was.
    QCOMPARE(TSettingsWords::EnvironmentFailure(kept.Failure()),
             "Failed to set data for 'removedrive': \"" + filePath + "\" cannot be written (" +
                 reason + "); it is left as it was");
    QCOMPARE(EnvironmentFileContent(), before);
    // Nothing left behind either.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), entriesWhenStopped);
    QVERIFY(qEnvironmentVariableIsEmpty("removedrive"));
    QVERIFY(drive.SessionBus->Announcements.isEmpty());
    // The kept value still defines the variable.
    QCOMPARE(environment.GetRemoveDrive(), QString("/media/alice/OLD"));
}

QTEST_GUILESS_MAIN(TestEnvironment)
#include "tst_environment.moc"
