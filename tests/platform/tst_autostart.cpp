/*
 * Exercises TAutostartEntry, which writes a desktop entry into the autostart folder of the config
 * home that TTempDrive sets up. For program paths holding %, \, $, `, " or ', it also places a
 * symbolic link under XDG_DATA_HOME, and Exec and TryExec name that link. Tests cover writing,
 * rewriting and removing, and how a failure is worded through TSettingsWords. Three external tools
 * (desktop-file-validate, gio and systemd's autostart generator) check the entry, and each test
 * skips when its tool is missing.
 */
#include "TestSupport.h"
#include "uAutostart.h"
#include "uSettingsWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestAutostart : public QObject {
    Q_OBJECT
private slots:
    void writeThenRemove();
    void removingAnAbsentEntryIsNoError();
    void writeFailureIsReported();
    void entryPassesValidation_data();
    void entryPassesValidation();
    void execLineStartsTheProgram_data();
    void execLineStartsTheProgram();
    void startsThroughALinkWhereStartersMisread_data();
    void startsThroughALinkWhereStartersMisread();
    void rewritingReplacesTheLinkAndRemovingRemovesIt();
    void refusesWhenTheLinkWouldBeMisreadToo();
    void aSessionWithoutTheDriveSkipsTheEntry();

private:
    static void addPathRows();
};

