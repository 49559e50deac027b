/*
 * Tests how settings folders kept beside a program on a drive are read and made. WriteProgram puts
 * a program of some kind in the drive's Apps folder, with folders, files or links beside it named
 * by suffixes. StickSettingsEnvironment must then give the environment those folders stand for or
 * a TSettingsFailure, and KeepsSettingsOnStick must agree with it. MakeStickSettings must make the
 * folders or report the problem. MakeDrive gives each row a drive of the kind asked for, and
 * cleanup releases the mounts after each row, so every row starts on a fresh drive.
 */
#include "AppImageFixture.h"
#include "LoopStick.h"
#include "PrivateMount.h"
#include "SmallMount.h"
#include "uStickSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(std::optional<TSettingsProblem>)
Q_DECLARE_METATYPE(TSettingsFailure)

namespace {

QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The programs of each kind, by what they hold.
const QByteArray Script = "#!/bin/sh\n";
const QByteArray Document = "plain text\n";
QByteArray ElfProgram()
{
    return ContentOf(RuntimeStubPath());
}
QByteArray AppImage()
{
    // The AppImage runtime followed by a SquashFS signature and zero padding.
    return AppImageRuntime() + "hsqs" + QByteArray(60, '\0');
}

QStringList Placed(const QStringList& texts, const QString& program)
{
    QStringList placed;
    // Each text is copied before replace, which changes a string in place; 'HOME=<p>.home' becomes
    // 'HOME=' followed by the program path and '.home'.
    for (const QString& text : texts)
        placed << QString(text).replace("<p>", program);
    return placed;
}

} // namespace

class TestStickSettings : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void environment_data();
    void environment();
    void foldersLeadingOffTheDriveAreNotUsed_data();
    void foldersLeadingOffTheDriveAreNotUsed();
    void make_data();
    void make();

private:
    // A drive of the kind on a folder of its own: "folder" (a plain folder), "tmpfs" (a
    // filesystem of its own), "small" (a small tmpfs, made read-only by the test), "ext4" or
    // "exfat" (a stick on a loop device). Skips with the reason where it cannot be made.
    QString MakeDrive(const QString& kind);
    // Writes the program, then what is beside it: "<suffix>" a folder, "<suffix> file" a file,
    // "<suffix> link" a link to a folder on the drive, "<suffix> off" a link to a folder off
    // the drive, "<suffix> nowhere" a link to nothing, "<suffix> <n>" a folder of n entries.
    // Each folder made holds a file "kept". A suffix such as ".home/.config" puts the entry in
    // the settings folder.
    QString WriteProgram(const QString& drive, const QString& name, const QByteArray& content,
                         const QStringList& beside);

    // The working folder lasts across rows: each kind's drive folder and the 'off' folder live
    // under it.
    QTemporaryDir m_work;
    // MakeDrive sets only the pointer matching the row's kind; the others stay null, and all stay
    // null for a plain folder.
    std::unique_ptr<TPrivateMount> m_tmpfs;
    std::unique_ptr<TSmallMount> m_small;
    std::unique_ptr<TLoopStick> m_stick;
};

void TestStickSettings::cleanup()
{
    // Releasing the mounts after every row leaves the next MakeDrive a plain folder to mount on.
    m_stick.reset();
    m_small.reset();
    m_tmpfs.reset();
}

QString TestStickSettings::MakeDrive(const QString& kind)
{
    const QString drive = m_work.filePath(kind);
    // The folder is emptied first because an earlier row of the same kind may have left a program
    // and its folders in it.
    QDir(drive).removeRecursively();
    QDir().mkpath(drive);
    QString why;
    if (kind == "tmpfs") {
        m_tmpfs = std::make_unique<TPrivateMount>(drive, "tmpfs");
        why = m_tmpfs->Why();
    } else if (kind == "small") {
        m_small = std::make_unique<TSmallMount>(drive);
        why = m_small->Why();
    } else if (kind != "folder") {
        m_stick = std::make_unique<TLoopStick>(drive, kind);
        why = m_stick->Why();
    }
    // A non-empty Why() means the drive could not be made; callers turn the returned text into a
    // skip.
    if (!why.isEmpty())
        return "no " + kind + " drive: " + why;
    return {};
}

