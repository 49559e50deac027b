/*
 * Pins down TPath's rules for text paths. These cover splitting a path into file name, title,
 * extension and folder, adding and dropping trailing slashes, joining a name on, testing whether
 * one path lies at or under another, and taking the part below a folder. They also cover reading
 * raw file-name bytes and spotting the . and .. step names. The rows expect the text as written to
 * be kept: dots and repeated slashes stay, and letter case counts. Each test function feeds its
 * rows through one or two TPath calls and compares the results.
 */
#include "uPath.h"

#include <QtTest>

class TestPath : public QObject {
    Q_OBJECT

private slots:
    void parts_data();
    void parts();
    void trailingSlash_data();
    void trailingSlash();
    void join_data();
    void join();
    void atOrUnder_data();
    void atOrUnder();
    void below_data();
    void below();
    void fromBytes_data();
    void fromBytes();
    void stepNames_data();
    void stepNames();
};

void TestPath::parts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("folderPart");
    QTest::addColumn<QString>("folder");

    // FolderPart keeps the slash before the file name while Folder drops it, and Extension
    // includes its dot.
    QTest::newRow("path") << "/media/STICK/Apps/Editor.exe"
                          << "Editor.exe"
                          << "Editor"
                          << ".exe"
                          << "/media/STICK/Apps/"
                          << "/media/STICK/Apps";
    // Only the last dot splits, so setup.en stays the title. With no slash, both folder parts are
    // empty.
    QTest::newRow("last extension only") << "setup.en.exe"
                                         << "setup.en.exe"
                                         << "setup.en"
                                         << ".exe"
                                         << ""
                                         << "";
    QTest::newRow("archive") << "archive.tar.gz"
                             << "archive.tar.gz"
                             << "archive.tar"
                             << ".gz"
                             << ""
                             << "";
    QTest::newRow("no extension") << "README"
                                  << "README"
                                  << "README"
                                  << ""
                                  << ""
                                  << "";
    // A name that starts with its only dot has an empty title and is all extension, because that
    // dot is still the split point.
    QTest::newRow("only a leading dot") << ".profile"
                                        << ".profile"
                                        << ""
                                        << ".profile"
                                        << ""
                                        << "";
    // A dot in a folder name makes no extension; only the file name is split.
    QTest::newRow("dot in a folder name") << "/opt/app.d/run"
                                          << "run"
                                          << "run"
                                          << ""
                                          << "/opt/app.d/"
                                          << "/opt/app.d";
    QTest::newRow("Chinese") << "/media/STICK/游戏/三国.exe"
                             << "三国.exe"
                             << "三国"
                             << ".exe"
                             << "/media/STICK/游戏/"
                             << "/media/STICK/游戏";
    // The extension keeps its case, so .EXE is not lowered.
    QTest::newRow("blanks") << "/media/a/MY STICK/My Apps/Old Game.EXE"
                            << "Old Game.EXE"
                            << "Old Game"
                            << ".EXE"
                            << "/media/a/MY STICK/My Apps/"
                            << "/media/a/MY STICK/My Apps";
    // A trailing slash leaves the file name empty and makes the whole path the folder part.
    QTest::newRow("trailing slash") << "/media/a/Apps/"
                                    << ""
                                    << ""
                                    << ""
                                    << "/media/a/Apps/"
                                    << "/media/a/Apps";
    // For a file in the root, both folder forms are /, since dropping that slash would leave
    // nothing.
    QTest::newRow("in the root") << "/velmo"
                                 << "velmo"
                                 << "velmo"
                                 << ""
                                 << "/"
                                 << "/";
    QTest::newRow("the root") << "/"
                              << ""
                              << ""
                              << ""
                              << "/"
                              << "/";
    QTest::newRow("relative") << "VELMO/bin/velmo"
                              << "velmo"
                              << "velmo"
                              << ""
                              << "VELMO/bin/"
                              << "VELMO/bin";
    // The .. is not resolved, so the folder is still written with it.
    QTest::newRow("dots kept as written") << "/media/a/Apps/../x.exe"
                                          << "x.exe"
                                          << "x"
                                          << ".exe"
                                          << "/media/a/Apps/../"
                                          << "/media/a/Apps/..";
    // Empty input gives empty results everywhere, with no . or / made up.
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << ""
                           << ""
                           << "";
}

