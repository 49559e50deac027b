/*
 * These tests check how RunProgram turns a stored file name and a parameter string into a launch
 * or a refusal. In most tests the drive's Launcher records each launch RunProgram asks of it, and
 * can be told to fail through FailWith. RaisedBy turns a failure into the user's message, so rows
 * compare exact text. Tests that must see a program really run start run_program_helper in its own
 * process and wait for the program's report, in files written beside the program or into m_tools.
 * init makes a fresh drive and saves PATH; cleanup restores PATH, because PutToolsOnPath replaces
 * it.
 */
#include "AppImageFixture.h"
#include "PrivateMount.h"
#include "TestSupport.h"
#include "uElfFile.h"
#include "uEnvironment.h"
#include "uFileBytes.h"
#include "uRunProgram.h"
#include "uStartWords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <optional>
#include <sys/mount.h>
#include <sys/statvfs.h>

// Registered so that an optional failure can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::optional<TLaunchFailure>)

namespace {

constexpr auto ReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// MakeExecutable sets exactly these bits and drops any others the file had: read for everyone,
// write for the owner, execute for everyone.
constexpr auto Executable = ReadOnly | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ExeGroup | QFileDevice::ExeOther;

void MakeExecutable(const QString& path)
{
    QFile::setPermissions(path, Executable);
}

QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, and the tests treat that as "no
    // content".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The dynamic loader the recording stub names.
QString StubLoader()
{
    // The result is empty when the stub cannot be opened or no ELF facts can be read from it.
    QFile stub(RuntimeStubPath());
    if (!stub.open(QIODevice::ReadOnly))
        return {};
    TFileBytes bytes(stub);
    const auto facts = ReadElfFacts(bytes);
    return facts ? QString::fromStdString(facts->Interpreter) : QString();
}

// The stub as an AppImage's runtime; it never reads its image, so the SquashFS mark that
// tells where the image starts is all the image needs.
QByteArray StubAppImage()
{
    return AppImageRuntime() + "hsqs" + QByteArray(60, '\0');
}

QString NoexecRefusal()
{
    // This text follows "無法啟動 <path>：" whenever a program on a noexec drive is refused.
    return "磁碟掛載時沒有執行程式的權限（noexec）；請不用「noexec」重新掛載它，才能從它啟動程式";
}

} // namespace

class TestRunProgram : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runProgram_data();
    void runProgram();
    void runProgramDecidesByContent_data();
    void runProgramDecidesByContent();
    void runProgramStartsARealProgram_data();
    void runProgramStartsARealProgram();
    void runProgramWithoutTheExecuteBit_data();
    void runProgramWithoutTheExecuteBit();
    void runProgramStartsWithoutTheExecuteBit_data();
    void runProgramStartsWithoutTheExecuteBit();
    void runProgramGivesAWindowsProgramItsWinePrefix();
    void runProgramKeepsSettingsOnTheStick_data();
    void runProgramKeepsSettingsOnTheStick();
    void runProgramRefusesSettingsLeadingOffTheStick();

private:
    // Fake tools that do nothing, alone on the PATH.
    void PutToolsOnPath(const QStringList& tools);
    // What RunProgram raised; empty when it raised nothing.
    static QString RaisedBy(const QString& fileName, const QString& parameters);
    // Why nothing on the drive may run; empty when programs may run there.
    QString WhyNothingRuns() const;
    // "<drive>", "<bin>" (the fake tools' folder) and "<loader>" (the stub's loader) put in.
    QString Placed(QString text) const;
    QStringList Placed(const QStringList& texts) const;

    // Held through a pointer so that init can make a new temporary drive for every row and cleanup
    // can remove it.
    std::unique_ptr<TTempDrive> m_drive;
    // This folder lives as long as the test object; its "bin" holds the fake tools, and tests also
    // use it as a place off the drive.
    QTemporaryDir m_tools;
    // Holds the PATH that was in force before each row, so cleanup can put it back.
    QByteArray m_path;
};

void TestRunProgram::init()
{
    m_drive = std::make_unique<TTempDrive>();
    m_path = qgetenv("PATH");
}

void TestRunProgram::cleanup()
{
    qputenv("PATH", m_path);
    m_drive.reset();
}

