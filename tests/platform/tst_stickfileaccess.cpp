// Reading and replacing files whose names a stick chose: only regular files are read, never by
// waiting, and a replaced file is reached one real folder at a time and takes its name last.
#include "TestSupport.h"
#include "uFileReplace.h"
#include "uRegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Makes the parent folders first; a QVERIFY failure here only returns from this void helper, so it
// is recorded while the calling test carries on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestStickFileAccess : public QObject {
    Q_OBJECT

private slots:
    void readsOnlyRegularFilesWithinTheirBound_data();
    void readsOnlyRegularFilesWithinTheirBound();
    void replacesWithoutLeavingTheTrustedFolder_data();
    void replacesWithoutLeavingTheTrustedFolder();
    void replacedFileKeepsItsPermissions();
};

void TestStickFileAccess::readsOnlyRegularFilesWithinTheirBound_data()
{
    QTest::addColumn<QString>("kind");
    // TLinks is passed as int and cast back below, so the enum needs no metatype.
    QTest::addColumn<int>("links"); // TLinks
    QTest::addColumn<bool>("read");
    const int followed = int(TLinks::Followed);
    const int refused = int(TLinks::Refused);
    QTest::newRow("a file") << "file" << refused << true;
    // The bound is inclusive: 100 bytes are read, while 101 are refused.
    QTest::newRow("a file of exactly the bound") << "file at bound" << refused << true;
    QTest::newRow("a file one byte over") << "file over bound" << refused << false;
    QTest::newRow("a link, links followed") << "link" << followed << true;
    QTest::newRow("a link, links refused") << "link" << refused << false;
    QTest::newRow("a named pipe") << "fifo" << followed << false;
    // Following this link reaches a device that never ends, not a regular file, so nothing is
    // read.
    QTest::newRow("a link to /dev/zero") << "zero" << followed << false;
    QTest::newRow("a folder") << "folder" << followed << false;
    QTest::newRow("missing") << "missing" << followed << false;
}

void TestStickFileAccess::readsOnlyRegularFilesWithinTheirBound()
{
    QFETCH(QString, kind);
    QFETCH(int, links);
    QFETCH(bool, read);
    constexpr qint64 bound = 100;
    QTemporaryDir stick;
    const QString path = stick.filePath("lastrun.json");
    // Only the two bound rows change the content; every other file holds "{}".
    const QByteArray content = kind == "file at bound"     ? QByteArray(bound, 'x')
                               : kind == "file over bound" ? QByteArray(bound + 1, 'x')
                                                           : QByteArray("{}");
    if (kind.startsWith("file")) {
        Write(path, content);
    } else if (kind == "link") {
        Write(stick.filePath("target"), content);
        // The link target is relative, so it resolves inside the stick folder.
        QVERIFY(QFile::link("target", path));
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    }

    const std::optional<QByteArray> bytes = ReadRegularFile(path, bound, TLinks(links));
    QCOMPARE(bytes.has_value(), read);
    if (read)
        QCOMPARE(*bytes, content);
}

void TestStickFileAccess::replacesWithoutLeavingTheTrustedFolder_data()
{
    QTest::addColumn<QString>("data"); // what data/ is on the stick
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("written");
    QTest::newRow("a folder") << "folder"
                              << "data/lastrun.json" << true;
    QTest::newRow("a missing folder") << "missing"
                                      << "data/lastrun.json" << false;
    // Here data/ is a link to the user's folder; writing through it would touch that folder, so
    // the replace must fail.
    QTest::newRow("a link to the user's folder") << "link"
                                                 << "data/lastrun.json" << false;
    // The path climbs out of the stick with "..", which must be refused even though data/ is a
    // real folder.
    QTest::newRow("a step out") << "folder"
                                << "data/../../lastrun.json" << false;
    // Here the file name itself is a link to .profile; the write succeeds by replacing the link,
    // not the file it points to.
    QTest::newRow("a link by the file's name") << "file link"
                                               << "data/lastrun.json" << true;
}

void TestStickFileAccess::replacesWithoutLeavingTheTrustedFolder()
{
    QFETCH(QString, data);
    QFETCH(QString, relativePath);
    QFETCH(bool, written);
    QTemporaryDir temp;
    const QString stick = temp.filePath("STICK");
    const QString users = temp.filePath("home");
    Write(users + "/.profile", "mine\n");
    QDir().mkpath(stick);
    if (data == "folder" || data == "file link")
        QDir().mkpath(stick + "/data");
    if (data == "link")
        QVERIFY(QFile::link(users, stick + "/data"));
    if (data == "file link")
        QVERIFY(QFile::link(users + "/.profile", stick + "/data/lastrun.json"));

    const auto replaced = ReplaceFileContent(stick, relativePath, "{}");

    QCOMPARE(replaced.Ok(), written);
    // Every row checks that .profile is unchanged and that the home folder holds nothing new, so
    // no write may land outside the stick.
    QCOMPARE(ReadBytes(users + "/.profile"), QByteArray("mine\n"));
    QCOMPARE(QDir(users).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList(".profile"));
    if (written) {
        // The replaced name is now a regular file, no longer a link.
        QVERIFY(!QFileInfo(stick + "/data/lastrun.json").isSymLink());
        QCOMPARE(ReadBytes(stick + "/data/lastrun.json"), QByteArray("{}"));
    }
    // No new file is left behind beside the one it replaced.
    if (data != "link")
        QCOMPARE(QDir(stick + "/data").entryList(QDir::Files | QDir::Hidden).size(),
                 written ? 1 : 0);
}

void TestStickFileAccess::replacedFileKeepsItsPermissions()
{
    QTemporaryDir stick;
    Write(stick.filePath("autorun.sh"), "old");
    // Sets owner read, write and execute plus group read; the replaced file must keep this exact
    // set.
    QFile::setPermissions(stick.filePath("autorun.sh"), QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ExeOwner | QFile::ReadGroup);
    const QFile::Permissions before = QFile::permissions(stick.filePath("autorun.sh"));
    // ReplaceFileContent takes the stick folder and a path relative to it.
    QVERIFY(ReplaceFileContent(stick.path(), "autorun.sh", "new"));
    QCOMPARE(QFile::permissions(stick.filePath("autorun.sh")), before);
    QCOMPARE(ReadBytes(stick.filePath("autorun.sh")), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestStickFileAccess)
#include "tst_stickfileaccess.moc"