void TestPath::parts()
{
    QFETCH(QString, path);
    const TPath written(path);
    QTEST(written.FileName(), "fileName");
    QTEST(written.Title(), "title");
    QTEST(written.Extension(), "extension");
    QTEST(written.FolderPart(), "folderPart");
    // Folder returns a TPath, so its text is what gets compared.
    QTEST(written.Folder().Text(), "folder");
}

void TestPath::trailingSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("without");
    QTest::addColumn<QString>("with");

    QTest::newRow("a folder") << "/media/a/STICK"
                              << "/media/a/STICK"
                              << "/media/a/STICK/";
    QTest::newRow("one slash") << "/media/a/STICK/"
                               << "/media/a/STICK"
                               << "/media/a/STICK/";
    // Every trailing slash is dropped, but a slash is added only when none is there, so both
    // slashes stay in the with form.
    QTest::newRow("two slashes") << "/media/a/STICK//"
                                 << "/media/a/STICK"
                                 << "/media/a/STICK//";
    // The root is never stripped to empty, and // drops to a single /.
    QTest::newRow("the root") << "/"
                              << "/"
                              << "/";
    QTest::newRow("the root, twice") << "//"
                                     << "/"
                                     << "//";
    // An empty path gets no slash added.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestPath::trailingSlash()
{
    QFETCH(QString, path);
    QTEST(TPath(path).WithoutTrailingSlash().Text(), "without");
    QTEST(TPath(path).WithTrailingSlash().Text(), "with");
}

void TestPath::join_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");

    QTest::newRow("folder") << "/media/a/STICK"
                            << "velmo.db"
                            << "/media/a/STICK/velmo.db";
    // Exactly one slash joins the parts, whether or not the folder ends with one.
    QTest::newRow("folder with a trailing slash") << "/media/a/STICK/"
                                                  << "velmo.db"
                                                  << "/media/a/STICK/velmo.db";
    QTest::newRow("the root") << "/"
                              << "autorun.inf"
                              << "/autorun.inf";
    // A relative folder is joined as written, keeping the dot.
    QTest::newRow("a relative path") << "."
                                     << "VELMO/bin"
                                     << "./VELMO/bin";
    QTest::newRow("blanks") << "/media/a/MY STICK"
                            << "My Apps"
                            << "/media/a/MY STICK/My Apps";
    // An empty name leaves the path as it was, with no slash added.
    QTest::newRow("no name") << "/media/a"
                             << ""
                             << "/media/a";
    // An empty folder yields the name alone, not a path in the root.
    QTest::newRow("no folder") << ""
                               << "velmo.sh"
                               << "velmo.sh";
}

void TestPath::join()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QTEST((TPath(path) / name).Text(), "joined");
}

void TestPath::atOrUnder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("atOrUnder");
    QTest::addColumn<bool>("under");

    QTest::newRow("below") << "/media/a/STICK/Apps/x"
                           << "/media/a/STICK" << true << true;
    QTest::newRow("the folder itself") << "/media/a/STICK"
                                       << "/media/a/STICK" << true << false;
    // The check stops at a name boundary: STICK2 begins with STICK's text but is neither at nor
    // under it.
    QTest::newRow("a longer name beside it") << "/media/a/STICK2"
                                             << "/media/a/STICK" << false << false;
    QTest::newRow("a longer name, below it") << "/media/a/STICK2/x"
                                             << "/media/a/STICK" << false << false;
    // Letter case counts, so stick is a different folder from STICK.
    QTest::newRow("letter case counts") << "/media/a/stick/x"
                                        << "/media/a/STICK" << false << false;
    // A trailing slash makes the path count as under the folder, not as the folder itself, since
    // the comparison works on the text.
    QTest::newRow("a trailing slash") << "/media/a/STICK/"
                                      << "/media/a/STICK" << true << true;
    QTest::newRow("blanks") << "/media/a/MY STICK/x y"
                            << "/media/a/MY STICK" << true << true;
    QTest::newRow("above") << "/media/a"
                           << "/media/a/STICK" << false << false;
    QTest::newRow("the root itself") << "/"
                                     << "/" << true << false;
    // These rows give the root's rule: a path is under F only when it starts with F and then a
    // slash. For / that prefix is //, so //x is under it and /usr is not.
    QTest::newRow("the root holds only //") << "//x"
                                            << "/" << true << true;
    QTest::newRow("no canonical path below the root") << "/usr"
                                                      << "/" << false << false;
}

