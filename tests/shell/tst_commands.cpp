/*
 * Tests the main window's commands on its shortcuts and categories: adding, editing, removing, the
 * category dialog, physical removal of folders, opening a folder, and a store error. Each test
 * first builds a TWindowFixture, a temporary catalogue with "Tools" and "Games", and only then the
 * window, so the window loads that catalogue. Boxes are answered by the scripted messenger's
 * Answers, and dialogs by AnswerNextDialog, which is set up before the action is triggered because
 * the dialog opens while trigger runs. Results are read back from TestCatalogue() and from the
 * list's captions. The physical-removal tests also take snapshots of the folders around the drive
 * before and after, to check that only the confirmed folder changed.
 */
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ModalAnswer.h"
#include "PrivateMount.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uCategoryTabBar.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uPath.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <optional>
#include <sys/mount.h>

namespace {

QStringList FileNames(const QList<TQShortCut>& shortCuts)
{
    QStringList names;
    for (const TQShortCut& shortCut : shortCuts)
        names.append(shortCut.FileName);
    return names;
}

// Fills the shortcut editor's fields that the test names and presses OK.
void FillEditorAndPressOk(QDialog* editor, const QString& category, const QString& name,
                          const QString& path)
{
    // Only a null string leaves a field as the editor preset it; callers pass {} for that, while
    // "" would clear the field.
    if (!category.isNull())
        editor->findChild<QComboBox*>("RzComboBox1")->setCurrentText(category);
    if (!name.isNull())
        editor->findChild<QLineEdit*>("RzEditText")->setText(name);
    if (!path.isNull())
        editor->findChild<QLineEdit*>("RzEditFile")->setText(path);
    PressOk(editor);
}

// Tests rely on the categories' tab order, with "Tools" at index 0 and "Games" at index 1.
struct TWindowFixture {
    TWindowFixture()
    {
        Catalogue.AddCategory("Tools");
        Catalogue.AddCategory("Games");
    }
    // Constructed before the constructor body runs, so both categories go into an already open
    // catalogue.
    TCatalogueFixture Catalogue;
};

// Stores the path exactly as given, without creating a file, so unexpanded "%removedrive%" paths,
// relative paths and paths outside the drive reach the catalogue unchanged.
void AddStoredPath(const QString& category, const QString& storedPath)
{
    TQShortCut shortCut;
    shortCut.GroupName = category;
    shortCut.SCText = TPath(storedPath).Title();
    shortCut.FileName = storedPath;
    TestCatalogue()->AddShortCut(shortCut);
}

// Makes files and folders: "path" a file, "path/" a folder, "!path" a file that grants nobody
// write access, "path>target" a symbolic link; paths are absolute.
void MakeLayout(const QStringList& layout)
{
    for (const QString& entry : layout) {
        // The part before '>' is the entry's path and the part after it the link's target; without
        // '>' the second section is empty and unused.
        QString path = entry.section('>', 0, 0);
        if (path.startsWith('!'))
            path.remove(0, 1);
        // A folder entry makes itself, and any other entry makes its parent first, so links and
        // files can be placed in folders that do not exist yet.
        QDir().mkpath(entry.endsWith('/') ? path : QFileInfo(path).path());
        if (entry.contains('>')) {
            // QFile::link takes the target first and the link's name second.
            QFile::link(entry.section('>', 1), path);
        } else if (!entry.endsWith('/')) {
            QFile file(path);
            // Each file holds its own path, so no two files share a checksum in a snapshot.
            if (file.open(QIODevice::WriteOnly))
                file.write(path.toUtf8());
            // Permissions are set after the file is written, since read-only access given first
            // would stop the write.
            if (entry.startsWith('!'))
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        }
    }
}

// One line for everything under a folder (its name, and its kind, link target, or permissions
// and a checksum of its content), links not followed, leaving out the paths that start with
// one of the excluded prefixes.
QStringList Snapshot(const QString& root, const QStringList& excludedPrefixes = {})
{
    QStringList lines;
    QDirIterator entries(root,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // The path is compared with '/' appended, so the prefix "<drive>/Apps/Game/" excludes the
        // folder itself as well as everything under it; an empty prefix, which is what a refused
        // row passes as its confirmed folder, excludes nothing.
        const auto excludes = [&](const QString& prefix) {
            return !prefix.isEmpty() && (path + '/').startsWith(prefix);
        };
        if (std::any_of(excludedPrefixes.begin(), excludedPrefixes.end(), excludes))
            continue;
        const QFileInfo info = entries.fileInfo();
        QString line = path + ' ';
        // Links are tested first and described by their target; since the iterator is not told to
        // follow links, nothing behind them is listed.
        if (info.isSymLink()) {
            line += "-> " + info.symLinkTarget();
        } else if (info.isDir()) {
            line += "folder";
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            // Permissions in hex and a SHA-256 of the content, so any change of mode or content
            // changes the line.
            line += QString::number(info.permissions(), 16) + ' ' +
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        lines.append(line);
    }
    // Sorted, so iteration order cannot make two equal trees compare unequal.
    lines.sort();
    return lines;
}

// The working folder for the life of a test.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const QString& folder)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    // Restores the folder that was current at construction, even when a QVERIFY returns early.
    ~TCurrentFolder() { QDir::setCurrent(m_previous); }
    // Copying is deleted so the earlier folder is restored only once.
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    QString m_previous;
};

// Also notes how many shortcuts "Tools" holds whenever a box shows.
class TRowCountingMessenger : public TScriptedMessenger {
public:
    // Counts the rows before the box is handed on, so each entry shows the catalogue as it stood
    // when that box appeared.
    bool Show(TMessageKind kind, const QString& title, const QString& text) override
    {
        RowCounts.append(TestCatalogue()->GetShortCuts("Tools").size());
        return TScriptedMessenger::Show(kind, title, text);
    }
    QList<qsizetype> RowCounts;
};

// The leading space is part of the expected text of the first question that physical removal asks.
const QString PhysicalRemovalQuestion =
    " 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！";

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void addingWithNoTabSelected();
    void duplicatePathIsRefused_data();
    void duplicatePathIsRefused();
    void cancelledEditorStillReloads();
    void editingIntoAnotherCategoryMovesIt();
    void removingSelectedShortcuts_data();
    void removingSelectedShortcuts();
    void removedCategoryKeepsItsShortcuts();
    void categoryDialogIsCentredOnTheMainWindow();
    void cancelledCategoryDialogRebuildsTabs();
    void physicalRemovalAsksPerFolder();
    void physicalRemovalExpandsTheDrive();
    void physicalRemovalDeletesOnlyTheConfirmedFolder_data();
    void physicalRemovalDeletesOnlyTheConfirmedFolder();
    void openFolder_data();
    void openFolder();
    void storeErrorReachesTheErrorBox();
};

