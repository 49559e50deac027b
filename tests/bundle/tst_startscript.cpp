/*
 * Checks that VELMO starts from wherever it lies: velmo.sh, made by the bundle's own script,
 * starts the program beside it whatever the folder's name and execute bit; the program, started
 * through its loader, takes the file named by the program-file variable only when it is its own;
 * and the autorun.sh the options dialog writes starts it from the drive's root. Most cases run a
 * helper whose standard output the tests expect to be exactly the path it was started as. One case
 * runs the real program on a privately mounted stick and compares what it writes with a direct
 * start.
 */
#include "PrivateMount.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uEnvironment.h"
#include "uFrmOption.h"
#include "uRunningProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// ExitCode stays -1 and the other fields empty when the process does not finish in time, so a hung
// run fails on its exit code.
struct TRun {
    int ExitCode = -1;
    QByteArray Output;
    QString Error;
};

// Waits up to 20 seconds; standard output stays raw bytes so a path in any encoding is compared
// byte for byte, while standard error comes back as trimmed text.
TRun Run(const QString& program, const QStringList& arguments, const QString& workingFolder,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

// A VELMO folder: the program as "velmo" (with or without the execute bit) and velmo.sh,
// made as the bundle makes it.
QString MakeVelmoFolder(const QString& folder, const QString& program, bool executable)
{
    QDir().mkpath(folder);
    const QString velmo = folder + "/velmo";
    QFile::copy(program, velmo);
    // Owner read and write, group read; the execute bit is added only when asked, so the tests can
    // start a program that lacks it.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    if (executable)
        permissions |= QFile::ExeOwner;
    QFile::setPermissions(velmo, permissions);
    // The project's own make-start-script.sh writes the script, so the tests check the very
    // velmo.sh the bundle ships.
    const TRun made =
        Run("bash", {VELMO_SOURCE_DIR "/scripts/make-start-script.sh", velmo, folder + "/velmo.sh"},
            folder);
    // Without velmo.sh no case can run, so the whole test stops here.
    if (made.ExitCode != 0)
        qFatal("velmo.sh was not made: %s", qPrintable(made.Error));
    // velmo.sh loses its execute bit too: every case runs it through sh.
    QFile::setPermissions(folder + "/velmo.sh", QFile::ReadOwner | QFile::WriteOwner);
    return velmo;
}

// The dynamic loader named in the helper's ELF header, read with patchelf; the program is then run
// as the loader's argument, which needs no execute bit on it.
QString Loader()
{
    return QString::fromUtf8(
               Run("patchelf", {"--print-interpreter", PROGRAM_PATH_HELPER}, "/").Output)
        .trimmed();
}

// A drive with "the program", an environment service and message boxes that answer OK.
struct TDriveFixture {
    TDriveFixture()
    {
        // The system's root plus the temporary drive as a vfat device.
        Drive.Mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, {Drive.Root(), "vfat", "/dev/sdb1"}};
    }

    TTempDrive Drive;
    TMessengerScope Messenger;
};

} // namespace

class TestStartScript : public QObject {
    Q_OBJECT

private slots:
    void startsTheProgramBesideIt_data();
    void startsTheProgramBesideIt();
    void throughTheLoaderOnlyItsOwnFileIsTaken_data();
    void throughTheLoaderOnlyItsOwnFileIsTaken();
    void startedByScriptAsIfStartedDirectly();
    void autorunScriptStartsVelmo_data();
    void autorunScriptStartsVelmo();
};

void TestStartScript::startsTheProgramBesideIt_data()
{
    QTest::addColumn<QString>("folder"); // below a temporary folder
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("fromInside"); // "sh velmo.sh" in the folder, else by its full path

    // A quote, double quotes, a $ variable, backquotes, blanks and Chinese: each breaks a script
    // that uses the folder's name unquoted or lets the shell expand it.
    const QString hostile = "it's \"my\" $HOME `x` 我的 便携/VELMO";
    QTest::newRow("executable") << "VELMO" << true << false;
    QTest::newRow("no execute bit") << "VELMO" << false << false;
    QTest::newRow("no execute bit, from inside") << "VELMO" << false << true;
    QTest::newRow("quotes, $, blanks, chinese") << hostile << true << false;
    QTest::newRow("quotes, $, blanks, chinese, no execute bit") << hostile << false << false;
    // A name ending in a line break, which a plain shell command substitution would drop.
    QTest::newRow("line break ending the folder") << "VELMO\n" << true << false;
}