void TestRunProgram::PutToolsOnPath(const QStringList& tools)
{
    const QString bin = m_tools.path() + "/bin";
    // The folder is emptied first so that a tool from an earlier row, such as wine, cannot still
    // be found.
    QDir(bin).removeRecursively();
    QDir().mkpath(bin);
    for (const QString& tool : tools) {
        QFile script(bin + '/' + tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.close();
        MakeExecutable(script.fileName());
    }
    // PATH becomes this folder alone, so a wine or xdg-open installed on the machine is never
    // picked up.
    qputenv("PATH", QFile::encodeName(bin));
}

QString TestRunProgram::RaisedBy(const QString& fileName, const QString& parameters)
{
    const auto started = RunProgram(fileName, parameters);
    // A successful start gives an empty string; otherwise the failure is worded by
    // TStartWords::CannotStart.
    return started ? QString() : TStartWords::CannotStart(started.Failure());
}

QString TestRunProgram::WhyNothingRuns() const
{
    struct statvfs drive {};
    // If statvfs fails, the drive is treated as able to run programs and nothing is skipped.
    if (statvfs(QFile::encodeName(m_drive->Root()).constData(), &drive) == 0 &&
        (drive.f_flag & ST_NOEXEC) != 0)
        return "the temporary folder is mounted noexec, so nothing on it may run";
    return {};
}

QString TestRunProgram::Placed(QString text) const
{
    return text.replace("<drive>", m_drive->Root())
        .replace("<bin>", m_tools.path() + "/bin")
        .replace("<loader>", StubLoader());
}

QStringList TestRunProgram::Placed(const QStringList& texts) const
{
    QStringList placed;
    for (const QString& text : texts)
        placed << Placed(text);
    return placed;
}

void TestRunProgram::runProgram_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("wine");                              // a wine on the PATH
    QTest::addColumn<std::optional<TLaunchFailure>>("failWith"); // what the launcher answers
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error"); // empty: started

    // An empty optional means the Launcher reports success.
    const std::optional<TLaunchFailure> starts;
    const QString edit = "%removedrive%/Apps/Edit/edit.exe";
    const QStringList editAlone{"<drive>/Apps/Edit/edit.exe"};
    // A Windows program goes to wine with its own path as the only argument, and the working
    // folder is its folder with a trailing slash.
    QTest::newRow("Windows program through wine")
        << edit << "" << true << starts << "<bin>/wine" << editAlone << "<drive>/Apps/Edit/"
        << "";
    QTest::newRow(".BAT through wine")
        << "%removedrive%/Apps/run.BAT"
        << "-x" << true << starts << "<bin>/wine" << QStringList{"<drive>/Apps/run.BAT", "-x"}
        << "<drive>/Apps/"
        << "";
    QTest::newRow(".com through wine") << "%removedrive%/Apps/old.com"
                                       << "" << true << starts << "<bin>/wine"
                                       << QStringList{"<drive>/Apps/old.com"} << "<drive>/Apps/"
                                       << "";
    // Only a reference at the very start of the parameters is expanded; the next row shows that
    // one later in the string stays as written.
    QTest::newRow("leading reference in the parameters")
        << edit << "%removedrive%/Docs/a.txt" << true << starts << "<bin>/wine"
        << QStringList{editAlone[0], "<drive>/Docs/a.txt"} << "<drive>/Apps/Edit/"
        << "";
    QTest::newRow("later reference in the parameters stays")
        << edit << "/f %removedrive%/Docs/a.txt" << true << starts << "<bin>/wine"
        << QStringList{editAlone[0], "/f", "%removedrive%/Docs/a.txt"} << "<drive>/Apps/Edit/"
        << "";
    // Double quotes group words and \" gives a literal quote. Other backslashes are kept, and runs
    // of blanks between words are dropped.
    QTest::newRow("quotes and blanks")
        << edit << R"("C:\Program Files\a b.txt"  -o  "x y" "say \"hi\"")" << true << starts
        << "<bin>/wine"
        << QStringList{editAlone[0], R"(C:\Program Files\a b.txt)", "-o", "x y", R"(say "hi")"}
        << "<drive>/Apps/Edit/"
        << "";
    // No shell is involved: every blank-separated word, including ";", "$(touch" and "~", reaches
    // the program as is.
    QTest::newRow("shell syntax is plain text")
        << "%removedrive%/bin/tool"
        << "; rm -rf ~ $(touch x) `id` | cat && echo $HOME" << false << starts << "<drive>/bin/tool"
        << QStringList{";",    "rm", "-rf", "~",  "$(touch", "x)",
                       "`id`", "|",  "cat", "&&", "echo",    "$HOME"}
        << "<drive>/bin/"
        << "";
    QTest::newRow("native program started directly")
        << "%removedrive%/bin/tool"
        << "-v" << true << starts << "<drive>/bin/tool" << QStringList{"-v"} << "<drive>/bin/"
        << "";
    // A document goes to xdg-open with its path alone; the "-p" parameter is not passed on.
    QTest::newRow("document through the desktop's open")
        << "%removedrive%/Docs/a.txt"
        << "-p" << true << starts << "<bin>/xdg-open" << QStringList{"<drive>/Docs/a.txt"}
        << "<drive>/Docs/"
        << "";
    // For a folder, the working folder is its parent, here the drive root with a trailing slash.
    QTest::newRow("folder through the desktop's open")
        << "%removedrive%/Docs"
        << "" << true << starts << "<bin>/xdg-open" << QStringList{"<drive>/Docs"} << "<drive>/"
        << "";

    // Without wine on PATH, a Windows program is refused and nothing is launched.
    QTest::newRow("Windows program without wine")
        << edit << "" << false << starts << "" << QStringList() << ""
        << "無法啟動 <drive>/Apps/Edit/edit.exe：它是 Windows 程式，而這部電腦沒有安裝用來啟動 "
           "Windows 程式的 Wine";
    QTest::newRow("missing file") << "%removedrive%/Apps/gone.exe"
                                  << "" << true << starts << "" << QStringList() << ""
                                  << "無法啟動 <drive>/Apps/gone.exe：檔案不存在";
    // A link whose target does not exist is reported as a missing file.
    QTest::newRow("link to nothing") << "%removedrive%/bin/nowhere"
                                     << "" << true << starts << "" << QStringList() << ""
                                     << "無法啟動 <drive>/bin/nowhere：檔案不存在";
    // Only the start of an ELF header, with no execute bit, is reported as damaged rather than
    // opened as a document.
    QTest::newRow("damaged ELF program without the execute bit")
        << "%removedrive%/bin/noexec"
        << "" << true << starts << "" << QStringList() << ""
        << "無法啟動 <drive>/bin/noexec：它已損壞，或不是這部電腦能執行的程式";
    // An unclosed quote is refused before any launch is attempted.
    QTest::newRow("quote never closed")
        << "%removedrive%/bin/tool"
        << "-c 'touch x" << true << starts << "" << QStringList() << ""
        << "無法啟動 <drive>/bin/tool：參數中有一個引號沒有關閉";
    // The Launcher answers RunRefused with EACCES. The attempt is still recorded, and the message
    // carries the system's wording of the error.
    QTest::newRow("start fails")
        << "%removedrive%/bin/tool"
        << "" << true
        << std::optional(TLaunchFailure{TLaunchRefusal::RunRefused, "<drive>/bin/tool", {}, EACCES})
        << "<drive>/bin/tool" << QStringList() << "<drive>/bin/"
        << "無法啟動 <drive>/bin/tool：系統拒絕執行它（Permission denied）";
}