void TestCommands::initTestCase()
{
    // Physical removal names folders by their canonical paths: give the temporary folders one
    // without links, so the expected texts can be written from them.
    qputenv("TMPDIR", QFile::encodeName(QFileInfo(QDir::tempPath()).canonicalFilePath()));
}

// No tab is clicked, so the editor preselects the first category, and the list stays empty after
// the add because no category is showing.
void TestCommands::addingWithNoTabSelected()
{
    TWindowFixture fixture;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QString preselected;
    AnswerNextDialog([&](QDialog* editor) {
        preselected = editor->findChild<QComboBox*>("RzComboBox1")->currentText();
        FillEditorAndPressOk(editor, {}, "edit", "/opt/edit");
    });
    Action(window, "ActionAddSc")->trigger();

    QCOMPARE(preselected, QString("Tools"));
    QCOMPARE(FileNames(TestCatalogue()->GetShortCuts("Tools")), QStringList{"/opt/edit"});
    QCOMPARE(List(window)->model()->rowCount(), 0);
}

void TestCommands::duplicatePathIsRefused_data()
{
    QTest::addColumn<bool>("removeCategory");
    QTest::newRow("stored in another category") << false;
    QTest::newRow("stored in a removed category") << true;
}

void TestCommands::duplicatePathIsRefused()
{
    QFETCH(bool, removeCategory);
    TWindowFixture fixture;
    const QString path = fixture.Catalogue.AddProgram("Games", "Apps/edit");
    // Deleting the category keeps its shortcuts, so the path stays stored under the removed
    // "Games" and must still be refused.
    if (removeCategory)
        TestCatalogue()->DeleteShortCutGroup("Games");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    AnswerNextDialog(
        [&](QDialog* editor) { FillEditorAndPressOk(editor, "Tools", "again", path); });
    Action(window, "ActionAddSc")->trigger();

    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("已经存在的应用程序！")});
    QCOMPARE(fixture.Catalogue.Messages.Messenger->Shown[0].Title, QString("Warning"));
    QVERIFY(TestCatalogue()->GetShortCuts("Tools").isEmpty());
    // The refused add leaves "Tools" empty and the existing shortcut untouched.
    QCOMPARE(TestCatalogue()->GetShortCuts("Games").size(), 1);
}

