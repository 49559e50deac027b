// A stick whose folder names were chosen by an attacker: what VELMO writes for the session must
// give back exactly the stick's paths, or VELMO refuses with a message and writes nothing.
#include "PrivateMount.h"
#include "TestSupport.h"
#include "uAutostart.h"
#include "uEnvironment.h"
#include "uEnvironmentFile.h"
#include "uError.h"
#include "uLinuxPlatform.h"
#include "uMessages.h"
#include "uPathText.h"
#include "uStartWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

namespace {

const QString EnvironmentGenerator =
    "/usr/lib/systemd/user-environment-generators/30-systemd-environment-d-generator";
const QString AutostartGenerator =
    "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";

// The value of a variable as the next session gets it from systemd's environment generator.
QByteArray SessionValue(const TTempDrive& drive, const QString& name)
{
    QProcess shell;
    QProcessEnvironment environment;
    environment.insert("XDG_CONFIG_HOME", drive.ConfigHome());
    environment.insert("HOME", QDir::homePath());
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-c", "eval \"$(\"$0\")\"; printf %s \"${" + name + "-unset}\"",
                            EnvironmentGenerator});
    shell.waitForFinished();
    return shell.readAllStandardOutput();
}

// Runs a tool to its end and returns what it printed, both streams together.
QString Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAll());
}

// The unit file systemd's autostart generator makes of the user's entry; absent when it makes
// none.
QString GeneratedUnit(const TTempDrive& drive)
{
    const QString output = drive.Root() + "/units";
    QDir().mkpath(output);
    QProcessEnvironment environment;
    environment.insert("XDG_CONFIG_HOME", drive.ConfigHome());
    environment.insert("XDG_CONFIG_DIRS", drive.Root() + "/no-such-folder");
    Run(AutostartGenerator, {output, output, output}, environment);
    return output + "/app-velmo@autostart.service";
}

// The program of a unit's ExecStart= as systemd reads it: the first word after the prefixes,
// unquoted, with its escapes undone; an escape systemd does not know stays as written, as
// systemd keeps it.
QString ExecStartProgram(const QString& unitFile)
{
    QFile unit(unitFile);
    if (!unit.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(unit.readAll());
    const QString key = "\nExecStart=";
    const qsizetype start = text.indexOf(key);
    if (start < 0)
        return {};
    const QString value = text.mid(start + key.size()).section('\n', 0, 0);
    const QHash<QChar, QChar> escapes = {{'\\', '\\'}, {'"', '"'},  {'\'', '\''}, {'s', ' '},
                                         {'n', '\n'},  {'t', '\t'}, {'r', '\r'}};
    qsizetype i = 0;
    while (i < value.size() && QString("-@:+!").contains(value[i]))
        ++i;
    QString program;
    QChar quote;
    for (; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            program += escapes.contains(next) ? QString(escapes[next]) : QString('\\') + next;
        } else if (c == quote) {
            quote = QChar();
        } else if (quote.isNull() && (c == '"' || c == '\'')) {
            quote = c;
        } else if (quote.isNull() && c == ' ') {
            break;
        } else {
            program += c;
        }
    }
    return program;
}

// Mounts a stick on a folder of the given name inside the drive and puts "the program" on it.
class THostileStick {
public:
    THostileStick(TTempDrive& drive, const QString& name)
        : m_mountPoint(drive.Root() + '/' + name)
        , m_made(QDir().mkpath(m_mountPoint))
        , m_mount(m_mountPoint, "tmpfs")
    {
        Platform().Mounts = std::make_unique<TLinuxMountTable>();
        drive.SetProgramPath(ProgramPath());
    }

    QString Why() const { return m_made ? m_mount.Why() : "cannot make " + m_mountPoint; }
    QString MountPoint() const { return m_mountPoint; }
    QString ProgramPath() const { return m_mountPoint + "/velmo"; }

private:
    QString m_mountPoint;
    bool m_made;
    TPrivateMount m_mount;
};

// With each name, whether the session must start VELMO through the link in the user's data
// folder, because a starter would misread the stick's path.
void AddHostileNames()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("line break") << "STICK\nLD_PRELOAD=/tmp/evil.so" << false;
    QTest::newRow("percent f") << "STICK %f" << true;
    QTest::newRow("double percent") << "STICK%%x" << true;
    QTest::newRow("backslash") << "a\\b\\n" << true;
    QTest::newRow("command substitution") << "$(touch pwned)`id`${HOME}" << true;
    QTest::newRow("quotes") << "\"a\" 'b'" << true;
    QTest::newRow("chinese") << QString::fromUtf8("软件 盘") << false;
}

} // namespace

class TestHostileStick : public QObject {
    Q_OBJECT
private slots:
    void sessionGetsRemoveDriveExactly_data() { AddHostileNames(); }
    void sessionGetsRemoveDriveExactly();
    void autostartStartsExactlyVelmo_data() { AddHostileNames(); }
    void autostartStartsExactlyVelmo();
    void startedThroughTheLinkVelmoFindsItsOwnFolder();
    void ownPathIsKeptOnlyAsText_data();
    void ownPathIsKeptOnlyAsText();
    void nothingIsWrittenForAPathThatIsNotText();
};