void TestRunProgram::runProgram()
{
    QFETCH(QString, fileName);
    QFETCH(QString, parameters);
    QFETCH(bool, wine);
    QFETCH(std::optional<TLaunchFailure>, failWith);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(QString, error);

    qputenv("removedrive", QFile::encodeName(m_drive->Root()));
    for (const char* file : {"Apps/Edit/edit.exe", "Apps/run.BAT", "Apps/old.com", "Docs/a.txt"})
        m_drive->WriteFile(file);
    MakeExecutable(m_drive->WriteFile("bin/tool", "#!/bin/sh\n"));
    m_drive->WriteFile("bin/noexec", "\x7f"
                                     "ELF\x02\x01\x01");
    // The link points at a name in m_tools that is never created.
    QVERIFY(QFile::link(m_tools.path() + "/gone", m_drive->Root() + "/bin/nowhere"));
    PutToolsOnPath(wine ? QStringList{"wine", "xdg-open"} : QStringList{"xdg-open"});
    m_drive->Launcher->FailWith = failWith;

    QCOMPARE(RaisedBy(fileName, parameters), Placed(error));
    // An empty "program" column means RunProgram must refuse before asking the Launcher for
    // anything.
    if (program.isEmpty()) {
        QVERIFY(m_drive->Launcher->Launches.isEmpty());
        return;
    }
    QCOMPARE(m_drive->Launcher->Launches.size(), 1);
    const TRecordedLaunch& launch = m_drive->Launcher->Launches.first();
    QCOMPARE(launch.Program, Placed(program));
    QCOMPARE(launch.Arguments, Placed(arguments));
    QCOMPARE(launch.WorkingFolder, Placed(folder));
}