void TestCommands::cancelledEditorStillReloads()
{
    TWindowFixture fixture;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    // Added behind the window's back after it loaded, so the list only shows it if the cancelled
    // command reloads.
    fixture.Catalogue.AddProgram("Tools", "Apps/edit");

    AnswerNextDialog([](QDialog* editor) { editor->reject(); });
    Action(window, "ActionAddSc")->trigger();
    QCOMPARE(ItemCaptions(window), QStringList{"edit"});

    fixture.Catalogue.AddProgram("Tools", "Apps/view");
    // A selected row is needed for the edit command to open its editor at all.
    List(window)->selectionModel()->select(List(window)->model()->index(0, 0),
                                           QItemSelectionModel::Select);
    AnswerNextDialog([](QDialog* editor) { editor->reject(); });
    Action(window, "ActionUpdateSc")->trigger();
    QCOMPARE(ItemCaptions(window), (QStringList{"edit", "view"}));
}

void TestCommands::editingIntoAnotherCategoryMovesIt()
{
    TWindowFixture fixture;
    // The third argument is stored as the shortcut's parameters; the edit leaves that field and
    // the path alone, and both must survive the move.
    const QString path = fixture.Catalogue.AddProgram("Tools", "Apps/edit", "-a");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    List(window)->selectionModel()->select(List(window)->model()->index(0, 0),
                                           QItemSelectionModel::Select);

    AnswerNextDialog([](QDialog* editor) { FillEditorAndPressOk(editor, "Games", "Editor", {}); });
    Action(window, "ActionUpdateSc")->trigger();

    QCOMPARE(List(window)->model()->rowCount(), 0);
    const QList<TQShortCut> games = TestCatalogue()->GetShortCuts("Games");
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].FileName, path);
    QCOMPARE(games[0].SCText, QString("Editor"));
    QCOMPARE(games[0].Parameters, QString("-a"));
}

void TestCommands::removingSelectedShortcuts_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestCommands::removingSelectedShortcuts()
{
    QFETCH(bool, answer);
    TWindowFixture fixture;
    QStringList paths;
    for (const char* name : {"a", "b", "c", "d"})
        paths.append(fixture.Catalogue.AddProgram("Tools", QString("Apps/%1").arg(name)));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    // Rows 0, 2 and 3 are a, c and d; with Yes only b and the later e remain.
    for (int row : {0, 2, 3})
        List(window)->selectionModel()->select(List(window)->model()->index(row, 0),
                                               QItemSelectionModel::Select);
    fixture.Catalogue.AddProgram("Tools", "Apps/e"); // shows after the reload

    fixture.Catalogue.Messages.Messenger->Answers = {answer};
    Action(window, "ActionDelSc")->trigger();

    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8(" 确定删除选中的快速启动项目？")});
    QCOMPARE(fixture.Catalogue.Messages.Messenger->Shown[0].Title, QString("Confirm"));
    QCOMPARE(ItemCaptions(window),
             answer ? (QStringList{"b", "e"}) : (QStringList{"a", "b", "c", "d", "e"}));
    // Removal only touches the catalogue: every program file is still on the drive with either
    // answer.
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));
}

void TestCommands::removedCategoryKeepsItsShortcuts()
{
    TWindowFixture fixture;
    fixture.Catalogue.AddProgram("Games", "Games/mine");
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 1);

    fixture.Catalogue.Messages.Messenger->Answers = {true};
    Action(window, "ActionDelGroup")->trigger();
    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("确定要删除分类[Games]")});
    // After the delete only "Tools" is left and no tab is selected, yet the list still shows
    // "mine", since the shortcut outlives its category.
    QCOMPARE(Tabs(window)->count(), 1);
    QCOMPARE(Tabs(window)->SelectedIndex(), -1);
    QCOMPARE(ItemCaptions(window), QStringList{"mine"});

    AnswerNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("RzEdit1")->setText("Games");
        PressOk(dialog);
    });
    Action(window, "ActionNewGroup")->trigger();
    // Making "Games" again gives it tab index 1, and it shows the shortcut it kept.
    ClickTab(window, 1);
    QCOMPARE(window.GetCurrentGroupName(), QString("Games"));
    QCOMPARE(ItemCaptions(window), QStringList{"mine"});
}

void TestCommands::categoryDialogIsCentredOnTheMainWindow()
{
    TWindowFixture fixture;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Far from the screen's centre; the dialog stays on the screen as far as it must.
    const QRect screen = window.screen()->availableGeometry();
    // Moving the window's corner to the screen's centre puts its own centre well away from the
    // screen's, so a dialog centred on the screen fails the comparison.
    window.move(screen.center());
    const QPoint windowCentre = window.frameGeometry().center();

    QWidget* parent = nullptr;
    QPoint dialogCentre;
    AnswerNextDialog([&](QDialog* dialog) {
        parent = dialog->parentWidget();
        dialogCentre = dialog->frameGeometry().center();
        dialog->reject();
    });
    Action(window, "ActionNewGroup")->trigger();
    QCOMPARE(parent, &window);
    // Manhattan distances in pixels; the dialog passes if it is nearer the window's centre than
    // the screen's.
    const int toWindow = (dialogCentre - windowCentre).manhattanLength();
    const int toScreen = (dialogCentre - screen.center()).manhattanLength();
    QVERIFY2(toWindow < toScreen, qPrintable(QString("%1 pixels from the window's centre, %2 "
                                                     "from the screen's")
                                                 .arg(toWindow)
                                                 .arg(toScreen)));
}