QString TestStickSettings::WriteProgram(const QString& drive, const QString& name,
                                        const QByteArray& content, const QStringList& beside)
{
    const QString program = drive + "/Apps/" + name;
    QDir().mkpath(drive + "/Apps");
    QFile file(program);
    // An empty path tells the caller the program could not be written; each test checks for it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    file.close();
    // Makes the folder with a file 'kept' in it and reports whether 'kept' could be made.
    const auto makeFolder = [](const QString& folder) {
        QDir().mkpath(folder);
        QFile kept(folder + "/kept");
        return kept.open(QIODevice::WriteOnly);
    };
    for (const QString& entry : beside) {
        const QStringList parts = entry.split(' ');
        // The suffix is joined to the program path, so '.home/.config' names a folder inside
        // 'tool.home'; value(1) gives an empty 'how' when only a suffix is given.
        const QString path = program + parts[0];
        const QString how = parts.value(1);
        // The parent is made for every entry, so a nested suffix gets its outer folder even
        // without an entry of its own.
        QDir().mkpath(QFileInfo(path).path());
        bool isNumber = false;
        const int entries = how.toInt(&isNumber);
        // Checked in order: a file, a link to a folder on the drive, a link to m_work's 'off'
        // folder, a link to a missing 'gone', and otherwise a folder with 'kept'. A number adds
        // entries after 'kept', so '.home 3' holds kept, 1 and 2.
        if (how == "file")
            QFile(path).open(QIODevice::WriteOnly);
        else if (how == "link" && makeFolder(drive + "/Elsewhere"))
            QFile::link(drive + "/Elsewhere", path);
        else if (how == "off" && makeFolder(m_work.filePath("off")))
            QFile::link(m_work.filePath("off"), path);
        else if (how == "nowhere")
            QFile::link(drive + "/gone", path);
        else if (makeFolder(path) && isNumber)
            for (int made = 1; made < entries; ++made) // "kept" is the first
                QFile(path + '/' + QString::number(made)).open(QIODevice::WriteOnly);
    }
    return program;
}

void TestStickSettings::environment_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<QStringList>("environment");

    // '<p>' stands for the program path until Placed fills it in; the home entries come before the
    // settings entry, the order the environment is compared in.
    const QStringList home{"HOME=<p>.home", "XDG_DATA_HOME=<p>.home/.local/share",
                           "XDG_CACHE_HOME=<p>.home/.cache"};
    const QStringList config{"XDG_CONFIG_HOME=<p>.config"};
    const QStringList both{".home", ".config"};
    QTest::newRow("script, both folders") << "folder"
                                          << "tool" << Script << both << home + config;
    QTest::newRow("ELF program, its home folder alone")
        << "folder"
        << "tool" << ElfProgram() << QStringList{".home"} << home;
    QTest::newRow("AppImage, its settings folder alone")
        << "folder"
        << "tool.AppImage" << AppImage() << QStringList{".config"} << config;
    QTest::newRow("script without folders") << "folder"
                                            << "tool" << Script << QStringList() << QStringList();
    // Plain text named 'notes' gets no variables, even with both folders beside it.
    QTest::newRow("document") << "folder"
                              << "notes" << Document << both << QStringList();
    // A name ending in '.exe' is taken as a Windows program whatever it holds; here it holds plain
    // text and still gets WINEPREFIX.
    QTest::newRow("Windows program, its Wine prefix")
        << "folder"
        << "tool.exe" << Document << QStringList{".wine"} << QStringList{"WINEPREFIX=<p>.wine"};
    QTest::newRow("Windows program: home and settings folders are not its own")
        << "folder"
        << "tool.exe" << Document << both << QStringList();
    QTest::newRow("Linux program: a Wine prefix is not its own")
        << "folder"
        << "tool" << Script << QStringList{".wine"} << QStringList();
    QTest::newRow("a file named like the folder")
        << "folder"
        << "tool" << Script << QStringList{".home file"} << QStringList();
    // Rows with links use a tmpfs drive, so the 'off' folder under m_work lies on another
    // filesystem than the drive.
    QTest::newRow("link to a folder on the drive")
        << "tmpfs"
        << "tool" << Script << QStringList{".home link"} << home;
    QTest::newRow("link leading off the drive")
        << "tmpfs"
        << "tool" << Script << QStringList{".home off", ".config"} << config;
    QTest::newRow("links in the folders to folders on the drive")
        << "tmpfs"
        << "tool" << Script << QStringList{".home/.config link", ".config/autostart link"}
        << home + config;
    // Exactly SettingsEntriesLookedAt entries are still accepted; one more fails in the next
    // test's last row.
    QTest::newRow("as many entries as are looked at")
        << "folder"
        << "tool" << Script << QStringList{".home " + QString::number(SettingsEntriesLookedAt)}
        << home;
}