void TestStartScript::startsTheProgramBesideIt()
{
    QFETCH(QString, folder);
    QFETCH(bool, executable);
    QFETCH(bool, fromInside);
    QTemporaryDir temp;
    // The temporary folder is made canonical so the expected path holds no link that the printed
    // one would not.
    const QString folderPath = QDir(temp.path()).canonicalPath() + '/' + folder;
    const QString program = MakeVelmoFolder(folderPath, PROGRAM_PATH_HELPER, executable);

    // Unless fromInside, the working folder is not the program's, so the script must find its
    // folder from its own path.
    const TRun run = fromInside ? Run("sh", {"velmo.sh"}, folderPath)
                                : Run("sh", {folderPath + "/velmo.sh"}, temp.path());
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Output, QFile::encodeName(program));
}

void TestStartScript::throughTheLoaderOnlyItsOwnFileIsTaken_data()
{
    QTest::addColumn<QString>("passed"); // what VELMO_PROGRAM_FILE names
    QTest::addColumn<bool>("taken");

    // Relative entries holding a slash are put below the temporary root by the test; "/bin/sh" and
    // "velmo" are passed as they stand.
    QTest::newRow("the program") << "STICK/VELMO/velmo" << true;
    QTest::newRow("a link to the program") << "elsewhere/link" << true;
    // A copy has the same bytes but is another file and is refused; a link leads to the program's
    // own file and is taken.
    QTest::newRow("a copy of the program") << "elsewhere/copy" << false;
    QTest::newRow("another program") << "/bin/sh" << false;
    QTest::newRow("a relative path") << "velmo" << false;
    QTest::newRow("a missing file") << "STICK/VELMO/gone" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestStartScript::throughTheLoaderOnlyItsOwnFileIsTaken()
{
    QFETCH(QString, passed);
    QFETCH(bool, taken);
    QTemporaryDir temp;
    const QString root = QDir(temp.path()).canonicalPath();
    const QString program = MakeVelmoFolder(root + "/STICK/VELMO", PROGRAM_PATH_HELPER, false);
    QDir().mkpath(root + "/elsewhere");
    QVERIFY(QFile::link(program, root + "/elsewhere/link"));
    QVERIFY(QFile::copy(program, root + "/elsewhere/copy"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first so a value in the test's own environment cannot leak in; an empty case leaves
    // it unset.
    environment.remove(ProgramFileVariable);
    if (!passed.isEmpty())
        environment.insert(ProgramFileVariable, passed.contains('/') && !passed.startsWith('/')
                                                    ? root + '/' + passed
                                                    : passed);
    // Started through the loader with its execute bit off, from its own folder, so only the
    // variable can name its file.
    const TRun run = Run(Loader(), {program}, root + "/STICK/VELMO", environment);
    if (taken) {
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Output, QFile::encodeName(program));
    } else {
        // Refused: exit code 1, nothing on standard output, and the message on standard error.
        QCOMPARE(run.ExitCode, 1);
        QCOMPARE(run.Output, QByteArray());
        QVERIFY2(run.Error.startsWith("VELMO 無法得知自己是從哪個檔案啟動的"),
                 qPrintable(run.Error));
    }
}

// Its catalogue, its drive and its one-copy lock: on a stick of its own, started by velmo.sh or
// by the autorun.sh the options dialog writes, without the execute bit, VELMO is what it is
// when started directly.
void TestStartScript::startedByScriptAsIfStartedDirectly()
{
    QTemporaryDir temp;
    // A stick path with a blank and Chinese, on which a tmpfs is mounted privately; the case is
    // skipped where mounting is not allowed.
    const QString stick = QDir(temp.path()).canonicalPath() + "/media/U 盘";
    QDir().mkpath(stick);
    TPrivateMount mount(stick, "tmpfs");
    if (!mount.Mounted())
        QSKIP(qPrintable("no stick can be mounted here: " + mount.Why()));
    const QString folder = stick + "/我的 VELMO";
    const QString program = MakeVelmoFolder(folder, VELMO_PROGRAM, true);
    // A home of its own with an owner-only runtime folder, and neither removedrive nor the
    // program-file variable inherited, so only the program's own start decides what it writes.
    const QString home = temp.path() + "/home";
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    environment.remove("removedrive");
    environment.remove(ProgramFileVariable);
    const QString environmentFile = home + "/config/environment.d/60-velmo.conf";
    const QString catalogue = folder + "/data/velmo.db";
    const auto start = [&](const QString& command, const QStringList& arguments) {
        auto* process = new QProcess(this);
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(temp.path());
        process->start(command, arguments);
        return process;
    };

    // A start counts once both the catalogue and the environment file exist, waiting up to 20
    // seconds.
    const auto started = [&] {
        return QTest::qWaitFor(
            [&] { return QFile::exists(catalogue) && QFile::exists(environmentFile); }, 20000);
    };
    QProcess* direct = start(program, {});
    QVERIFY(started());
    // The direct start's environment file, which must name the stick, is the reference the
    // scripted starts are compared with.
    const QByteArray directDrive = ReadBytes(environmentFile);
    QVERIFY2(directDrive.contains(QFile::encodeName(stick)), directDrive.constData());
    // Killed, and its data and environment file removed, so the next start must write them afresh.
    direct->kill();
    direct->waitForFinished();
    QVERIFY(QDir(folder + "/data").removeRecursively());
    QVERIFY(QFile::remove(environmentFile));

    // The execute bit comes off: velmo.sh must start the program anyway.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);
    QProcess* scripted = start("sh", {folder + "/velmo.sh"});
    QVERIFY(started());
    QCOMPARE(ReadBytes(environmentFile), directDrive);
    scripted->kill();
    scripted->waitForFinished();
    QVERIFY(QDir(folder + "/data").removeRecursively());
    QVERIFY(QFile::remove(environmentFile));

    // The desktop runs the autorun.sh the options dialog wrote, from the stick's root.
    {
        // In its own scope the fixture's drive is the stick and the dialog's button writes
        // autorun.sh there; fixture and dialog are gone before the script runs.
        TDriveFixture fixture;
        fixture.Drive.Mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, {stick, "vfat", "/dev/sdb1"}};
        fixture.Drive.SetProgramPath(program);
        TfrmOption dialog{TestEnvironment()};
        dialog.findChild<QPushButton*>("RzButtonCreateFile")->click();
    }
    auto* autorun = new QProcess(this);
    autorun->setProcessEnvironment(environment);
    // From the stick's root, as the desktop runs it.
    autorun->setWorkingDirectory(stick);
    autorun->start("/bin/sh", {stick + "/autorun.sh"});
    QVERIFY(started());
    QCOMPARE(ReadBytes(environmentFile), directDrive);

    // The execute bit goes back on for a direct second start.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A second copy, started while the autorun one runs, is expected to exit at once with code 0
    // while the first keeps running: the one-copy lock holds across both ways of starting.
    QProcess* second = start(program, {});
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(autorun->state(), QProcess::Running);
    autorun->kill();
    autorun->waitForFinished();
}

void TestStartScript::autorunScriptStartsVelmo_data()
{
    QTest::addColumn<QString>("folder");  // the program's folder below the drive
    QTest::addColumn<QByteArray>("call"); // the script's last line

    // The last line runs velmo.sh relative to the drive's root in single quotes; each single quote
    // in the name becomes '\'' (close the quoting, an escaped quote, reopen it).
    QTest::newRow("a folder") << "VELMO" << QByteArray("exec sh './VELMO/velmo.sh' \"$@\"\n");
    QTest::newRow("the drive's root") << "" << QByteArray("exec sh './velmo.sh' \"$@\"\n");
    QTest::newRow("quotes, $, blanks, chinese")
        << "我的 'U' $盘/VELMO"
        << QByteArray("exec sh './我的 '\\''U'\\'' $盘/VELMO/velmo.sh' \"$@\"\n");
}

// The desktop runs autorun.sh with /bin/sh from the drive's root once the user agrees; VELMO's
// own path is then the one a direct start gives.
void TestStartScript::autorunScriptStartsVelmo()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, call);
    TDriveFixture fixture;
    // The mount point is made canonical so the path the program prints matches the expected one.
    const QString root = QDir(fixture.Drive.Root()).canonicalPath();
    fixture.Drive.Mounts->Mounts.last().MountPoint = root;
    const QString folderPath = folder.isEmpty() ? root : root + '/' + folder;
    // Set before the dialog is made, since the dialog writes the script for this program path.
    fixture.Drive.SetProgramPath(folderPath + "/velmo");
    // No execute bit: the autorun must go through sh and velmo.sh.
    const QString program = MakeVelmoFolder(folderPath, PROGRAM_PATH_HELPER, false);
    TfrmOption dialog{TestEnvironment()};
    dialog.findChild<QPushButton*>("RzButtonCreateFile")->click();
    // The button must show exactly one information message and nothing else.
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             QStringList("資訊: 文件autorun.inf在根目录创建"));

    const QByteArray script = ReadBytes(root + "/autorun.sh");
    QVERIFY2(script.startsWith("#!/bin/sh\n"), script.constData());
    QVERIFY2(script.endsWith(call), script.constData());
    // Run with /bin/sh from the drive's root, as the desktop does once the user agrees.
    const TRun run = Run("/bin/sh", {root + "/autorun.sh"}, root);
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Output, QFile::encodeName(program));
}

QTEST_MAIN(TestStartScript)
#include "tst_startscript.moc"