void TestCommands::cancelledCategoryDialogRebuildsTabs()
{
    TWindowFixture fixture;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    // "Office" is added after the window loaded; the cancelled dialog must still rebuild the tabs
    // to three, with none selected.
    fixture.Catalogue.AddCategory("Office");

    AnswerNextDialog([](QDialog* dialog) { dialog->reject(); });
    Action(window, "ActionNewGroup")->trigger();
    QCOMPARE(Tabs(window)->count(), 3);
    QCOMPARE(Tabs(window)->SelectedIndex(), -1);
}

void TestCommands::physicalRemovalAsksPerFolder()
{
    TWindowFixture fixture;
    const QString root = fixture.Catalogue.Drive.Root();
    const QString outside = QFileInfo(root).path() + "/outside";
    // "One" also gets a hidden file, which its deletion must remove as well.
    fixture.Catalogue.AddProgram("Tools", "One/a");
    fixture.Catalogue.Drive.WriteFile("One/.hidden/x");
    fixture.Catalogue.AddProgram("Tools", "Two/b");
    // Two/keep/ro.txt is read-only so deleting Two fails, and Four is a link to a folder beside
    // the drive with a file that must survive.
    MakeLayout(
        {"!" + root + "/Two/keep/ro.txt", outside + "/precious.txt", root + "/Four>" + outside});
    const QString third = fixture.Catalogue.AddProgram("Tools", "Three/c");
    AddStoredPath("Tools", root + "/Four/d");
    // The counting messenger replaces the fixture's one; a reference is kept before ownership
    // moves into SetMessenger.
    auto messenger = std::make_unique<TRowCountingMessenger>();
    TRowCountingMessenger& boxes = *messenger;
    SetMessenger(std::move(messenger));
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    List(window)->selectAll();

    // The list shows them by path: Four, One, Three, Two.
    boxes.Answers = {true, true, true, false, true, true};
    // The six answers go to the overall question, the warning about Four, One, Three (declined),
    // Two, and Two's error box.
    Action(window, "ActionDeltree")->trigger();

    QCOMPARE(
        boxes.TitledTexts(),
        (QStringList{
            "Confirm: " + PhysicalRemovalQuestion,
            QString("Warning: 資料夾[%1/Four/]實際上是磁碟[%1]以外的資料夾[%2/]，不能物理刪除！")
                .arg(root, outside),
            QString("Confirm: 确定删除目录%1/One/?").arg(root),
            QString("Confirm: 确定删除目录%1/Three/?").arg(root),
            QString("Confirm: 确定删除目录%1/Two/?").arg(root),
            QString("Error: 删除目录[%1/Two/]失败！").arg(root)}));
    // Each row goes before its folder is asked about; a refused one stays.
    QCOMPARE(boxes.RowCounts, (QList<qsizetype>{4, 4, 3, 2, 1, 1}));
    // Counts 4, 4, 3, 2, 1, 1: Four's row stays while it is refused, and every other row is gone
    // before its question, so declining Three removes its row from the catalogue but keeps its
    // files, leaving only "d" listed.
    QVERIFY(!QFileInfo::exists(root + "/One"));
    QVERIFY(QFileInfo::exists(root + "/Two/keep/ro.txt"));
    QVERIFY(!QFileInfo::exists(root + "/Two/b"));
    QVERIFY(QFileInfo::exists(third));
    QVERIFY(QFileInfo::exists(outside + "/precious.txt"));
    QCOMPARE(ItemCaptions(window), QStringList{"d"});
}

