/*
 * Checks DeleteTree against folder trees built on a temporary drive. Each row gives a layout, the
 * path to pass, the expected result and the paths that must stay or go afterwards. The program
 * path is set inside the drive so that refusing the data folder, or a folder holding it, can be
 * tried. Rows also cover read-only files, links leading out of the tree, a trailing slash, Chinese
 * names and paths that must be refused with nothing touched.
 */
#include "TestSupport.h"
#include "uDeleteTree.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Read bits for everyone and no write bit; given to files marked "!" in a layout.
constexpr auto ReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

class TestDeleteTree : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteTree_data();
    void deleteTree();

private:
    // Owned drive: init makes a new one and cleanup destroys it, so a row never sees files made by
    // another.
    std::unique_ptr<TTempDrive> m_drive;
};

void TestDeleteTree::init()
{
    m_drive = std::make_unique<TTempDrive>();
}

void TestDeleteTree::cleanup()
{
    m_drive.reset();
}

void TestDeleteTree::deleteTree_data()
{
    // Layout entries: "path" a file, "path/" a folder, "!path" a file that grants nobody write
    // access, "path>target" a symbolic link; paths are inside the drive.
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("argument"); // inside the drive; "<drive>" for the drive
    QTest::addColumn<bool>("result");
    // Paths that must exist afterwards; "gone" lists paths that must neither exist nor be left
    // behind as a dangling link.
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("gone");

    const QStringList tree{"T/a.txt", "T/.hidden", "T/.config/", "T/sub/deeper/b.txt", "T/empty/"};
    QTest::newRow("hidden files and nested folders")
        << tree << "T" << true << QStringList() << QStringList{"T"};
    QTest::newRow("same with a trailing /")
        << tree << "T/" << true << QStringList() << QStringList{"T"};

    // The read-only file stays, so DeleteTree reports false, yet everything else is still removed,
    // the whole sibling folder T/gone included; T/keep and T remain because they still hold the
    // file.
    const QStringList readOnly{"T/a", "T/keep/other.txt", "!T/keep/ro.txt", "T/gone/x"};
    const QStringList stays{"T/keep/ro.txt"};
    const QStringList goes{"T/a", "T/keep/other.txt", "T/gone"};
    QTest::newRow("read-only file") << readOnly << "T" << false << stays << goes;
    QTest::newRow("read-only file, trailing /") << readOnly << "T/" << false << stays << goes;

    QTest::newRow("missing folder")
        << QStringList() << "nothing" << false << QStringList() << QStringList();
    QTest::newRow("a file, not a folder")
        << QStringList{"T/a"} << "T/a" << false << QStringList{"T/a"} << QStringList();

    const QStringList outside{"Outside/precious.txt", "Outside/sub/more.txt"};
    // Links inside T are removed as links, the broken one too, while Outside keeps every file they
    // pointed at.
    QTest::newRow("links out of the tree") << QStringList{"Outside/precious.txt",
                                                          "Outside/sub/more.txt",
                                                          "T/x",
                                                          "T/folderlink>Outside",
                                                          "T/filelink>Outside/precious.txt",
                                                          "T/broken>Outside/none"}
                                           << "T" << true << outside << QStringList{"T"};
    // T is itself a link and the argument ends in "/": the link goes, but nothing under Outside is
    // removed.
    QTest::newRow("the folder is a link")
        << QStringList{"Outside/precious.txt", "Outside/sub/more.txt", "T>Outside"} << "T/" << true
        << outside << QStringList{"T"};

    QTest::newRow("Chinese names") << QStringList{"程序/工具/說明.txt", "程序/.隱藏", "程序/空/"}
                                   << "程序" << true << QStringList() << QStringList{"程序"};

    const QStringList untouched{"T/a"};
    QTest::newRow("empty path") << untouched << "" << false << untouched << QStringList();
    // The drive's root, with or without a slash, is refused and nothing under it changes.
    QTest::newRow("filesystem root")
        << untouched << "<drive>" << false << untouched << QStringList();
    QTest::newRow("filesystem root with /")
        << untouched << "<drive>/" << false << untouched << QStringList();
    // With the program at Apps/Velmo/velmo, the data folder is Apps/Velmo/data; deleting it, or
    // any folder holding it, is refused.
    const QStringList catalogue{"Apps/Velmo/data/catalogue.db", "Apps/other.txt"};
    QTest::newRow("folder holding the data folder")
        << catalogue << "Apps" << false << catalogue << QStringList();
    QTest::newRow("the data folder itself")
        << catalogue << "Apps/Velmo/data" << false << catalogue << QStringList();
}

void TestDeleteTree::deleteTree()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, argument);
    QFETCH(bool, result);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, gone);

    const QString root = m_drive->Root() + '/';
    m_drive->SetProgramPath(root + "Apps/Velmo/velmo");
    for (const QString& entry : layout) {
        if (entry.endsWith('/')) {
            QVERIFY(QDir().mkpath(root + entry));
        } else if (entry.contains('>')) {
            // For "link>target", section 0 is the link and section 1 its target, both under the
            // drive; the link's parent folder is made first because no other entry need have made
            // it.
            const QString link = root + entry.section('>', 0, 0);
            QDir().mkpath(QFileInfo(link).absolutePath());
            QVERIFY(QFile::link(root + entry.section('>', 1), link));
        } else if (entry.startsWith('!')) {
            // The path WriteFile returns has its write bits taken away.
            QVERIFY(QFile::setPermissions(m_drive->WriteFile(entry.mid(1)), ReadOnly));
        } else {
            m_drive->WriteFile(entry);
        }
    }
    // Example: "T/" becomes "<drive>/T/" and then Root + "/T/"; "<drive>/" becomes Root + "/"; an
    // empty argument stays empty rather than naming the drive.
    const QString path =
        argument.isEmpty()
            ? QString()
            : QString(argument.startsWith("<drive>") ? argument : "<drive>/" + argument)
                  .replace("<drive>", m_drive->Root());
    QCOMPARE(DeleteTree(path), result);
    for (const QString& entry : remaining)
        QVERIFY2(QFileInfo::exists(root + entry), qPrintable(entry));
    // exists() follows links, so a dangling link would pass it alone; isSymLink() catches a link
    // that was left behind.
    for (const QString& entry : gone)
        QVERIFY2(!QFileInfo(root + entry).exists() && !QFileInfo(root + entry).isSymLink(),
                 qPrintable(entry));
}

QTEST_GUILESS_MAIN(TestDeleteTree)
#include "tst_deletetree.moc"