namespace {

QString ReadEntry()
{
    // An absent entry reads as empty text, so the contains checks fail instead of erroring.
    QFile file(TAutostartEntry::FilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A program that leaves a mark beside itself when it runs.
QString WriteMarkingProgram(const TTempDrive& drive, const QString& relativePath)
{
    // readlink -f resolves $0, so even when started through the link the mark lands beside the
    // real program.
    const QString path =
        drive.WriteFile(relativePath, "#!/bin/sh\ntouch \"$(readlink -f \"$0\").started\"\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

QString LinkTarget()
{
    return QFile::symLinkTarget(TAutostartEntry::LinkPath());
}

bool LinkExists()
{
    return QFileInfo(TAutostartEntry::LinkPath()).isSymLink();
}

} // namespace

void TestAutostart::writeThenRemove()
{
    TTempDrive drive;
    const TAutostartEntry entry;
    QVERIFY(!entry.Exists());
    QVERIFY(entry.Write(drive.ProgramPath()));
    QVERIFY(entry.Exists());
    QCOMPARE(TAutostartEntry::FilePath(), drive.ConfigHome() + "/autostart/velmo.desktop");
    const QString text = ReadEntry();
    QVERIFY(text.contains("\nExec=\"" + drive.ProgramPath() + "\"\n"));
    QVERIFY(text.contains("\nTryExec=" + drive.ProgramPath() + "\n"));
    // Each of these keys must appear with the same value.
    for (const char* name : {"Name", "Name[zh_TW]", "Name[zh_CN]"})
        QVERIFY(text.contains(QString("\n%1=VELMO\n").arg(name)));
    entry.Remove();
    QVERIFY(!entry.Exists());
}

void TestAutostart::removingAnAbsentEntryIsNoError()
{
    TTempDrive drive;
    TAutostartEntry().Remove();
    QVERIFY(!TAutostartEntry().Exists());
}

void TestAutostart::writeFailureIsReported()
{
    TTempDrive drive;
    // A file where the autostart folder belongs stops even root from writing the entry.
    QFile blocker(drive.ConfigHome() + "/autostart");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto written = TAutostartEntry().Write(drive.ProgramPath());
    QVERIFY(!written);
    // Failure() is read from the failed result and turned into the user-facing message.
    QCOMPARE(TSettingsWords::AutostartFailure(written.Failure()),
             QString("Failed to set data for 'velmo'"));
}

void TestAutostart::addPathRows()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("plain") << "Tools/start";
    QTest::newRow("blanks") << "My Tools/start here";
    QTest::newRow("chinese") << "軟件 工具/啟動";
    // Quote, dollar, backtick, backslash and other shell metacharacters in a folder name.
    QTest::newRow("shell characters") << "q\"d$x `t` \\b 'a' (1);&|<>*?#~/start";
}

void TestAutostart::entryPassesValidation_data()
{
    addPathRows();
    // %f is a field code in desktop entries; the row checks that the written entry still
    // validates.
    QTest::newRow("percent") << "100%/start %f";
}

void TestAutostart::entryPassesValidation()
{
    QFETCH(QString, relativePath);
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
    TTempDrive drive;
    QVERIFY(TAutostartEntry().Write(drive.Root() + '/' + relativePath));

    QProcess process;
    process.start(validator, {TAutostartEntry::FilePath()});
    QVERIFY(process.waitForFinished());
    const QString output = process.readAll();
    // A clean entry gives exit code 0 and no output; any output becomes the failure text.
    QVERIFY2(process.exitCode() == 0 && output.isEmpty(), qPrintable(output));
}

void TestAutostart::execLineStartsTheProgram_data()
{
    addPathRows();
}

void TestAutostart::execLineStartsTheProgram()
{
    QFETCH(QString, relativePath);
    // gio reads the entry with GLib's desktop-entry parser, as GNOME's session does.
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty())
        QSKIP("gio (libglib2.0-bin) is not installed");
    TTempDrive drive;
    const QString program = WriteMarkingProgram(drive, relativePath);
    QVERIFY(TAutostartEntry().Write(program));

    QProcess process;
    process.start(gio, {"launch", TAutostartEntry::FilePath()});
    QVERIFY(process.waitForFinished());
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    // The program runs apart from gio, so the mark is polled for until QTRY_VERIFY's timeout.
    QTRY_VERIFY(QFile::exists(program + ".started"));
}

void TestAutostart::startsThroughALinkWhereStartersMisread_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("plain") << "Tools/start" << false;
    // Blanks, Chinese and these shell characters need no link; only the six characters in the rows
    // below do.
    QTest::newRow("blanks, chinese, shell characters") << "軟件 (1);&|<>*?#~/start" << false;
    QTest::newRow("percent") << "100%/start %f" << true;
    QTest::newRow("backslash") << "a\\b/start" << true;
    QTest::newRow("dollar") << "$HOME/start" << true;
    QTest::newRow("backtick") << "`id`/start" << true;
    QTest::newRow("double quote") << "\"q\"/start" << true;
    QTest::newRow("single quote") << "it's/start" << true;
}

void TestAutostart::startsThroughALinkWhereStartersMisread()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, throughLink);
    TTempDrive drive;
    const QString program = drive.Root() + '/' + relativePath;
    QVERIFY(TAutostartEntry().Write(program));

    QCOMPARE(TAutostartEntry::LinkPath(),
             QFile::decodeName(qgetenv("XDG_DATA_HOME")) + "/velmo/autostart/velmo");
    const QString started = throughLink ? TAutostartEntry::LinkPath() : program;
    QVERIFY(ReadEntry().contains("\nTryExec=" + started + "\n"));
    QVERIFY(ReadEntry().contains("\nExec=" + TAutostartEntry::ExecValue(started) + "\n"));
    QCOMPARE(LinkExists(), throughLink);
    if (throughLink) {
        QCOMPARE(LinkTarget(), program);
        const QFileInfo folder(QFileInfo(TAutostartEntry::LinkPath()).absolutePath());
        // The user bits are masked out, leaving the owner bits; the link's folder must give the
        // owner read, write and execute and grant nothing to group or others.
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void TestAutostart::rewritingReplacesTheLinkAndRemovingRemovesIt()
{
    TTempDrive drive;
    const TAutostartEntry entry;
    QVERIFY(entry.Write(drive.Root() + "/100%/start"));
    // Writing again points the existing link at the new program.
    QVERIFY(entry.Write(drive.Root() + "/50%/start"));
    QCOMPARE(LinkTarget(), drive.Root() + "/50%/start");
    QVERIFY(entry.Write(drive.ProgramPath()));
    // A path that needs no link removes the earlier one.
    QVERIFY(!LinkExists());
    QVERIFY(ReadEntry().contains("\nTryExec=" + drive.ProgramPath() + "\n"));
    QVERIFY(entry.Write(drive.Root() + "/100%/start"));
    entry.Remove();
    QVERIFY(!entry.Exists());
    // Remove deletes the link together with the entry.
    QVERIFY(!LinkExists());
}

void TestAutostart::refusesWhenTheLinkWouldBeMisreadToo()
{
    TTempDrive drive;
    // The data home itself contains %, so the link path would be misread as well.
    const QString dataHome = drive.Root() + "/50% data";
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    const QString program = drive.Root() + "/100%/start";
    const auto written = TAutostartEntry().Write(program);
    QVERIFY(!written);
    QCOMPARE(TSettingsWords::AutostartFailure(written.Failure()),
             "無法在登入時從「" + program +
                 "」啟動 VELMO：登入工作階段會誤讀這個路徑中的 %、\\、$、`、\" 或 '，而要放置指向"
                 "它的連結的資料夾「" +
                 dataHome + "/velmo/autostart/velmo」也含有其中一個");
    QVERIFY(!TAutostartEntry().Exists());
    // On refusal, neither the entry nor any folder under the data home is created.
    QVERIFY(!QFileInfo::exists(dataHome + "/velmo"));
}

void TestAutostart::aSessionWithoutTheDriveSkipsTheEntry()
{
    const QString generator = "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";
    if (!QFile::exists(generator))
        QSKIP("systemd's autostart generator (systemd) is not installed");
    TTempDrive drive;
    const QString program = WriteMarkingProgram(drive, "100%/start");
    QVERIFY(TAutostartEntry().Write(program));
    QVERIFY(QFile::remove(program)); // the drive is gone: the link dangles

    const QString units = drive.Root() + "/units";
    QVERIFY(QDir().mkpath(units));
    QProcess process;
    QProcessEnvironment environment;
    environment.insert("XDG_CONFIG_HOME", drive.ConfigHome());
    // XDG_CONFIG_DIRS points at a missing folder, so only the test's own entry is read.
    environment.insert("XDG_CONFIG_DIRS", drive.Root() + "/no-such-folder");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The generator takes three output folders; all three are the same here.
    process.start(generator, {units, units, units});
    QVERIFY(process.waitForFinished());
    // TryExec names the now-dangling link, so the generator writes no unit; its output becomes the
    // failure text.
    QVERIFY2(!QFile::exists(units + "/app-velmo@autostart.service"), process.readAll().constData());
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