void TestCommands::physicalRemovalExpandsTheDrive()
{
    TWindowFixture fixture;
    // Constructing the window sets removedrive, so the stored "%removedrive%" path expands to the
    // drive.
    TfrmMain window{*TestCatalogue(), TestEnvironment()}; // removedrive is the drive from here on
    fixture.Catalogue.Drive.WriteFile("Apps/Foo/foo");
    fixture.Catalogue.Drive.WriteFile("Apps/Keep/keep");
    TQShortCut shortCut;
    shortCut.GroupName = "Tools";
    shortCut.SCText = "foo";
    shortCut.FileName = "%removedrive%/Apps/Foo/foo";
    TestCatalogue()->AddShortCut(shortCut);
    window.show();
    ClickTab(window, 0);
    List(window)->selectionModel()->select(List(window)->model()->index(0, 0),
                                           QItemSelectionModel::Select);

    // One answer for the overall question and one for the folder.
    fixture.Catalogue.Messages.Messenger->Answers = {true, true};
    Action(window, "ActionDeltree")->trigger();

    const QString root = fixture.Catalogue.Drive.Root();
    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts().last(),
             QString::fromUtf8("确定删除目录%1/Apps/Foo/?").arg(root));
    QVERIFY(!QFileInfo::exists(root + "/Apps/Foo"));
    // Only the shortcut's own folder goes; its sibling under Apps is kept.
    QVERIFY(QFileInfo::exists(root + "/Apps/Keep/keep"));
}

