/*
 * Exercises the Linux platform layer against real files and processes: mountinfo parsing and mount
 * lookup, the systemd environment.d file, the single-instance lock with its folder checks, and the
 * machine settings file. Most tests create a TTempDrive first and keep it alive to the end, then
 * work under drive.ConfigHome() and the config, cache and runtime paths read back from the
 * environment. Tests that need the systemd generator, CAP_CHOWN or a mountable small filesystem
 * skip rather than fail where these are missing. Failure texts are compared whole, so any change
 * to the wording in TSettingsWords or TLockWords needs the matching expected string here changed
 * too.
 */
#include "SmallMount.h"
#include "TestSupport.h"
#include "uEnvironmentFile.h"
#include "uLockWords.h"
#include "uMachineSettings.h"
#include "uMountTable.h"
#include "uSettingsWords.h"
#include "uSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Who holds the lock once the copy asked for it; none when the lock was refused.
std::optional<TLockHolder> HolderAfterAcquiring(TSingleInstanceLock& lock)
{
    // Acquire's result converts to bool and Value() is read only on success, so a refusal maps to
    // nullopt and compares unequal to both holders in the QCOMPAREs below.
    const auto held = lock.Acquire();
    return held ? std::optional(held.Value()) : std::nullopt;
}

} // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies rows for the slot of the
// same name without that suffix, which then runs once per row.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void parsesMountInfo_data();
    void parsesMountInfo();
    void leavesOutMountPointsThatAreNotText();
    void findsMountPointOfPath_data();
    void findsMountPointOfPath();
    void environmentFileReadsBackThroughSystemd_data();
    void environmentFileReadsBackThroughSystemd();
    void environmentFileKeepsOtherLines();
    void environmentFileKeepsOtherLinesByteForByte();
    void environmentFileRefusesControlCharacters_data();
    void environmentFileRefusesControlCharacters();
    void environmentFileFailures();
    void singleInstanceLockIsExclusive();
    void lockFallsBackToAPrivateCacheFolder_data();
    void lockFallsBackToAPrivateCacheFolder();
    void lockRefusesWhatOthersCouldHold_data();
    void lockRefusesWhatOthersCouldHold();
    void machineSettingsKeepMin();
    void machineSettingsReportWriteFailure();
    void machineSettingsKeptOnAFullOrReadOnlyDisk_data();
    void machineSettingsKeptOnAFullOrReadOnlyDisk();
};

void TestPlatform::parsesMountInfo_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<QString>("source");

    // Fields follow the mountinfo layout: id, parent id, major:minor, root, mount point, options,
    // optional fields closed by "-", then fs type, source and super options; the parser has to
    // find the last three after the "-" however many optional fields precede it.
    QTest::newRow("root") << QByteArray("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw")
                          << "/"
                          << "ext4"
                          << "/dev/sda1";
    // With no optional fields the "-" follows the mount options directly, so the fs type cannot be
    // found by a fixed position.
    QTest::newRow("no optional fields")
        << QByteArray("30 22 8:17 / /mnt/usb rw - vfat /dev/sdb1 rw") << "/mnt/usb"
        << "vfat"
        << "/dev/sdb1";
    // The kernel writes blank, tab, newline and backslash in a mount point as the octal escapes
    // \040, \011, \012 and \134; the row expects each turned back into its character.
    QTest::newRow("escaped blank, tab, newline, backslash")
        << QByteArray(
               "31 22 8:17 / /media/a\\040b\\011c\\012d\\134e rw shared:5 - vfat /dev/sdb1 rw")
        << "/media/a b\tc\nd\\e"
        << "vfat"
        << "/dev/sdb1";
    // Raw UTF-8 bytes in the line must come back equal to the QString built from the same text
    // with fromUtf8.
    QTest::newRow("chinese")
        << QByteArray("32 22 8:17 / /media/alice/\xe8\xbd\xaf\xe4\xbb\xb6 rw - exfat /dev/sdc1 rw")
        << QString::fromUtf8("/media/alice/软件") << "exfat"
        << "/dev/sdc1";
}

void TestPlatform::parsesMountInfo()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, mountPoint);
    QFETCH(QString, fsType);
    QFETCH(QString, source);

    // A junk line before and blank lines after must yield no entries, so exactly one entry is
    // expected for each row.
    const QList<TMountEntry> entries = ParseMountInfo("not a mount line\n" + line + "\n\n");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].MountPoint, mountPoint);
    QCOMPARE(entries[0].FsType, fsType);
    QCOMPARE(entries[0].Source, source);
}