void TestRunProgram::runProgramDecidesByContent_data()
{
    QTest::addColumn<bool>("noexec"); // the drive mounted without execute permission
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("program"); // empty: refused
    QTest::addColumn<QStringList>("arguments");

    // The length is given so that the trailing NUL byte is kept in the 8 bytes.
    const QByteArray elf("\x7f"
                         "ELF\x02\x01\x01\x00",
                         8);
    const QString open = "<bin>/xdg-open";
    // Like exFAT and NTFS drives, where every file carries the execute bit.
    QTest::newRow("text document") << false << "Docs/readme.txt" << QByteArray("read me") << open
                                   << QStringList{"<drive>/Docs/readme.txt"};
    QTest::newRow("PDF document") << false << "Docs/manual.pdf" << QByteArray("%PDF-1.4\n") << open
                                  << QStringList{"<drive>/Docs/manual.pdf"};
    // An empty file has no program header, so it is opened as a document even with its execute bit
    // set.
    QTest::newRow("empty file") << false << "Docs/empty" << QByteArray() << open
                                << QStringList{"<drive>/Docs/empty"};
    // A "#" not followed by "!" does not make a script.
    QTest::newRow("\"#\" alone is no script") << false << "Docs/notes" << QByteArray("# notes\n")
                                              << open << QStringList{"<drive>/Docs/notes"};
    // Programs and scripts run directly whatever their names, and "-c 'touch x'" becomes two
    // arguments.
    QTest::newRow("ELF program") << false << "bin/tool" << elf << "<drive>/bin/tool"
                                 << QStringList{"-c", "touch x"};
    QTest::newRow("script") << false << "bin/run" << QByteArray("#!/bin/sh\n") << "<drive>/bin/run"
                            << QStringList{"-c", "touch x"};
    QTest::newRow("document, noexec drive") << true << "Docs/readme.txt" << QByteArray("read me")
                                            << open << QStringList{"<drive>/Docs/readme.txt"};
    // On a noexec drive, programs of every kind are refused while documents still open.
    QTest::newRow("ELF program, noexec drive") << true << "bin/tool" << elf << "" << QStringList();
    QTest::newRow("script, noexec drive")
        << true << "bin/run" << QByteArray("#!/bin/sh\n") << "" << QStringList();
    QTest::newRow("AppImage, noexec drive")
        << true << "bin/tool.AppImage" << StubAppImage() << "" << QStringList();
}

void TestRunProgram::runProgramDecidesByContent()
{
    QFETCH(bool, noexec);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    // This kernel may have no exFAT driver, so the drive is a folder whose files all carry the
    // execute bit; a drive mounted "noexec" is a real tmpfs in a mount namespace of our own.
    std::unique_ptr<TPrivateMount> mount;
    if (noexec) {
        // A tmpfs mounted with MS_NOEXEC covers the drive root; if it cannot be mounted, the row
        // is skipped and the reason is given.
        mount = std::make_unique<TPrivateMount>(m_drive->Root(), "tmpfs", MS_NOEXEC);
        if (!mount->Mounted())
            QSKIP(qPrintable("no drive mounted noexec: " + mount->Why()));
    }
    // Every file gets the execute bit, so only its content can decide between program and
    // document.
    MakeExecutable(m_drive->WriteFile(file, content));
    PutToolsOnPath({"xdg-open"});
    qputenv("removedrive", QFile::encodeName(m_drive->Root()));

    const QString raised = RaisedBy("%removedrive%/" + file, "-c 'touch x'");
    if (program.isEmpty()) {
        QCOMPARE(raised, Placed("無法啟動 <drive>/" + file + "：" + NoexecRefusal()));
        QVERIFY(m_drive->Launcher->Launches.isEmpty());
        return;
    }
    QCOMPARE(raised, QString());
    QCOMPARE(m_drive->Launcher->Launches.size(), 1);
    QCOMPARE(m_drive->Launcher->Launches[0].Program, Placed(program));
    QCOMPARE(m_drive->Launcher->Launches[0].Arguments, Placed(arguments));
}