void TestCommands::physicalRemovalDeletesOnlyTheConfirmedFolder_data()
{
    // Paths hold "<drive>", "<outside>" (a folder beside the drive), "<home>" and "<temp>" (the
    // folder that holds the other three). The folder's working folder is <outside>.
    QTest::addColumn<QString>("removeDrive"); // "<undefined>" unsets it
    // Strings starting with '!' or holding '>' keep MakeLayout's meanings after the placeholders
    // are replaced.
    QTest::addColumn<QStringList>("layout");  // as MakeLayout takes it
    // Mounted first, if given: "folder" a new filesystem, "folder>source" source bound there.
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("programPath"); // where VELMO is, if not <drive>/velmo
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("confirmed");     // the folder asked about; empty when refused
    QTest::addColumn<bool>("confirmedRemains"); // something in it could not be deleted
    QTest::addColumn<QStringList>("boxes");     // after the first question

    const QString drive = "<drive>";
    // Each refusal is a single warning and is followed by no question about the folder.
    const auto refusal = [](const QString& why) {
        return QStringList{"Warning: " + why + "，不能物理刪除！"};
    };
    const auto asked = [](const QString& folder) {
        return QStringList{"Confirm: 确定删除目录" + folder + "?"};
    };
    const QString game = "<drive>/Apps/Game/";
    // A confirmed deletion that fails shows the question and then an error box naming the folder.
    const QStringList failed = asked(game) << "Error: 删除目录[" + game + "]失败！";

    QTest::newRow("sound folder") << drive
                                  << QStringList{game + "app.sh", game + ".hidden/x",
                                                 "<drive>/Apps/Other/y"}
                                  << ""
                                  << ""
                                  << "%removedrive%/Apps/Game/app.sh" << game << false
                                  << asked(game);
    // "Apps/Game/../Other" resolves to Other, which lies on the drive, so Other is the folder
    // asked about.
    QTest::newRow("\"..\" on the drive is resolved")
        << drive << QStringList{game + "app.sh", "<drive>/Apps/Other/app.sh"} << ""
        << ""
        << "%removedrive%/Apps/Game/../Other/app.sh"
        << "<drive>/Apps/Other/" << false << asked("<drive>/Apps/Other/");
    // Three ".." steps climb from Apps/Game past the drive's root into the folder beside it, so
    // the warning names both the path as written and where it leads.
    QTest::newRow("\"..\" out of the drive")
        << drive << QStringList{game + "app.sh", "<outside>/victim/app.sh"} << ""
        << ""
        << "%removedrive%/Apps/Game/../../../outside/victim/app.sh"
        << "" << false
        << refusal("資料夾[<drive>/Apps/Game/../../../outside/victim/]實際上是磁碟[<drive>]以外的"
                   "資料夾[<outside>/victim/]");
    QTest::newRow("link on the path")
        << drive << QStringList{"<drive>/Apps/link><outside>", "<outside>/Docs/app.sh"} << ""
        << ""
        << "%removedrive%/Apps/link/Docs/app.sh"
        << "" << false
        << refusal(
               "資料夾[<drive>/Apps/link/Docs/]實際上是磁碟[<drive>]以外的資料夾[<outside>/Docs/]");
    QTest::newRow("link as the folder")
        << drive << QStringList{"<drive>/Apps/link><outside>/Docs", "<outside>/Docs/app.sh"} << ""
        << ""
        << "%removedrive%/Apps/link/app.sh"
        << "" << false
        << refusal("資料夾[<drive>/Apps/link/]實際上是磁碟[<drive>]以外的資料夾[<outside>/Docs/]");
    // A link that resolves to a folder on the drive is asked about under the resolved path.
    QTest::newRow("link to a folder of the drive")
        << drive << QStringList{"<drive>/Apps/link><drive>/Apps/Other", "<drive>/Apps/Other/app.sh"}
        << ""
        << ""
        << "%removedrive%/Apps/link/app.sh"
        << "<drive>/Apps/Other/" << false << asked("<drive>/Apps/Other/");
    // Links inside the folder lead outside it; deleting the folder must remove the links but leave
    // their targets, which the outside snapshot checks.
    QTest::newRow("links inside the folder")
        << drive
        << QStringList{game + "app.sh", game + "out><outside>",
                       game + "file><outside>/precious.txt", "<outside>/precious.txt",
                       "<outside>/sub/more.txt"}
        << ""
        << ""
        << "%removedrive%/Apps/Game/app.sh" << game << false << asked(game);
    // The mounted filesystem stops the folder from being deleted whole: the deletion fails and the
    // mounted files must stay unchanged.
    QTest::newRow("filesystem mounted inside the folder")
        << drive << QStringList{game + "app.sh", game + "mnt/precious.txt"} << game + "mnt"
        << ""
        << "%removedrive%/Apps/Game/app.sh" << game << true << failed;
    QTest::newRow("folder bound inside the folder")
        << drive << QStringList{game + "app.sh", "<outside>/bound/precious.txt"}
        << game + "mnt><outside>/bound"
        << ""
        << "%removedrive%/Apps/Game/app.sh" << game << true << failed;
    QTest::newRow("file granting nobody write access")
        << drive << QStringList{game + "app.sh", "!" + game + "keep/ro.txt"} << ""
        << ""
        << "%removedrive%/Apps/Game/app.sh" << game << true << failed;
    // The stored path carries the outside folder right after the variable, so an empty value would
    // point at it; the warning names the folder with the variable expanded to nothing.
    QTest::newRow("empty removedrive")
        << "" << QStringList{"<outside>/x/app.sh"} << ""
        << ""
        << "%removedrive%<outside>/x/app.sh"
        << "" << false
        << QStringList{
               "Warning: 環境變數%removedrive%未定義或是空的，不能物理刪除資料夾[<outside>/x/]！"};
    // With the variable unset, the folder is named with "%removedrive%" left in it, and a real
    // folder of that name exists under the working folder.
    QTest::newRow("undefined removedrive")
        << "<undefined>" << QStringList{"<outside>/%removedrive%/x/app.sh"} << ""
        << ""
        << "%removedrive%/x/app.sh"
        << "" << false
        << QStringList{
               "Warning: "
               "環境變數%removedrive%未定義或是空的，不能物理刪除資料夾[%removedrive%/x/]！"};
    // A relative path is refused before anything resolves it against the working folder.
    QTest::newRow("relative path") << drive << QStringList{"<outside>/Documents/readme.txt"} << ""
                                   << ""
                                   << "Documents/readme.txt"
                                   << "" << false << refusal("資料夾[Documents/]不是絕對路徑");
    QTest::newRow("home folder")
        << drive << QStringList{"<home>/app.sh"} << ""
        << ""
        << "<home>/app.sh"
        << "" << false << refusal("資料夾[<home>/]是使用者的個人資料夾，或包含使用者的個人資料夾");
    // <temp> holds the home folder, so it counts as containing it.
    QTest::newRow("folder holding the home folder")
        << drive << QStringList{"<temp>/app.sh"} << ""
        << ""
        << "<temp>/app.sh"
        << "" << false << refusal("資料夾[<temp>/]是使用者的個人資料夾，或包含使用者的個人資料夾");
    QTest::newRow("the drive's root")
        << drive << QStringList{"<drive>/app.sh"} << ""
        << ""
        << "%removedrive%/app.sh"
        << "" << false << refusal("資料夾[<drive>/]是檔案系統的根目錄");
    const QString velmo = "<drive>/Apps/Velmo/velmo";
    // programPath places the program inside the folder that would be deleted.
    QTest::newRow("VELMO's folder")
        << drive << QStringList{velmo, "<drive>/Apps/Velmo/tool"} << "" << velmo
        << "%removedrive%/Apps/Velmo/tool"
        << "" << false << refusal("資料夾[<drive>/Apps/Velmo/]包含VELMO程式或它的資料");
    QTest::newRow("folder holding VELMO's folder")
        << drive << QStringList{velmo, "<drive>/Apps/tool"} << "" << velmo
        << "%removedrive%/Apps/tool"
        << "" << false << refusal("資料夾[<drive>/Apps/]包含VELMO程式或它的資料");
    // Apps does not exist, yet ".." still leads into the program's folder, which is refused.
    QTest::newRow("step out of a missing folder into VELMO's folder")
        << drive << QStringList{"<drive>/VELMO/velmo"} << ""
        << "<drive>/VELMO/velmo"
        << "%removedrive%/Apps/../VELMO/tool"
        << "" << false << refusal("資料夾[<drive>/VELMO/]包含VELMO程式或它的資料");
    // The question reads in the order of the name's characters, on one line.
    const QString turned = QString::fromUtf8("<drive>/Apps/Ga\u202eme\n/");
    QTest::newRow("direction control and line break in the name")
        << drive << QStringList{turned + "app.sh"} << ""
        << ""
        << "%removedrive%/Apps/Ga\u202eme\n/app.sh" << turned << false
        << asked("<drive>/Apps/Ga\\u202Eme\\u000A/");
    // A folder named like the game's with a zero-width space and a byte order mark in its name
    // does not look like the game's folder.
    const QString unseen = QString::fromUtf8("<drive>/Apps/Ga\u200bme\ufeff/");
    QTest::newRow("zero-width characters in the name")
        << drive << QStringList{game + "app.sh", unseen + "app.sh"} << ""
        << "" << QString::fromUtf8("%removedrive%/Apps/Ga\u200bme\ufeff/app.sh") << unseen << false
        << asked("<drive>/Apps/Ga\\u200Bme\\uFEFF/");
    // data is the folder the catalogue lives in on the drive.
    QTest::newRow("VELMO's data folder")
        << drive << QStringList{"<drive>/data/tool"} << ""
        << ""
        << "%removedrive%/data/tool"
        << "" << false << refusal("資料夾[<drive>/data/]包含VELMO程式或它的資料");
    // The stored path reaches the drive's folder through a link beside it, without
    // "%removedrive%", and the warning gives "/" as the disk.
    QTest::newRow("folder outside the stored path's drive")
        << drive << QStringList{"<outside>/stick><drive>", game + "app.sh"} << ""
        << ""
        << "<outside>/stick/Apps/Game/app.sh"
        << "" << false
        << refusal(
               "資料夾[<outside>/stick/Apps/Game/]實際上是磁碟[/]以外的資料夾[<drive>/Apps/Game/]");
    QTest::newRow("missing folder") << drive << QStringList{} << ""
                                    << ""
                                    << "%removedrive%/Apps/Gone/app.sh"
                                    << "" << false << refusal("資料夾[<drive>/Apps/Gone/]不存在");
    // A dangling link counts as a missing folder.
    QTest::newRow("link to nothing as the folder")
        << drive << QStringList{"<drive>/Apps/link><outside>/none"} << ""
        << ""
        << "%removedrive%/Apps/link/app.sh"
        << "" << false << refusal("資料夾[<drive>/Apps/link/]不存在");
}