void TestStickSettings::environment()
{
    QFETCH(QString, drive);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, beside);
    QFETCH(QStringList, environment);
    if (const QString why = MakeDrive(drive); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString program = WriteProgram(m_work.filePath(drive), name, content, beside);
    QVERIFY(!program.isEmpty());

    const auto given = StickSettingsEnvironment(program);
    QVERIFY(given.Ok());
    QCOMPARE(given.Value(), Placed(environment, program));
    // KeepsSettingsOnStick must hold exactly when some variable is given.
    QCOMPARE(KeepsSettingsOnStick(program), !environment.isEmpty());
}

void TestStickSettings::foldersLeadingOffTheDriveAreNotUsed_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<TSettingsFailure>("failure"); // "<p>" in its folder for the program

    // Builds the expected failure with '<p>' in its folder, replaced by the program path once that
    // path is known.
    const auto failure = [](TSettingsProblem problem, const QString& folder,
                            const QString& entry = {}) {
        return TSettingsFailure{problem, "<p>" + folder, 0, entry};
    };
    const QString many = QString::number(SettingsEntriesLookedAt + 1);
    QTest::newRow("the home folder's .config leading to the user's own")
        << "tmpfs"
        << "tool" << Script << QStringList{".home/.config off", ".config"}
        << failure(TSettingsProblem::LeadsOffTheDrive, ".home", ".config");
    QTest::newRow("the settings folder's autostart leading off the drive")
        << "tmpfs"
        << "tool.AppImage" << AppImage() << QStringList{".home", ".config/autostart off"}
        << failure(TSettingsProblem::LeadsOffTheDrive, ".config", "autostart");
    QTest::newRow("a Wine prefix's drive_c leading off the drive")
        << "tmpfs"
        << "tool.exe" << Document << QStringList{".wine/drive_c off"}
        << failure(TSettingsProblem::LeadsOffTheDrive, ".wine", "drive_c");
    // A broken link counts as leading off the drive and is reported for the folder holding it.
    QTest::newRow("a link to nothing, that a program may make lead anywhere")
        << "folder"
        << "tool" << Script << QStringList{".home/.profile nowhere"}
        << failure(TSettingsProblem::LeadsOffTheDrive, ".home", ".profile");
    QTest::newRow("more entries than are looked at")
        << "folder"
        << "tool" << Script << QStringList{".config " + many}
        << failure(TSettingsProblem::TooManyEntries, ".config");
}

// A settings folder on the drive whose entries lead off it is not used: the program could
// write through them to the user's own files.
void TestStickSettings::foldersLeadingOffTheDriveAreNotUsed()
{
    QFETCH(QString, drive);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, beside);
    QFETCH(TSettingsFailure, failure);
    if (const QString why = MakeDrive(drive); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString program = WriteProgram(m_work.filePath(drive), name, content, beside);
    QVERIFY(!program.isEmpty());
    failure.Folder.replace("<p>", program);

    const auto given = StickSettingsEnvironment(program);
    QVERIFY(!given.Ok());
    QCOMPARE(given.Failure(), failure);
}

