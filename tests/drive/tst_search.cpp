/*
 * Checks SearchFiles against small trees built in a temporary folder and against GNU find run over
 * /usr. Each tree row is turned into files, folders and links by BuildTree, may lock one folder
 * while TWithoutReadOverride keeps root from reading past the lock, and compares the found paths,
 * made relative to the tree's root, as an ordered list. The GNU find rows compare sets and check
 * that no path comes twice. A last test makes names that are not text and checks they are skipped
 * and counted.
 */
#include "GnuFind.h"
#include "uSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TSearchInfo)

namespace {

// Root reads every folder whatever its mode. For the life of this object the calling thread
// gives up the two capabilities that let it, so a locked folder is locked for the search too.
class TWithoutReadOverride {
public:
    // Reads the thread's capabilities into m_saved; if capget fails nothing changes and m_lowered
    // stays false, so the destructor restores nothing.
    TWithoutReadOverride()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Only the effective set is lowered; the permitted set keeps both capabilities, which lets
        // the destructor raise them again.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Both capabilities are numbered below 32, so they sit in the first data word; the second
        // word is passed back unchanged.
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~TWithoutReadOverride()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    TWithoutReadOverride(const TWithoutReadOverride&) = delete;
    TWithoutReadOverride& operator=(const TWithoutReadOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

bool CanOpenFolder(const QString& path)
{
    DIR* dir = opendir(QFile::encodeName(path).constData());
    if (dir)
        closedir(dir);
    return dir != nullptr;
}

// Entries: "a/b.exe" a file (its folders made), "a/" a folder, "a -> target" a symbolic link.
void BuildTree(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        // An entry without ' -> ' splits into itself, so link.first() is the whole entry; with
        // one, link.last() is the target, stored as written, so a target such as '..' is read from
        // the link's folder.
        const QStringList link = entry.split(" -> ");
        const QString path = root + '/' + link.first();
        // The parent is made for every entry, so 'Sub/Deep/c.exe' needs no folder entries before
        // it.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (link.size() == 2) {
            QVERIFY(QFile::link(link.last(), path));
        } else if (entry.endsWith('/')) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

// As the rows expect, the two flags pick either a depth limit taken from the last field or every
// subfolder; with neither, only the folder itself is searched. Path stays empty for the test to
// set.
TSearchInfo AllSubDirs(const QString& mask)
{
    return {"", mask, false, true, 0};
}

TSearchInfo ToDepth(int depth)
{
    return {"", "*.exe", true, false, depth};
}

TSearchInfo FolderOnly()
{
    return {"", "*.exe", false, false, 0};
}

// The files GNU find reports for the same choices.
QSet<QString> FoundByGnuFind(const TSearchInfo& info)
{
    // '-print0' makes find end each path with a NUL byte, so names holding newlines still split
    // correctly.
    const QStringList arguments = GnuFindArguments(info, "-print0");
    QProcess find;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    find.setProcessEnvironment(environment);
    find.start("find", arguments);
    // Two minutes at most; qFatal ends the whole test program, not just this row.
    if (!find.waitForFinished(120000))
        qFatal("find did not finish");
    QSet<QString> paths;
    // The last path also ends in a NUL, leaving an empty piece that is skipped below.
    const QList<QByteArray> lines = find.readAllStandardOutput().split('\0');
    for (const QByteArray& line : lines) {
        if (!line.isEmpty())
            paths.insert(QFile::decodeName(line));
    }
    return paths;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void findsWhatTheChoicesAskFor_data();
    void findsWhatTheChoicesAskFor();
    void agreesWithGnuFind_data();
    void agreesWithGnuFind();
    void namesThatAreNotTextAreLeftOut();
};

void TestSearch::findsWhatTheChoicesAskFor_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("folder"); // appended to the tree's root to give the folder text
    QTest::addColumn<TSearchInfo>("info");
    QTest::addColumn<QString>("locked"); // a folder of the tree made unreadable
    QTest::addColumn<QStringList>("expected");

    const QStringList apps{"a.exe", "readme.txt", "Sub/b.exe", "Sub/Deep/c.exe",
                           "Sub/Deep/Deeper/d.exe"};
    const QStringList all{"a.exe", "Sub/b.exe", "Sub/Deep/c.exe", "Sub/Deep/Deeper/d.exe"};
    // Lists are compared, so order counts: a folder's own matches come first, then each subfolder
    // is searched fully before the next.
    QTest::newRow("all subfolders, own matches first, depth first")
        << apps << "" << AllSubDirs("*.exe") << "" << all;
    // The depth counts levels below the folder: 0 adds one level of subfolders, 1 adds two levels,
    // and -1 adds none.
    QTest::newRow("n = 0: the subfolders")
        << apps << "" << ToDepth(0) << "" << QStringList{"a.exe", "Sub/b.exe"};
    QTest::newRow("n = 1: two levels below")
        << apps << "" << ToDepth(1) << "" << QStringList{"a.exe", "Sub/b.exe", "Sub/Deep/c.exe"};
    QTest::newRow("n = 2: three levels below") << apps << "" << ToDepth(2) << "" << all;
    QTest::newRow("n = -1: the folder only")
        << apps << "" << ToDepth(-1) << "" << QStringList{"a.exe"};
    QTest::newRow("neither box: the folder only")
        << apps << "" << FolderOnly() << "" << QStringList{"a.exe"};
    // Here the search path ends in '/'; a doubled slash in the results would leave '/a.exe' after
    // the root is cut off.
    QTest::newRow("trailing / changes nothing") << apps << "/" << AllSubDirs("*.exe") << "" << all;
    QTest::newRow("empty mask finds nothing")
        << apps << "" << AllSubDirs("") << "" << QStringList{};
    // A hidden file matches like any other and a hidden subfolder is skipped, but a hidden search
    // folder is still searched.
    QTest::newRow("hidden file found, hidden folder not entered")
        << QStringList{".a.exe", ".Hidden/b.exe"} << "" << AllSubDirs("*.exe") << ""
        << QStringList{".a.exe"};
    QTest::newRow("hidden search folder searched")
        << QStringList{".Apps/a.exe", ".Apps/Sub/b.exe"} << "/.Apps" << AllSubDirs("*.exe") << ""
        << QStringList{".Apps/a.exe", ".Apps/Sub/b.exe"};
    QTest::newRow("folder x.exe entered, not matched")
        << QStringList{"x.exe/b.exe", "y.exe/"} << "" << AllSubDirs("*.exe") << ""
        << QStringList{"x.exe/b.exe"};
    const QStringList portable{"PORTABLE.exe", "portable.txt", "Tools/MyPortable.EXE",
                               "Tools/myportable.exe.bak", "Tools/tool.exe"};
    QTest::newRow("*portable*.exe in any letter case")
        << portable << "" << AllSubDirs("*portable*.exe") << ""
        << QStringList{"PORTABLE.exe", "Tools/MyPortable.EXE"};
    QTest::newRow("mask in capitals") << portable << "" << AllSubDirs("*PORTABLE*.EXE") << ""
                                      << QStringList{"PORTABLE.exe", "Tools/MyPortable.EXE"};
    QTest::newRow("*.AppImage as any mask")
        << QStringList{"Tool-x86_64.AppImage", "tool.exe", "Sub/other.appimage",
                       "Sub/Tool.AppImage.zsync"}
        << "" << AllSubDirs("*.AppImage") << ""
        << QStringList{"Tool-x86_64.AppImage", "Sub/other.appimage"};
    QTest::newRow("? stands for one character")
        << QStringList{"a1.exe", "Sub/a12.exe", "Sub/Deep/a.exe"} << "" << AllSubDirs("a?.exe")
        << "" << QStringList{"a1.exe"};
    QTest::newRow("brackets stand for themselves")
        << QStringList{"setup[1].exe", "Sub/setup1.exe"} << "" << AllSubDirs("setup[1].exe") << ""
        << QStringList{"setup[1].exe"};
    // Even with '*' only the file is found: links to folders are neither reported nor entered, or
    // paths through Loop and Self would appear.
    QTest::newRow("link cycle ends") << QStringList{"Sub/b.exe", "Sub/Loop -> ..", "Sub/Self -> ."}
                                     << "" << AllSubDirs("*") << "" << QStringList{"Sub/b.exe"};
    QTest::newRow("link to a file found; links to folders and broken links not")
        << QStringList{"a.exe", "Bin/tool.exe -> ../a.exe", "Bin/Apps.exe -> ../Bin",
                       "Bin/gone.exe -> missing"}
        << "" << AllSubDirs("*.exe") << "" << QStringList{"a.exe", "Bin/tool.exe"};
    QTest::newRow("unreadable folder skipped, the search goes on")
        << QStringList{"a.exe", "Locked/b.exe", "Open/c.exe"} << "" << AllSubDirs("*.exe")
        << "Locked" << QStringList{"a.exe", "Open/c.exe"};
}

void TestSearch::findsWhatTheChoicesAskFor()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, folder);
    QFETCH(TSearchInfo, info);
    QFETCH(QString, locked);
    QFETCH(QStringList, expected);