void TestCommands::physicalRemovalDeletesOnlyTheConfirmedFolder()
{
    QFETCH(QString, removeDrive);
    QFETCH(QStringList, layout);
    QFETCH(QString, mount);
    QFETCH(QString, programPath);
    QFETCH(QString, stored);
    QFETCH(QString, confirmed);
    QFETCH(bool, confirmedRemains);
    QFETCH(QStringList, boxes);

    TWindowFixture fixture;
    TTempDrive& drive = fixture.Catalogue.Drive;
    // The drive's parent holds the drive, <outside> and, in these runs, nothing the user owns
    // beyond them.
    const QString temp = QFileInfo(drive.Root()).path();
    const QString outside = temp + "/outside";
    const QString home = QDir::homePath();
    const auto placed = [&](QString text) {
        return text.replace("<drive>", drive.Root())
            .replace("<outside>", outside)
            .replace("<home>", home)
            .replace("<temp>", temp);
    };
    QStringList placedLayout;
    for (const QString& entry : layout)
        placedLayout.append(placed(entry));
    QVERIFY(QDir().mkpath(outside));
    // Relative rows resolve against <outside>; the earlier folder returns when the test ends.
    const TCurrentFolder workingFolder(outside);
    const QString mountAt = placed(mount).section('>', 0, 0);
    const QString boundFolder = placed(mount).section('>', 1);
    std::optional<TPrivateMount> mounted;
    // Mounting comes before MakeLayout, so files placed under the mount point land on the new
    // filesystem.
    if (!mount.isEmpty()) {
        QVERIFY(QDir().mkpath(mountAt));
        QVERIFY(boundFolder.isEmpty() || QDir().mkpath(boundFolder));
        // A bound folder's source takes the place of the filesystem type.
        if (boundFolder.isEmpty())
            mounted.emplace(mountAt, "tmpfs");
        else
            mounted.emplace(mountAt, boundFolder, MS_BIND);
        // Mounting needs privileges that a test machine may lack; the row is then skipped instead
        // of failing.
        if (!mounted->Mounted())
            QSKIP(qPrintable("this row mounts a filesystem, and cannot here: " + mounted->Why()));
    }
    MakeLayout(placedLayout);
    if (!programPath.isEmpty())
        drive.SetProgramPath(placed(programPath));
    AddStoredPath("Tools", placed(stored));
    // The window sets removedrive while it is constructed, so each row's own value must be set
    // after it.
    TfrmMain window{*TestCatalogue(), TestEnvironment()}; // defines removedrive as the drive
    if (removeDrive == "<undefined>")
        qunsetenv("removedrive");
    else
        qputenv("removedrive", QFile::encodeName(placed(removeDrive)));
    window.show();
    ClickTab(window, 0);
    List(window)->selectAll();

    // The catalogue is left out: the command changes it. Nothing else may change outside the
    // confirmed folder, nor in a filesystem mounted inside it.
    const QStringList roots{drive.Root(), outside, home};
    // With an empty confirmed, the first exclusion is empty and Snapshot ignores it, so a refused
    // row checks the whole tree.
    const QStringList excluded{placed(confirmed), drive.DataDir() + "/velmo.db"};
    QList<QStringList> before;
    for (const QString& root : roots)
        before.append(Snapshot(root, excluded));
    // The drive snapshot leaves out the confirmed folder and the mount inside it, so the mount is
    // checked by a snapshot of its own.
    const QStringList mountedBefore = mounted ? Snapshot(mountAt) : QStringList();
    Action(window, "ActionDeltree")->trigger();

    QStringList expectedBoxes{"Confirm: " + PhysicalRemovalQuestion};
    for (const QString& box : boxes)
        expectedBoxes.append(placed(box));
    QCOMPARE(fixture.Catalogue.Messages.Messenger->TitledTexts(), expectedBoxes);
    for (qsizetype i = 0; i < roots.size(); ++i)
        QCOMPARE(Snapshot(roots[i], excluded), before[i]);
    if (mounted)
        QCOMPARE(Snapshot(mountAt), mountedBefore);
    if (!confirmed.isEmpty())
        QCOMPARE(QFileInfo::exists(placed(confirmed)), confirmedRemains);
    // The shortcut's row goes only when a folder was asked about; a refusal keeps it.
    QCOMPARE(TestCatalogue()->GetShortCuts("Tools").size(), confirmed.isEmpty() ? 1 : 0);
}