void TestPath::atOrUnder()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    // Both checks run on every row, and in no row is a path under a folder without also being at
    // or under it.
    QTEST(TPath(path).IsAtOrUnder(TPath(folder)), "atOrUnder");
    QTEST(TPath(path).IsUnder(TPath(folder)), "under");
}

void TestPath::below_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("below");

    QTest::newRow("below") << "/media/a/STICK/VELMO/velmo"
                           << "/media/a/STICK"
                           << "VELMO/velmo";
    // A trailing slash on the folder does not become a leading slash on the result.
    QTest::newRow("folder with a slash") << "/media/a/STICK/velmo"
                                         << "/media/a/STICK/"
                                         << "velmo";
    // Below the root, the remainder loses its leading slash.
    QTest::newRow("the root") << "/VELMO/velmo"
                              << "/"
                              << "VELMO/velmo";
    // The folder itself, a name beside it and a path elsewhere all give empty text.
    QTest::newRow("the folder itself") << "/media/a/STICK"
                                       << "/media/a/STICK"
                                       << "";
    QTest::newRow("a longer name beside it") << "/media/a/STICK2/velmo"
                                             << "/media/a/STICK"
                                             << "";
    QTest::newRow("elsewhere") << "/opt/velmo"
                               << "/media/a/STICK"
                               << "";
}

void TestPath::below()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QTEST(TPath(path).Below(TPath(folder)), "below");
}

void TestPath::fromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isText");

    QTest::newRow("plain") << QByteArray("/media/a/STICK/velmo") << true;
    QTest::newRow("blanks") << QByteArray("/media/a/MY STICK/My Apps") << true;
    QTest::newRow("UTF-8") << QString("/media/a/隨身碟/程式").toUtf8() << true;
    // Only valid UTF-8 is read. These bytes, the next row's and the lone continuation byte are not
    // valid UTF-8, so they give no path.
    QTest::newRow("Latin-1, not UTF-8") << QByteArray("/media/a/caf\xe9") << false;
    QTest::newRow("not text at all") << QByteArray("/tmp/bad\xff\xfename") << false;
    QTest::newRow("a lone continuation byte") << QByteArray("/tmp/\x80") << false;
    // Empty bytes still read as a path, an empty one.
    QTest::newRow("empty") << QByteArray() << true;
}

void TestPath::fromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isText);
    // FromBytes gives no value rather than picking another encoding.
    const std::optional<TPath> path = TPath::FromBytes(bytes);
    QCOMPARE(path.has_value(), isText);
    if (path)
        QCOMPARE(path->Bytes(), bytes); // the text names the very same file again
}

void TestPath::stepNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isStep");

    // Only . and .. are step names; a longer run of dots, a hidden name and a dot followed by a
    // slash are ordinary text.
    QTest::newRow("dot") << "." << true;
    QTest::newRow("dot dot") << ".." << true;
    QTest::newRow("three dots") << "..." << false;
    QTest::newRow("hidden name") << ".a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot with a slash") << "./" << false;
}

void TestPath::stepNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isStep);
    QCOMPARE(TPath::IsStepName(name), isStep);
    // The byte-view overload must agree with the text overload on every row.
    QCOMPARE(TPath::IsStepName(QByteArrayView(name.toUtf8())), isStep);
}

QTEST_GUILESS_MAIN(TestPath)
#include "tst_path.moc"