void TestStickSettings::make_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<std::optional<TSettingsProblem>>("problem"); // none: made
    QTest::addColumn<QString>("folder");                          // the one not made
    QTest::addColumn<QStringList>("made");                        // folders there afterwards

    // An empty optional marks rows where making succeeds.
    const std::optional<TSettingsProblem> made;
    const QStringList both{".home", ".config"};
    QTest::newRow("script") << "folder"
                            << "tool" << Script << QStringList() << made << "" << both;
    QTest::newRow("ELF program, its settings folder there already")
        << "folder"
        << "tool" << ElfProgram() << QStringList{".config"} << made << "" << both;
    QTest::newRow("AppImage") << "folder"
                              << "tool.AppImage" << AppImage() << QStringList() << made << ""
                              << both;
    QTest::newRow("document") << "folder"
                              << "notes" << Document << QStringList()
                              << std::optional(TSettingsProblem::NoSettings) << "" << QStringList();
    // 252 characters plus '.home' make 257, over the 255-byte name limit of common Linux
    // filesystems, so the first folder fails.
    QTest::newRow("name too long for the folder")
        << "folder" << QString(252, 'n') << Script << QStringList()
        << std::optional(TSettingsProblem::NameTooLong) << ".home" << QStringList();
    // Folders are made in order: '.home' is made before '.config' fails on the file, while a
    // failure at '.home' leaves '.config' unmade, as the next row expects.
    QTest::newRow("a file in the way")
        << "folder"
        << "tool" << Script << QStringList{".config file"}
        << std::optional(TSettingsProblem::InTheWay) << ".config" << QStringList{".home"};
    QTest::newRow("a link off the drive in the way")
        << "tmpfs"
        << "tool" << Script << QStringList{".home off"} << std::optional(TSettingsProblem::InTheWay)
        << ".home" << QStringList();
    QTest::newRow("read-only drive")
        << "small"
        << "tool" << Script << QStringList() << std::optional(TSettingsProblem::ReadOnly) << ".home"
        << QStringList();
    QTest::newRow("Windows program on ext4: its Wine prefix")
        << "ext4"
        << "tool.exe" << Document << QStringList() << made << "" << QStringList{".wine"};
    // exFAT has no symbolic links, which the Wine prefix needs here.
    QTest::newRow("Windows program on exFAT: no links for a Wine prefix")
        << "exfat"
        << "tool.exe" << Document << QStringList() << std::optional(TSettingsProblem::NoLinks)
        << ".wine" << QStringList();
}

void TestStickSettings::make()
{
    QFETCH(QString, drive);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, beside);
    QFETCH(std::optional<TSettingsProblem>, problem);
    QFETCH(QString, folder);
    QFETCH(QStringList, made);
    if (const QString why = MakeDrive(drive); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString program = WriteProgram(m_work.filePath(drive), name, content, beside);
    QVERIFY(!program.isEmpty());
    // m_small is set only for the 'small' kind, so only that drive turns read-only, and only after
    // the program is on it.
    if (m_small)
        QVERIFY(m_small->MakeReadOnly());

    const auto outcome = MakeStickSettings(program);
    QCOMPARE(outcome.Ok(), !problem.has_value());
    if (problem) {
        QCOMPARE(outcome.Failure().Problem, *problem);
        // An empty folder column skips the folder check, as for the document with nothing to make.
        if (!folder.isEmpty())
            QCOMPARE(outcome.Failure().Folder, program + folder);
    }
    for (const QString suffix : {".home", ".config", ".wine"}) {
        const QFileInfo folderMade(program + suffix);
        // A link in the folder's place does not count as made, so the row with a link off the
        // drive expects no folders.
        QCOMPARE(folderMade.isDir() && !folderMade.isSymLink(), made.contains(suffix));
        // A folder the row put there must still hold its 'kept' file, so making must not empty an
        // existing folder.
        if (beside.contains(suffix))
            QVERIFY(QFile::exists(program + suffix + "/kept"));
    }
    // Only the program and what the row put beside it and made: no link left from the test
    // for links.
    const QStringList entries =
        QDir(QFileInfo(program).path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Every entry must start with the program's file name; any other name fails the row with that
    // name shown.
    for (const QString& entry : entries)
        QVERIFY2(entry.startsWith(QFileInfo(program).fileName()), qPrintable(entry));
}

QTEST_GUILESS_MAIN(TestStickSettings)
#include "tst_sticksettings.moc"