void TestHostileStick::sessionGetsRemoveDriveExactly()
{
    QFETCH(QString, name);
    TTempDrive drive;
    THostileStick stick(drive, name);
    if (!stick.Why().isEmpty())
        QSKIP(qPrintable("this test mounts a stick, and cannot here: " + stick.Why()));

    TEnvironment environment;
    if (HasControlCharacter(name)) {
        QVERIFY_THROWS_EXCEPTION(ERemoveDriveNotKept, environment.GetRemoveDrive());
        QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
        return;
    }
    QCOMPARE(environment.GetRemoveDrive(), stick.MountPoint());
    if (!QFile::exists(EnvironmentGenerator))
        QSKIP("systemd's environment.d generator (package systemd) is not installed");
    QCOMPARE(SessionValue(drive, "removedrive"), QFile::encodeName(stick.MountPoint()));
    QCOMPARE(SessionValue(drive, "LD_PRELOAD"), QByteArray("unset"));
}

void TestHostileStick::autostartStartsExactlyVelmo()
{
    QFETCH(QString, name);
    QFETCH(bool, throughLink);
    TTempDrive drive;
    THostileStick stick(drive, name);
    if (!stick.Why().isEmpty())
        QSKIP(qPrintable("this test mounts a stick, and cannot here: " + stick.Why()));
    const QString record = drive.Root() + "/started";
    drive.WriteFile(name + "/velmo",
                    "#!/bin/sh\nprintf %s \"$0\" > '" + QFile::encodeName(record) + "'\n");
    QFile::setPermissions(stick.ProgramPath(), QFile::ReadOwner | QFile::ExeOwner);

    if (HasControlCharacter(name)) {
        QVERIFY(!TAutostartEntry().Write(ProgramFilePath()));
        QVERIFY(!TAutostartEntry().Exists());
        return;
    }
    QVERIFY(TAutostartEntry().Write(ProgramFilePath()));

    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    const QString gio = QStandardPaths::findExecutable("gio");
    const QString analyze = QStandardPaths::findExecutable("systemd-analyze");
    if (validator.isEmpty() || gio.isEmpty() || analyze.isEmpty() ||
        !QFile::exists(AutostartGenerator))
        QSKIP("needs desktop-file-validate (desktop-file-utils), gio (libglib2.0-bin), "
              "systemd-analyze and systemd's autostart generator (systemd)");
    QCOMPARE(Run(validator, {TAutostartEntry::FilePath()}), QString());

    // The path a starter runs: VELMO's own, or the link that leads to it.
    const QString started = throughLink ? TAutostartEntry::LinkPath() : stick.ProgramPath();
    if (throughLink)
        QCOMPARE(QFile::symLinkTarget(started), stick.ProgramPath());
    const QString unit = GeneratedUnit(drive);
    QCOMPARE(ExecStartProgram(unit), started);
    QCOMPARE(Run(analyze, {"verify", "--man=no", "--generators=no", unit}), QString());
    QCOMPARE(Run(gio, {"launch", TAutostartEntry::FilePath()}), QString());
    QTRY_VERIFY(QFile::exists(record));
    QFile startedRecord(record);
    QVERIFY(startedRecord.open(QIODevice::ReadOnly));
    QCOMPARE(startedRecord.readAll(), QFile::encodeName(started));
}

void TestHostileStick::startedThroughTheLinkVelmoFindsItsOwnFolder()
{
    // Its catalogue is data/ beside the path it takes for its own.
    TTempDrive drive;
    const QString program = drive.Root() + "/100% \\ $HOME/velmo";
    QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
    QVERIFY(QFile::copy(PROGRAM_PATH_HELPER, program));
    QVERIFY(TAutostartEntry().Write(program));

    QProcess velmo;
    velmo.start(TAutostartEntry::LinkPath());
    QVERIFY(velmo.waitForFinished());
    QCOMPARE(velmo.readAllStandardOutput(), QFile::encodeName(program));
}

void TestHostileStick::ownPathIsKeptOnlyAsText_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Latin-1") << QByteArray("bad\xff\xfename") << false;
    QTest::newRow("half a character") << QByteArray("\xe8\xbd") << false;
    QTest::newRow("chinese, blanks, percent") << QByteArray("\xe8\xbd\xaf %f \\") << true;
}

void TestHostileStick::ownPathIsKeptOnlyAsText()
{
    QFETCH(QByteArray, folder);
    QFETCH(bool, kept);
    // The one folder in a fresh place: a shell's "*" reaches it by its very bytes.
    QTemporaryDir temp;
    const QByteArray root = QFile::encodeName(temp.path());
    QVERIFY(QFile::copy(PROGRAM_PATH_HELPER, temp.path() + "/velmo"));
    const QByteArray program = root + '/' + folder + "/velmo";
    QCOMPARE(mkdir(QByteArray(root + '/' + folder).constData(), 0700), 0);
    QCOMPARE(rename(QByteArray(root + "/velmo").constData(), program.constData()), 0);

    QProcess process;
    process.setWorkingDirectory(temp.path());
    process.start("/bin/sh", {"-c", "exec \"$PWD\"/*/velmo"});
    QVERIFY(process.waitForFinished());
    if (kept) {
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), program);
    } else {
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()).trimmed(),
                 TStartWords::ProgramPathNotText());
    }
    QProcess::execute("rm", {"-rf", "--", temp.path()}); // QDir cannot name what is not text
}

void TestHostileStick::nothingIsWrittenForAPathThatIsNotText()
{
    TTempDrive drive;
    drive.SetProgramPath({}); // what the platform answers for a path that is not text
    try {
        TEnvironment().GetRemoveDrive();
        QFAIL("no error raised");
    } catch (const std::exception& error) {
        QCOMPARE(ErrorText(error), TStartWords::ProgramPathNotText());
    }
    QVERIFY_THROWS_EXCEPTION(EProgramPathNotText, ProgramFolder());
    QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
}

QTEST_GUILESS_MAIN(TestHostileStick)
#include "tst_hostilestick.moc"
