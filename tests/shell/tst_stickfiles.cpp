// Files on a stick that whoever had the stick planted: links to the user's files, folders and
// devices, named pipes, endless and huge files where VELMO keeps its own files. VELMO starts,
// works and starts again; nothing outside the stick changes, and where it refuses it says why.
#include "MainWindowProbe.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uFrmMain.h"
#include "uFrmOption.h"
#include "uSayWhy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The user's own files that links on the stick point at.
class TUsersFiles {
public:
    // Gives links from the stick each kind of target: a dotfile, an empty folder, a folder with a
    // file, an SQLite database and, where allowed, a device node.
    TUsersFiles()
    {
        Write(".profile", "export PATH=$HOME/bin:$PATH\n");
        QDir(Path()).mkpath("autostart");
        Write("folder/notes.txt", "my notes\n");
        MakeOtherProgramsDatabase();
        // Of the kernel's null device: writing to it loses nothing, replacing it would.
        m_hasDevice = mknod(QFile::encodeName(Path() + "/device").constData(), S_IFCHR | 0666,
                            makedev(1, 3)) == 0;
    }

    QString Path() const { return m_folder.path(); }
    bool HasDevice() const { return m_hasDevice; }

    // Every entry below the folder: its kind, and a file's content as a hash.
    QMap<QString, QByteArray> Snapshot() const
    {
        QMap<QString, QByteArray> entries;
        // Walks the folder recursively, taking hidden and system entries such as .profile and the
        // device node, but not . and ..
        QDirIterator it(Path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat info {};
            // lstat, not stat, so a link is recorded as a link and never followed; if lstat fails,
            // info stays zeroed.
            lstat(QFile::encodeName(path).constData(), &info);
            // The file-type bits in octal, e.g. 100000 for a regular file and 20000 for a
            // character device.
            QByteArray kind = QByteArray::number(info.st_mode & S_IFMT, 8);
            if (S_ISREG(info.st_mode)) {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                // Regular files also get a SHA-256 of their content, so any change in bytes shows;
                // other entries are compared by type alone.
                kind +=
                    ' ' +
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            }
            // Keys are paths relative to the folder, starting with /, so two snapshots compare
            // entry by entry.
            entries.insert(path.mid(Path().size()), kind);
        }
        return entries;
    }

private:
    void Write(const QString& relativePath, const QByteArray& content) const
    {
        const QString path = Path() + '/' + relativePath;
        // Makes parent folders first, e.g. folder/ for folder/notes.txt.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }

    void MakeOtherProgramsDatabase() const
    {
        sqlite3* db = nullptr;
        // A database with a table of its own, used both as a link target and as a copied
        // catalogue.
        sqlite3_open(QFile::encodeName(Path() + "/history.sqlite").constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE places (url TEXT); "
                     "INSERT INTO places VALUES ('https://example.org/')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    QTemporaryDir m_folder;
    // Set in the constructor only when mknod made the device node, which usually needs root;
    // device rows are skipped when false.
    bool m_hasDevice = false;
};

// VELMO in its folder on the stick, with the start script autorun.sh calls.
struct TStick {
    TStick()
    {
        // The program sits in root/VELMO, so PathOf("data/...") names the files it keeps beside
        // it.
        Drive.SetProgramPath(Drive.Root() + "/VELMO/velmo");
        Drive.WriteFile("VELMO/velmo.sh", "#!/bin/sh\n");
    }
    QString PathOf(const QString& relativePath) const
    {
        return Drive.Root() + "/VELMO/" + relativePath;
    }
    // Puts a link, or another kind of file, in place of whatever the stick holds by that name.
    void Replace(const QString& relativePath) const
    {
        // Names starting with autorun live at the stick's root, the rest below the VELMO folder;
        // StickPath uses the same rule.
        const QString path = relativePath.startsWith("autorun") ? Drive.Root() + '/' + relativePath
                                                                : PathOf(relativePath);
        // isDir follows links, so isSymLink is checked too: only a real folder is removed with its
        // contents, while a file or link, even one to a folder, goes through QFile::remove and its
        // target is left alone.
        QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? QDir(path).removeRecursively()
                                                                : QFile::remove(path);
    }

    // Declared before Messages, so the drive is made before the messenger scope and destroyed
    // after it.
    TTempDrive Drive;
    TMessengerScope Messages;
};

// One run of VELMO: start, the commands that write on the stick, and the end.
void RunVelmo(bool withCommands)
{
    Tdm data;
    // The catalogue is opened with failures reported as messages, so a refused file still lets the
    // run go on.
    OpenCatalogueOrSayWhy(data);
    TestCatalogue() = &data;
    {
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        window.show();
        if (withCommands) {
            TfrmOption options{TestEnvironment()};
            // One of the writes on the stick this run exercises.
            options.findChild<QPushButton*>("RzButtonCreateFile")->click();
            // Static, so it counts across every call in the test program and each group gets a new
            // name: Tools 1, then Tools 2, and so on.
            static int run = 0;
            Guarded([] { TestCatalogue()->AddShortCutGroup({QString("Tools %1").arg(++run), 1}); });
        }
    }
    // Cleared only after the window's block has closed, so no window outlives the catalogue it was
    // given.
    TestCatalogue() = nullptr;
}

QString StickPath(const TStick& stick, const QString& name)
{
    return name.startsWith("autorun") ? stick.Drive.Root() + '/' + name : stick.PathOf(name);
}

} // namespace

class TestStickFiles : public QObject {
    Q_OBJECT

private slots:
    void linksLeadNothingOffTheStick_data();
    void linksLeadNothingOffTheStick();
    void otherProgramsDatabaseIsLeftAsItIs();
    void strangeFilesDoNotStallTheStart_data();
    void strangeFilesDoNotStallTheStart();
};

void TestStickFiles::linksLeadNothingOffTheStick_data()
{
    QTest::addColumn<QString>("onStick");  // below VELMO's folder, or at the stick's root
    QTest::addColumn<QString>("linkedTo"); // below the user's folder
    QTest::addColumn<QString>("refusal");  // what the one message at start says, if any

    // Expected refusal when the catalogue is a link; the data rows expect a different text.
    const QString catalogueLink = "是指向其他檔案的連結";
    // Rows with an empty refusal expect the run to go on, showing only the create-file notice.
    QTest::newRow("lastrun.json to a file") << "data/lastrun.json"
                                            << ".profile" << QString();
    QTest::newRow("lastrun.json to a device") << "data/lastrun.json"
                                              << "device" << QString();
    QTest::newRow("lastrun.json dangling") << "data/lastrun.json"
                                           << "autostart/x.desktop" << QString();
    QTest::newRow("autorun.inf to a file") << "autorun.inf"
                                           << ".profile" << QString();
    QTest::newRow("autorun.sh to a file") << "autorun.sh"
                                          << ".profile" << QString();
    QTest::newRow("autorun.sh dangling") << "autorun.sh"
                                         << "autostart/velmo.desktop" << QString();
    QTest::newRow("autorun.inf to a device") << "autorun.inf"
                                             << "device" << QString();
    // Every link put in place of the catalogue must be refused, whether it points at a database, a
    // file or nothing.
    QTest::newRow("catalogue to a database") << "data/velmo.db"
                                             << "history.sqlite" << catalogueLink;
    QTest::newRow("catalogue to a file") << "data/velmo.db"
                                         << ".profile" << catalogueLink;
    QTest::newRow("catalogue dangling") << "data/velmo.db"
                                        << "autostart/velmo.db" << catalogueLink;
    QTest::newRow("journal to a file") << "data/velmo.db-journal"
                                       << ".profile" << QString();
    QTest::newRow("data to a folder") << "data"
                                      << "folder"
                                      << "是指向其他位置的連結";
    QTest::newRow("data dangling") << "data"
                                   << "autostart/data"
                                   << "是指向其他位置的連結";
}

void TestStickFiles::linksLeadNothingOffTheStick()
{
    QFETCH(QString, onStick);
    QFETCH(QString, linkedTo);
    QFETCH(QString, refusal);
    TUsersFiles users;
    if (linkedTo == "device" && !users.HasDevice())
        QSKIP("a device node cannot be made here (needs root outside a container)");
    TStick stick;
    // The first run on a clean stick creates the files that Replace then swaps for links.
    RunVelmo(true); // the catalogue and every file VELMO writes are there
    stick.Replace(onStick);
    // The target lies in the user's folder; dangling rows name entries that do not exist there.
    QVERIFY(QFile::link(users.Path() + '/' + linkedTo, StickPath(stick, onStick)));
    // Taken after the link is planted, so only changes made by the runs below count.
    const QMap<QString, QByteArray> before = users.Snapshot();
    // Messages from the setup run are dropped, so the checks see only the two runs below.
    stick.Messages.Messenger->Shown.clear();

    // One run with the writing commands, then a plain start, to cover writing through the link and
    // starting again with it.
    RunVelmo(true);
    RunVelmo(false);

    // Any write, replacement or new entry in the user's folder changes the snapshot.
    QCOMPARE(users.Snapshot(), before);
    const QStringList texts = stick.Messages.Messenger->Texts();
    if (refusal.isEmpty()) {
        // Every message shown must be the create-file notice, matched by how it begins.
        for (const QString& text : texts)
            QVERIFY2(text.startsWith("文件autorun.inf在根目录创建"), qPrintable(text));
    } else {
        QVERIFY(!texts.isEmpty());
        // The refusal must come first, since it is given at start.
        QVERIFY2(texts.first().contains(refusal), qPrintable(texts.first()));
    }
}

void TestStickFiles::otherProgramsDatabaseIsLeftAsItIs()
{
    TUsersFiles users;
    TStick stick;
    // No run has happened yet, so the data folder is made here.
    QDir().mkpath(stick.PathOf("data"));
    QVERIFY(QFile::copy(users.Path() + "/history.sqlite", stick.PathOf("data/velmo.db")));
    // Compared byte for byte after the run: the copied database must not be written to.
    const QByteArray before = ReadBytes(stick.PathOf("data/velmo.db"));

    RunVelmo(true);

    QCOMPARE(ReadBytes(stick.PathOf("data/velmo.db")), before);
    const QStringList texts = stick.Messages.Messenger->Texts();
    QVERIFY(!texts.isEmpty());
    // The first message must carry the refusal text for another program's database.
    QVERIFY2(texts.first().contains("是其他程式的資料庫"), qPrintable(texts.first()));
}

void TestStickFiles::strangeFilesDoNotStallTheStart_data()
{
    QTest::addColumn<QString>("onStick");
    QTest::addColumn<QString>("kind");
    // Three files times five kinds: 15 rows, each named after its file and kind.
    for (const QString name : {"data/lastrun.json", "data/velmo.db", "data/velmo.db-journal"}) {
        for (const QString kind :
             {"named pipe", "link to /dev/zero", "2 GB sparse", "folder", "character device"})
            QTest::newRow(qPrintable(name + ", " + kind)) << name << kind;
    }
}

void TestStickFiles::strangeFilesDoNotStallTheStart()
{
    QFETCH(QString, onStick);
    QFETCH(QString, kind);
    TStick stick;
    // A normal first run creates the files the row then replaces.
    RunVelmo(false);
    stick.Replace(onStick);
    const QByteArray path = QFile::encodeName(stick.PathOf(onStick));
    if (kind == "named pipe") {
        // Opening a named pipe for reading blocks until a writer opens it.
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
    } else if (kind == "link to /dev/zero") {
        // Reading /dev/zero never reaches an end.
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "2 GB sparse") {
        QFile file(path);
        // 2 << 30 is 2,147,483,648 bytes; resize extends the new file without writing its data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (mknod(path.constData(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
        QSKIP("a device node cannot be made here (needs root outside a container)");
    }
    stick.Messages.Messenger->Shown.clear();

    QElapsedTimer started;
    started.start();
    // Only this start is timed, without the writing commands.
    RunVelmo(false);

    // The start must end within 2,000 ms; on failure the message prints the elapsed time.
    QVERIFY2(started.elapsed() < 2000, qPrintable(QString::number(started.elapsed())));
    // At most one message: a single refusal is allowed, repeated ones are not.
    QVERIFY2(stick.Messages.Messenger->Shown.size() <= 1,
             qPrintable(stick.Messages.Messenger->Texts().join('\n')));
}

QTEST_MAIN(TestStickFiles)
#include "tst_stickfiles.moc"