void TestRunProgram::runProgramStartsARealProgram_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("program on the drive") << false;
    // A link on the drive to a program elsewhere starts as stored: the link, in its folder.
    QTest::newRow("link to a program off the drive") << true;
}

void TestRunProgram::runProgramStartsARealProgram()
{
    QFETCH(bool, throughLink);
    // The program waits until the test has seen the starting process end, then reports where
    // it ran and what it was given.
    const QString folder = m_drive->Root() + "/程序 dir";
    // The script waits at most 200 × 0.05 s = 10 s for "go". It writes to out.tmp and then renames
    // it, so the test never reads a half-written report.
    const QByteArray script = R"(#!/bin/sh
i=0
while [ ! -e go ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
{ [ -e go ] && echo outlived || echo 'gave up waiting'; pwd; printf '%s\n' "$@"; } > out.tmp
mv out.tmp out
)";
    const QString report = folder + "/report.sh";
    if (throughLink) {
        const QString offTheDrive = m_tools.path() + "/system/report.sh";
        QDir().mkpath(m_tools.path() + "/system");
        QDir().mkpath(folder);
        QFile program(offTheDrive);
        QVERIFY(program.open(QIODevice::WriteOnly) && program.write(script) == script.size());
        program.close();
        MakeExecutable(offTheDrive);
        QVERIFY(QFile::link(offTheDrive, report));
    } else {
        MakeExecutable(m_drive->WriteFile("程序 dir/report.sh", script));
    }
    const QString parameters = R"("two words" 'single quoted' ; touch injected $(touch injected2))";

    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + "/run_program_helper",
                 {report, parameters});
    QVERIFY(helper.waitForFinished(10000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    // No report yet proves the program is still waiting after the helper has ended, so it was not
    // waited for.
    QVERIFY(!QFile::exists(folder + "/out"));
    m_drive->WriteFile("程序 dir/go");

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/out"), 15000);
    QFile out(folder + "/out");
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(out.readAll()).split('\n', Qt::SkipEmptyParts);
    // "outlived" shows the program saw "go" after the helper ended. The pwd line shows it ran in
    // the folder holding report.sh, even when that is a link to a program elsewhere.
    const QStringList expected{"outlived",  QDir(folder).canonicalPath(),
                               "two words", "single quoted",
                               ";",         "touch",
                               "injected",  "$(touch",
                               "injected2)"};
    QCOMPARE(lines, expected);
    QVERIFY(!QFile::exists(folder + "/injected"));
    QVERIFY(!QFile::exists(folder + "/injected2"));
}

void TestRunProgram::runProgramWithoutTheExecuteBit_data()
{
    QTest::addColumn<QByteArray>("content"); // of <drive>/Apps/tool, which lacks the execute bit
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("image"); // what runs in place of the program's file
    QTest::addColumn<QString>("error");    // empty: started

    const QString tool = "<drive>/Apps/tool";
    const QStringList given{"-v", "two words"};
    const QStringList none;
    // Without the execute bit, a script is started through the interpreter its first line names,
    // with the script's path before the given arguments.
    QTest::newRow("script: its interpreter")
        << QByteArray("#!/bin/sh\necho\n") << "/bin/sh" << QStringList{tool} + given << none
        << QByteArray() << "";
    // "sh" after "/usr/bin/env" is passed as that interpreter's one argument.
    QTest::newRow("script through env, with its one argument")
        << QByteArray("#!/usr/bin/env sh\n") << "/usr/bin/env" << QStringList{"sh", tool} + given
        << none << QByteArray() << "";
    // Blanks and tabs after "#!" and at the end of the line are dropped; everything between the
    // interpreter and the end stays one argument, "-e -u".
    QTest::newRow("script: blanks, and the rest of the line one argument")
        << QByteArray("#! \t/bin/sh  -e -u \t\n") << "/bin/sh" << QStringList{"-e -u", tool} + given
        << none << QByteArray() << "";
    QTest::newRow("script of one line without its end")
        << QByteArray("#!/bin/sh") << "/bin/sh" << QStringList{tool} + given << none << QByteArray()
        << "";
    // Everything after the NUL byte, including " -x", is ignored.
    QTest::newRow("script: a NUL ends its first line")
        << QByteArray("#!/bin/sh\0 -x\n", 14) << "/bin/sh" << QStringList{tool} + given << none
        << QByteArray() << "";
    QTest::newRow("script: its first line not text")
        << QByteArray("#!/bin/sh -\xff\n") << "" << none << none << QByteArray()
        << "它的第一行（「#!」）不是文字（UTF-8）";
    // The interpreter must be written with its folder and must be a file that exists; "sh" alone
    // and the folder "/tmp" are both refused.
    QTest::newRow("script: interpreter missing")
        << QByteArray("#!/usr/bin/velmo-missing\n") << "" << none << none << QByteArray()
        << "它的第一行指出的程式 /usr/bin/velmo-missing 沒有安裝，或不允許執行";
    QTest::newRow("script: interpreter without a folder")
        << QByteArray("#!sh\n") << "" << none << none << QByteArray()
        << "它的第一行指出的程式 sh 沒有安裝，或不允許執行";
    QTest::newRow("script: interpreter a folder")
        << QByteArray("#!/tmp\n") << "" << none << none << QByteArray()
        << "它的第一行指出的程式 /tmp 沒有安裝，或不允許執行";
    QTest::newRow("script naming nothing")
        << QByteArray("#! \t\n") << "" << none << none << QByteArray()
        << "它的第一行（「#!」）沒有指出要用哪個程式執行它";
    // With 300 more bytes after "#!/bin/sh ", the first line is longer than the 256 bytes allowed.
    QTest::newRow("script: first line too long")
        << "#!/bin/sh " + QByteArray(300, 'x') + "\n"
        << "" << none << none << QByteArray() << "它的第一行超過「#!」行可以有的 256 位元組";

    const QByteArray stub = ContentOf(RuntimeStubPath());
    // A dynamically linked program is started through the loader it names, with its own path
    // first.
    QTest::newRow("ELF program: its loader")
        << stub << "<loader>" << QStringList{tool} + given << none << QByteArray() << "";
    QByteArray foreign = stub;
    const QByteArray loader = QFile::encodeName(StubLoader());
    // The loader path's first two characters become "/X", so the path keeps its length and the
    // rest of the ELF file lines up, but the loader does not exist.
    foreign.replace(loader, "/X" + loader.mid(2));
    QTest::newRow("ELF program whose loader is missing")
        << foreign << "" << none << none << QByteArray()
        << "這部電腦上沒有它需要的載入器 /X" + QString::fromUtf8(loader.mid(2)) +
               "（這個程式可能是為另一種電腦製作的）";
    const QByteArray staticStub = ContentOf(VELMO_STATIC_STUB);
    // A static program has no loader, so its bytes are run from a copy in memory while its own
    // path is kept as the program name.
    QTest::newRow("static ELF program: a copy in memory")
        << staticStub << tool << given << none << staticStub << "";
    // An AppImage's runtime is run alone as the image, and TARGET_APPIMAGE tells it which file
    // holds its image.
    QTest::newRow("AppImage: its runtime alone, told its image")
        << StubAppImage() << tool << given << QStringList{"TARGET_APPIMAGE=" + tool}
        << AppImageRuntime() << "";
    // Zeros follow the runtime where the image's mark should be, so the AppImage is refused as
    // damaged.
    QTest::newRow("AppImage without its image")
        << AppImageRuntime() + QByteArray(64, '\0') << "" << none << none << QByteArray()
        << "它是損壞的 AppImage：它的映像不是從 runtime 結束的地方開始";
    // A type-1 runtime followed by the ISO 9660 mark is refused with the advice to copy the file
    // to this computer.
    QTest::newRow("AppImage of the old kind")
        << AppImageRuntime(1) + QByteArray("CD001") << "" << none << none << QByteArray()
        << "它是舊式的 AppImage（ISO 9660），沒有執行權限位元就無法啟動；請把它複製到這部電腦上，"
           "並允許它在那裡執行";
}

void TestRunProgram::runProgramWithoutTheExecuteBit()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, image);
    QFETCH(QString, error);

    // Every row needs bytes, because an empty file would be opened as a document, as
    // runProgramDecidesByContent shows.
    QVERIFY(!content.isEmpty());
    const QString tool = m_drive->WriteFile("Apps/tool", content);
    QVERIFY(!QFileInfo(tool).isExecutable());
    qputenv("removedrive", QFile::encodeName(m_drive->Root()));

    const QString raised = RaisedBy("%removedrive%/Apps/tool", R"(-v "two words")");
    if (!error.isEmpty()) {
        QCOMPARE(raised, "無法啟動 " + tool + "：" + error);
        QVERIFY(m_drive->Launcher->Launches.isEmpty());
        return;
    }
    QCOMPARE(raised, QString());
    QCOMPARE(m_drive->Launcher->Launches.size(), 1);
    const TRecordedLaunch& launch = m_drive->Launcher->Launches.first();
    QCOMPARE(launch.Program, Placed(program));
    QCOMPARE(launch.Arguments, Placed(arguments));
    QCOMPARE(launch.Environment, Placed(environment));
    QCOMPARE(launch.WorkingFolder, m_drive->Root() + "/Apps/");
    // A file descriptor for an image is expected only on rows that run an in-memory copy.
    QCOMPARE(launch.ImageFd >= 0, !image.isEmpty());
    QCOMPARE(launch.Image, image);
}