    // temp outlives withoutOverride, so the capabilities come back before the temporary folder is
    // removed.
    QTemporaryDir temp;
    const QString root = temp.path();
    BuildTree(root, tree);
    TWithoutReadOverride withoutOverride;
    if (!locked.isEmpty()) {
        // An empty permission set is mode 0: no reading or entering, even for the owner.
        QVERIFY(QFile::setPermissions(root + '/' + locked, {}));
        // A folder that still opens would not be locked for the search, so the row could test
        // nothing.
        if (CanOpenFolder(root + '/' + locked))
            QSKIP("this process reads folders whatever their mode (root with capabilities it "
                  "cannot give up)");
    }

    info.Path = root + folder;
    QStringList found;
    SearchFiles(info, found);

    // The owner's rights come back before the comparison, so the temporary folder can be removed
    // even when QCOMPARE fails and returns.
    if (!locked.isEmpty())
        QFile::setPermissions(root + '/' + locked,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList relative;
    for (const QString& path : found)
        relative.append(path.startsWith(root + '/') ? path.mid(root.size() + 1) : path);
    QCOMPARE(relative, expected);
}

void TestSearch::agreesWithGnuFind_data()
{
    QTest::addColumn<TSearchInfo>("info");
    QTest::newRow("* everywhere") << AllSubDirs("*");
    QTest::newRow("*.H everywhere") << AllSubDirs("*.H");
    QTest::newRow("lib?*.so* everywhere") << AllSubDirs("lib?*.so*");
    QTest::newRow("*.PY n = 2") << TSearchInfo{"", "*.PY", true, false, 2};
    QTest::newRow("* n = 0") << TSearchInfo{"", "*", true, false, 0};
    QTest::newRow("*a* n = 3") << TSearchInfo{"", "*a*", true, false, 3};
}

void TestSearch::agreesWithGnuFind()
{
    QFETCH(TSearchInfo, info);
    info.Path = "/usr";
    const QSet<QString> expected = FoundByGnuFind(info);
    // An empty expected set would let a search that finds nothing pass, so the row stops here.
    QVERIFY2(!expected.isEmpty(), "find found nothing: is it GNU find?");

    QStringList found;
    SearchFiles(info, found);
    const QSet<QString> foundSet(found.cbegin(), found.cend());
    QCOMPARE(found.size(), foundSet.size()); // no path twice
    QCOMPARE(foundSet - expected, QSet<QString>{});
    QCOMPARE(expected - foundSet, QSet<QString>{});
}

void TestSearch::namesThatAreNotTextAreLeftOut()
{
    // "caf\xe9" (Latin-1) would read as "caf\uFFFD", which is another, real folder here.
    QTemporaryDir temp;
    const QByteArray root = QFile::encodeName(temp.path());
    // Its name is the UTF-8 form of U+FFFD, the text a lossy decoding of the Latin-1 name would
    // give.
    const QByteArray lookalike = root + "/caf" + QString(QChar::ReplacementCharacter).toUtf8();
    for (const QByteArray& folder : {root + "/caf\xe9", lookalike})
        QCOMPARE(mkdir(folder.constData(), 0700), 0);
    for (const QByteArray& file : {root + "/caf\xe9/app.sh", lookalike + "/app.sh",
                                   root + "/bad\xff\xfename.sh", root + "/other.txt\xff"})
        QCOMPARE(::close(::open(file.constData(), O_CREAT | O_WRONLY, 0600)), 0);

    TSearchInfo info = AllSubDirs("*.sh");
    info.Path = temp.path();
    QStringList found;
    const int skipped = SearchFiles(info, found);
    // Only the lookalike's file is expected: the Latin-1 folder's file must not turn up under the
    // lookalike's text.
    QCOMPARE(found, QStringList{QFile::decodeName(lookalike + "/app.sh")});
    QCOMPARE(skipped, 2); // the folder caf\xe9 and bad\xff\xfename.sh; the .txt is no match
    QProcess::execute("rm", {"-rf", "--", temp.path()}); // QDir cannot name what is not text
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