void TestPlatform::leavesOutMountPointsThatAreNotText()
{
    // "/media/caf\351" would read as "/media/caf\uFFFD", another folder's name.
    const QList<TMountEntry> entries =
        ParseMountInfo("31 22 8:17 / /media/caf\\351 rw - vfat /dev/sdb1 rw\n"
                       "32 22 8:18 / /media/ok rw - vfat /dev/sdc1 rw\n");
    // The undecodable line is dropped while the line after it is still read, so one bad mount
    // point does not end the parse.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].MountPoint, QString("/media/ok"));
}

void TestPlatform::findsMountPointOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mountPoint");

    // The expected mount point is the longest one that equals the path or is a whole-folder prefix
    // of it: "/media/alice/STICK/Apps/x" matches both "/" and "/media/alice/STICK", and the longer
    // wins.
    QTest::newRow("inside a stick") << "/media/alice/STICK/Apps/x"
                                    << "/media/alice/STICK";
    QTest::newRow("the stick itself") << "/media/alice/STICK"
                                      << "/media/alice/STICK";
    // "/media/alice/STICKER/x" begins with the text "/media/alice/STICK" but not with it followed
    // by "/", so only "/" matches.
    QTest::newRow("a longer name is another folder") << "/media/alice/STICKER/x"
                                                     << "/";
    // Both STICK and STICK/inner match this path; the inner mount is longer and wins.
    QTest::newRow("nested mount wins") << "/media/alice/STICK/inner/a"
                                       << "/media/alice/STICK/inner";
    QTest::newRow("root filesystem") << "/home/alice/x"
                                     << "/";
}

void TestPlatform::findsMountPointOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, mountPoint);

    const QList<TMountEntry> mounts = {{"/", "ext4", "/dev/sda1"},
                                       {"/media/alice/STICK", "vfat", "/dev/sdb1"},
                                       {"/media/alice/STICK/inner", "ext4", "/dev/sdc1"}};
    QCOMPARE(MountPointOf(mounts, path), mountPoint);
}

void TestPlatform::environmentFileReadsBackThroughSystemd_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "/media/alice/STICK";
    QTest::newRow("blank") << "/media/alice/MY STICK";
    QTest::newRow("dollar") << "/media/alice/$HOME$$x";
    QTest::newRow("backslash") << "/media/alice/a\\b";
    QTest::newRow("quotes and backtick") << "/media/\"a\"/'b'/`c`";
    QTest::newRow("chinese") << QString::fromUtf8("/media/alice/软件盘");
    QTest::newRow("percent codes") << "/media/alice/%f %% %u";
    QTest::newRow("command substitution") << "/media/alice/$(touch x)${HOME}";
}

void TestPlatform::environmentFileReadsBackThroughSystemd()
{
    QFETCH(QString, value);
    // The generator is run directly, so the test needs no running user session but does need the
    // generator installed at this path.
    const QString generator =
        "/usr/lib/systemd/user-environment-generators/30-systemd-environment-d-generator";
    if (!QFile::exists(generator))
        QSKIP("systemd's environment.d generator is not installed");

    TTempDrive drive;
    // The generator is pointed at drive.ConfigHome() below, so this write only passes if the user
    // file lies under that folder.
    QVERIFY(TEnvironmentFile(TEnvironmentFile::UserFilePath()).Write("removedrive", value));

    // The generator prints shell assignments; let a shell read the value back from them.
    QProcess shell;
    // The environment starts empty, so only these two variables reach the generator and the shell,
    // and nothing from the test's own environment can supply removedrive.
    QProcessEnvironment environment;
    environment.insert("XDG_CONFIG_HOME", drive.ConfigHome());
    environment.insert("HOME", QDir::homePath());
    shell.setProcessEnvironment(environment);
    // Under sh -c the argument after the script becomes $0, so the generator path never enters the
    // script text; eval applies its assignments, and printf %s prints the value with no added
    // newline so it compares exactly.
    shell.start("/bin/sh", {"-c", "eval \"$(\"$0\")\"; printf %s \"$removedrive\"", generator});
    QVERIFY(shell.waitForFinished());
    // Each row's dollar, backtick, percent, quote and backslash must come back literally, neither
    // expanded nor run.
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), value);
}