void TestRunProgram::runProgramStartsWithoutTheExecuteBit_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("appImage");

    // Writes what the recording stub writes.
    const QByteArray script = R"sh(#!/bin/sh
{ echo "cwd=$(pwd -P)"; echo "TARGET_APPIMAGE=$TARGET_APPIMAGE"; echo "argv[0]=$0"; i=1
for a in "$@"; do echo "argv[$i]=$a"; i=$((i+1)); done; } > "$VELMO_STUB_RECORD"
)sh";
    QTest::newRow("script") << script << false;
    QTest::newRow("ELF program") << ContentOf(RuntimeStubPath()) << false;
    QTest::newRow("static ELF program") << ContentOf(VELMO_STATIC_STUB) << false;
    QTest::newRow("AppImage") << StubAppImage() << true;
}

void TestRunProgram::runProgramStartsWithoutTheExecuteBit()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, appImage);

    if (const QString why = WhyNothingRuns(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString folder = m_drive->Root() + "/程序 dir";
    const QString program = m_drive->WriteFile("程序 dir/tool", content);
    QVERIFY(!QFileInfo(program).isExecutable());
    const QString record = m_tools.path() + "/record";
    // The record is removed first, so one left by an earlier row cannot satisfy the comparison.
    QFile::remove(record);

    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMO_STUB_RECORD", record);
    helper.setProcessEnvironment(environment);
    helper.start(QCoreApplication::applicationDirPath() + "/run_program_helper",
                 {program, R"("two words" x)"});
    QVERIFY(helper.waitForFinished(10000));
    QCOMPARE(QString::fromLocal8Bit(helper.readAllStandardError()), QString());
    QCOMPARE(helper.exitCode(), 0);

    // argv[0] is the program's path for every kind, and TARGET_APPIMAGE is set only for the
    // AppImage.
    const QString expected = "cwd=" + QDir(folder).canonicalPath() + "\n" +
                             "TARGET_APPIMAGE=" + (appImage ? program : QString()) + "\n" +
                             "argv[0]=" + program + "\nargv[1]=two words\nargv[2]=x\n";
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ContentOf(record)), expected, 15000);
}