void TestCommands::openFolder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing folder") << true;
    QTest::newRow("missing folder") << false;
}

void TestCommands::openFolder()
{
    QFETCH(bool, exists);
    TWindowFixture fixture;
    fixture.Catalogue.AddProgram("Tools", "Apps/Edit/edit", {}, exists);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);
    List(window)->selectionModel()->select(List(window)->model()->index(0, 0),
                                           QItemSelectionModel::Select);

    Action(window, "ActionOpenFolder")->trigger();
    const QList<TRecordedLaunch>& launches = fixture.Catalogue.Drive.Launcher->Launches;
    QCOMPARE(launches.size(), exists ? 1 : 0);
    // The folder is passed with a trailing slash; a missing folder launches nothing.
    if (exists)
        QVERIFY(launches[0].Arguments.contains(fixture.Catalogue.Drive.Root() + "/Apps/Edit/"));
}

void TestCommands::storeErrorReachesTheErrorBox()
{
    TWindowFixture fixture;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    ClickTab(window, 0);

    // Another connection locks the catalogue while the editor is open: the store fails.
    TSqliteDatabase other(fixture.Catalogue.Drive.DataDir() + "/velmo.db");
    AnswerNextDialog([&](QDialog* editor) {
        // The exclusive transaction starts after the window has loaded but before OK, so only the
        // store made by the editor meets the lock.
        other.Execute("BEGIN EXCLUSIVE");
        FillEditorAndPressOk(editor, "Tools", "edit", "/opt/edit");
    });
    Action(window, "ActionAddSc")->trigger();
    // The lock is released so the final read of the catalogue can go through.
    other.Execute("ROLLBACK");

    QCOMPARE(fixture.Catalogue.Messages.Messenger->Shown.size(), 1);
    QCOMPARE(fixture.Catalogue.Messages.Messenger->Shown[0].Title, QString("VELMO"));
    QCOMPARE(
        fixture.Catalogue.Messages.Messenger->Shown[0].Text,
        "捷徑目錄 " + fixture.Catalogue.Drive.DataDir() +
            "/velmo.db 正由其他程式使用中。請關閉那個程式後再試一次。\n\n詳細資料：database is "
            "locked.");
    // The failed store adds nothing.
    QVERIFY(TestCatalogue()->GetShortCuts("Tools").isEmpty());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