void TestPlatform::environmentFileKeepsOtherLines()
{
    TTempDrive drive;
    const QString path = TEnvironmentFile::UserFilePath();
    // The user file's folder may not yet exist in a fresh drive, so it is made before seeding.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile seeded(path);
    QVERIFY(seeded.open(QIODevice::WriteOnly));
    seeded.write("OTHER=1\nremovedrive=\"/old\"\n");
    seeded.close();

    const TEnvironmentFile file(path);
    QVERIFY(file.Write("removedrive", "/new"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The old removedrive assignment is replaced and OTHER=1 stays untouched.
    QCOMPARE(written.readAll(), QByteArray("OTHER=1\nremovedrive=\"/new\"\n"));
}

void TestPlatform::environmentFileKeepsOtherLinesByteForByte()
{
    TTempDrive drive;
    const QString path = TEnvironmentFile::UserFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile seeded(path);
    QVERIFY(seeded.open(QIODevice::WriteOnly));
    // The seed holds a comment, a blank line, a CRLF line, bytes that are not UTF-8 and an
    // indented last line with no final newline.
    seeded.write("# comment\n\nA=\"x y\"\r\nremovedrive=\"/old\"\nB=\xff\xfe\n  C=1");
    seeded.close();

    QVERIFY(TEnvironmentFile(path).Write("removedrive", "/new"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Every other line is kept byte for byte, the old removedrive line goes, a newline is added
    // after "  C=1" and the new assignment comes last.
    QCOMPARE(written.readAll(),
             QByteArray("# comment\n\nA=\"x y\"\r\nB=\xff\xfe\n  C=1\nremovedrive=\"/new\"\n"));
}

void TestPlatform::environmentFileRefusesControlCharacters_data()
{
    QTest::addColumn<QString>("value");
    // A line break or carriage return would put a second assignment on a line of its own, so the
    // write must be refused.
    QTest::newRow("line break") << "/media/x\nLD_PRELOAD=/tmp/evil.so";
    QTest::newRow("carriage return") << "/media/x\rLD_PRELOAD=/tmp/evil.so";
    QTest::newRow("tab") << "/media/a\tb";
    // Escape and delete count as control characters too, not only line breaks.
    QTest::newRow("escape") << "/media/a\x1b[2Jb";
    QTest::newRow("delete") << "/media/a\x7f";
}

void TestPlatform::environmentFileRefusesControlCharacters()
{
    QFETCH(QString, value);
    TTempDrive drive;
    const QString path = TEnvironmentFile::UserFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile seeded(path);
    QVERIFY(seeded.open(QIODevice::WriteOnly));
    seeded.write("removedrive=\"/old\"\n");
    seeded.close();

    // Write's result is false on refusal and carries a failure that TSettingsWords turns into
    // text.
    const auto written = TEnvironmentFile(path).Write("removedrive", value);
    QVERIFY(!written);
    QCOMPARE(TSettingsWords::EnvironmentFailure(written.Failure()),
             "無法為登入工作階段保存 removedrive：它的值「" + value + "」含有換行或其他控制字元");
    // The refused write must leave the seeded file exactly as it was.
    QFile unchanged(path);
    QVERIFY(unchanged.open(QIODevice::ReadOnly));
    QCOMPARE(unchanged.readAll(), QByteArray("removedrive=\"/old\"\n"));
}

void TestPlatform::environmentFileFailures()
{
    TTempDrive drive;
    const QString path = TEnvironmentFile::UserFilePath();
    const QString folder = QFileInfo(path).absolutePath();

    // A file where the folder should be: the environment cannot be opened, nothing is written.
    QFile blocker(folder);
    // An empty file at the folder's path keeps that folder from being made.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!TEnvironmentFile(path).Write("removedrive", "/x"));

    // A folder where the file should be: the write itself fails, with the registry's text
    // first, then the file and that it is left as it was.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkpath(path));
    const auto written = TEnvironmentFile(path).Write("removedrive", "/x");
    QVERIFY(!written);
    QCOMPARE(TSettingsWords::EnvironmentFailure(written.Failure()),
             "Failed to set data for 'removedrive': \"" + path +
                 "\" cannot be read; it is left as it was");
}

void TestPlatform::singleInstanceLockIsExclusive()
{
    TTempDrive drive;
    // With XDG_RUNTIME_DIR set, the lock file has to lie under it.
    QVERIFY(
        TSingleInstanceLock::LockFilePath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    {
        // first and second live only in this block; leaving it destroys both, which must release
        // the lock.
        TSingleInstanceLock first;
        QCOMPARE(HolderAfterAcquiring(first), std::optional(TLockHolder::ThisCopy));
        TSingleInstanceLock second;
        // A second lock object in the same process is still refused, so the hold belongs to the
        // object, not to the process.
        QCOMPARE(HolderAfterAcquiring(second), std::optional(TLockHolder::AnotherCopy));
    }
    TSingleInstanceLock afterFirstEnded;
    // A new object after the first is gone gets the lock, so a destroyed holder leaves nothing
    // that still blocks.
    QCOMPARE(HolderAfterAcquiring(afterFirstEnded), std::optional(TLockHolder::ThisCopy));
}

void TestPlatform::lockFallsBackToAPrivateCacheFolder_data()
{
    QTest::addColumn<bool>("cacheHomeSet");
    QTest::newRow("XDG_CACHE_HOME") << true;
    QTest::newRow("~/.cache, made with its parents") << false;
}

void TestPlatform::lockFallsBackToAPrivateCacheFolder()
{
    QFETCH(bool, cacheHomeSet);
    TTempDrive drive;
    // Without a runtime folder the lock has to fall back to the cache folder.
    qunsetenv("XDG_RUNTIME_DIR");
    if (!cacheHomeSet)
        qunsetenv("XDG_CACHE_HOME");
    // For example, with XDG_CACHE_HOME unset and HOME=/h, the expected lock is
    // /h/.cache/velmo/VELMO.lock.
    const QString folder = (cacheHomeSet ? qEnvironmentVariable("XDG_CACHE_HOME")
                                         : qEnvironmentVariable("HOME") + "/.cache") +
                           "/velmo";
    QCOMPARE(TSingleInstanceLock::LockFilePath(), folder + "/VELMO.lock");

    TSingleInstanceLock first;
    QCOMPARE(HolderAfterAcquiring(first), std::optional(TLockHolder::ThisCopy));
    struct stat status = {};
    // The folder is checked only after Acquire, which has to make it, together with its parents in
    // the ~/.cache row.
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    // The 07777 mask keeps the setuid, setgid and sticky bits, so the folder must be exactly 0700
    // with none of them set.
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
    TSingleInstanceLock second;
    QCOMPARE(HolderAfterAcquiring(second), std::optional(TLockHolder::AnotherCopy));
}

void TestPlatform::lockRefusesWhatOthersCouldHold_data()
{
    QTest::addColumn<bool>("inRuntimeFolder"); // else in the cache folder
    QTest::addColumn<QString>("made");         // what stands where the lock or its folder goes
    QTest::addColumn<QString>("reason");       // {folder}: the folder of the lock

    // Reasons are compared whole after {folder} is filled in, so they must match TLockWords' text
    // exactly.
    const QString notAFile = "它不是一般檔案";
    const QString notPrivate = "{folder} 必須是您自己的資料夾，而且其他人都不能開啟";
    QTest::newRow("lock is a folder") << true << "folder" << notAFile;
    QTest::newRow("lock is a fifo") << true << "fifo" << notAFile;
    QTest::newRow("lock is a link to a file") << true << "link to a file" << notAFile;
    QTest::newRow("lock is a link to nothing") << true << "link to nothing" << notAFile;
    QTest::newRow("lock in the cache folder is a fifo") << false << "fifo" << notAFile;
    QTest::newRow("cache folder open to others") << false << "open folder" << notPrivate;
    QTest::newRow("cache folder is a link") << false << "link to a private folder" << notPrivate;
    QTest::newRow("cache folder is a file") << false << "file" << notPrivate;
    QTest::newRow("cache folder of another user") << false << "another user's folder" << notPrivate;
}

void TestPlatform::lockRefusesWhatOthersCouldHold()
{
    QFETCH(bool, inRuntimeFolder);
    QFETCH(QString, made);
    QFETCH(QString, reason);
    TTempDrive drive;
    if (!inRuntimeFolder)
        qunsetenv("XDG_RUNTIME_DIR");
    const QString lock = TSingleInstanceLock::LockFilePath();
    const QString folder = QFileInfo(lock).path();
    // In cache-folder rows other than fifo, the object under test stands where the velmo folder
    // goes; in every other row that folder is first made private and the object stands at the lock
    // path.
    const bool madeIsTheFolder = !inRuntimeFolder && made != "fifo";
    if (!madeIsTheFolder)
        QVERIFY(
            QDir().mkpath(folder) &&
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString path = madeIsTheFolder ? folder : lock;
    const QString elsewhere = drive.Root(); // a folder of the user's that is not the lock's
    const QByteArray name = QFile::encodeName(path);
    // The "folder" row makes a folder at the lock path; the other two make the cache folder
    // itself.
    if (made == "folder" || made == "open folder" || made == "another user's folder")
        QVERIFY(QDir().mkdir(path));
    if (made == "open folder")
        QVERIFY(::chmod(name.constData(), 0755) == 0);
    // Changing the owner needs CAP_CHOWN; without it the row is skipped rather than failed.
    if (made == "another user's folder" && ::chown(name.constData(), 65534, 65534) != 0)
        QSKIP("this user cannot give a folder to another user (no CAP_CHOWN)");
    if (made == "fifo")
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    // The file is made elsewhere in the drive and then renamed onto the folder's path.
    if (made == "file")
        QVERIFY(QFile(drive.WriteFile("file")).rename(path));
    if (made == "link to a file")
        QVERIFY(QFile::link(drive.WriteFile("file"), path));
    // The target does not exist; a lock that followed the link would create elsewhere/nothing,
    // which the last check forbids.
    if (made == "link to nothing")
        QVERIFY(QFile::link(elsewhere + "/nothing", path));
    // The target folder is private, so only its being a link can cause the refusal.
    if (made == "link to a private folder") {
        QVERIFY(QDir().mkdir(elsewhere + "/private"));
        QVERIFY(::chmod(QFile::encodeName(elsewhere + "/private").constData(), 0700) == 0);
        QVERIFY(QFile::link(elsewhere + "/private", path));
    }

    TSingleInstanceLock copy;
    const auto held = copy.Acquire();
    QVERIFY(!held);
    // The expected text is the lock path followed by the row's reason, with {folder} replaced by
    // the lock's folder.
    QCOMPARE(TLockWords::Failure(held.Failure()),
             "無法鎖定 " + lock + "：" + QString(reason).replace("{folder}", folder));
    QVERIFY(!QFileInfo::exists(elsewhere + "/nothing")); // nothing made through a link
}

void TestPlatform::machineSettingsKeepMin()
{
    TTempDrive drive;
    const TMachineSettings settings;
    // Before any write, ReadMin gives an empty string.
    QCOMPARE(settings.ReadMin(), QString());
    QVERIFY(settings.WriteMin("1"));
    QCOMPARE(settings.ReadMin(), QString("1"));
    // The settings file must lie under the drive's config home, so the test touches nothing
    // outside the drive.
    QVERIFY(TMachineSettings::FilePath().startsWith(drive.ConfigHome()));
}

void TestPlatform::machineSettingsReportWriteFailure()
{
    TTempDrive drive;
    // A plain file named velmo in the config home occupies the path where the settings folder must
    // be made, so WriteMin has to return false.
    QFile blocker(drive.ConfigHome() + "/velmo");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!TMachineSettings().WriteMin("1"));
}

void TestPlatform::machineSettingsKeptOnAFullOrReadOnlyDisk_data()
{
    // AddFullAndReadOnlyRows supplies the bool column full that the test reads.
    AddFullAndReadOnlyRows();
}

// The settings file is put in place whole or not at all: the old one survives a failed write.
void TestPlatform::machineSettingsKeptOnAFullOrReadOnlyDisk()
{
    QFETCH(bool, full);
    TTempDrive drive;
    // TSmallMount mounts a small filesystem over the config home; mounting can be refused, in
    // which case the test skips and reports config.Why().
    TSmallMount config(drive.ConfigHome());
    if (!config.Mounted())
        QSKIP(qPrintable("this test mounts a small filesystem, and cannot here: " + config.Why()));
    // A first write succeeds before the disk is filled or made read-only, giving a known file to
    // compare against later.
    QVERIFY(TMachineSettings().WriteMin("0"));
    QFile file(TMachineSettings::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // With full true the filesystem is filled up; with false it is made read-only.
    QVERIFY(full ? config.FillUp() : config.MakeReadOnly());

    QVERIFY(!TMachineSettings().WriteMin("1"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // After the failed write the file must hold exactly the earlier bytes, not a truncated or
    // partial file.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(TMachineSettings().ReadMin(), QString("0"));
}

// QTEST_GUILESS_MAIN builds main with only a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