void TestRunProgram::runProgramGivesAWindowsProgramItsWinePrefix()
{
    const QString program = m_drive->WriteFile("Apps/Edit/edit.exe");
    // A "<program>.wine" folder beside the Windows program becomes its WINEPREFIX.
    QVERIFY(QDir().mkdir(program + ".wine"));
    PutToolsOnPath({"wine"});

    // The path is given written out, so no removedrive needs to be set.
    QCOMPARE(RaisedBy(program, ""), QString());
    QCOMPARE(m_drive->Launcher->Launches.size(), 1);
    QCOMPARE(m_drive->Launcher->Launches[0].Program, Placed("<bin>/wine"));
    QCOMPARE(m_drive->Launcher->Launches[0].Environment,
             QStringList{"WINEPREFIX=" + program + ".wine"});
}

void TestRunProgram::runProgramKeepsSettingsOnTheStick_data()
{
    QTest::addColumn<QString>("kind"); // "AppImage", "ELF program" or "script"
    QTest::addColumn<bool>("executable");
    // Three kinds, each with and without the execute bit, give six rows.
    for (const char* kind : {"AppImage", "ELF program", "script"}) {
        QTest::addRow("%s", kind) << QString(kind) << true;
        QTest::addRow("%s without the execute bit", kind) << QString(kind) << false;
    }
}

// The program writes where its settings go into its home and its settings folders; both made
// by hand beside it, they are where it writes, whatever the kind and however it is started.
void TestRunProgram::runProgramKeepsSettingsOnTheStick()
{
    QFETCH(QString, kind);
    QFETCH(bool, executable);
    if (const QString why = WhyNothingRuns(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QByteArray writer = ContentOf(VELMO_SETTINGS_WRITER);
    QByteArray content = writer;
    if (kind == "script") {
        // The script writes the four variables, one per line, into the home and the settings
        // folder, as the expected text below requires.
        content = R"sh(#!/bin/sh
t="HOME=$HOME
XDG_CONFIG_HOME=$XDG_CONFIG_HOME
XDG_DATA_HOME=$XDG_DATA_HOME
XDG_CACHE_HOME=$XDG_CACHE_HOME"
printf '%s\n' "$t" > "$HOME/written"
printf '%s\n' "$t" > "$XDG_CONFIG_HOME/written"
)sh";
    } else if (kind == "AppImage") {
        // The settings writer becomes AppRun in a SquashFS image. The row is skipped with the
        // reason when no image can be built.
        QTemporaryDir appDir;
        QFile appRun(appDir.filePath("AppRun"));
        QVERIFY(appRun.open(QIODevice::WriteOnly) && appRun.write(writer) == writer.size());
        appRun.close();
        MakeExecutable(appRun.fileName());
        QString why;
        const QByteArray image = SquashFsImageOf(appDir.path(), &why);
        if (image.isEmpty())
            QSKIP(qPrintable(why));
        content = AppImageRuntime(2, VELMO_EXTRACTING_RUNTIME) + image;
    }
    const QString program =
        QFileInfo(m_drive->WriteFile("程序 dir/tool", content)).canonicalFilePath();
    if (executable)
        MakeExecutable(program);
    // Only the home and the settings folders are made; the data and cache folders are expected
    // inside the home.
    QVERIFY(QDir().mkdir(program + ".home") && QDir().mkdir(program + ".config"));

    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", m_tools.path()); // where the AppImage's runtime unpacks it
    helper.setProcessEnvironment(environment);
    helper.start(QCoreApplication::applicationDirPath() + "/run_program_helper", {program, ""});
    QVERIFY(helper.waitForFinished(10000));
    QCOMPARE(QString::fromLocal8Bit(helper.readAllStandardError()), QString());
    QCOMPARE(helper.exitCode(), 0);

    const QString written = "HOME=" + program + ".home\n" + "XDG_CONFIG_HOME=" + program +
                            ".config\n" + "XDG_DATA_HOME=" + program + ".home/.local/share\n" +
                            "XDG_CACHE_HOME=" + program + ".home/.cache\n";
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ContentOf(program + ".home/written")), written,
                              15000);
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ContentOf(program + ".config/written")), written,
                              15000);
}

// A home folder on the stick whose ".config" leads to the user's own: the program is not
// started, rather than writing the user's settings and autostart, and the user is told why.
void TestRunProgram::runProgramRefusesSettingsLeadingOffTheStick()
{
    // The stick gets a filesystem of its own, so the link to the user's ~/.config leads off it.
    const TPrivateMount stick(m_drive->Root(), "tmpfs");
    if (!stick.Mounted())
        QSKIP(qPrintable("no stick on a filesystem of its own: " + stick.Why()));
    MakeExecutable(m_drive->WriteFile("Apps/tool", "#!/bin/sh\n"));
    const QString userConfig = QDir::homePath() + "/.config";
    QVERIFY(QDir().mkpath(userConfig) && QDir().mkpath(Placed("<drive>/Apps/tool.home")));
    QVERIFY(QFile::link(userConfig, Placed("<drive>/Apps/tool.home/.config")));

    QCOMPARE(RaisedBy(Placed("<drive>/Apps/tool"), ""),
             Placed("無法啟動 <drive>/Apps/tool：它在隨身碟上的設定資料夾 <drive>/Apps/tool.home "
                    "不能使用：其中的 .config 指向隨身碟以外或不存在的地方，程式可能經由它改寫這台"
                    "電腦上的檔案；請把它從資料夾中移走"));
    // The refusal comes before any launch is attempted.
    QVERIFY(m_drive->Launcher->Launches.isEmpty());
}

QTEST_GUILESS_MAIN(TestRunProgram)
#include "tst_runprogram.moc"
