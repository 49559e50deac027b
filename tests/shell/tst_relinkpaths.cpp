// Shortcuts that follow the drive to another mount point, in the main window: the repair of
// missing paths from both menus, the question at start when removedrive names another drive,
// and the offer of the repair when the drive moved since the last run. Real files on a
// temporary drive; every box and dialog is answered by the test.

#include "CatalogueFixture.h"
#include "LongMissingCatalogue.h"
#include "MainWindowProbe.h"
#include "ModalAnswer.h"
#include "OpenCatalogue.h"
#include "PrivateMount.h"
#include "TestCatalogue.h"
#include "uDriveSearch.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uLastRun.h"
#include "uLinuxPlatform.h"

#include <QListWidget>
#include <QMenuBar>
#include <QtTest>

#include <sys/mount.h>

#include <QScopeGuard>
#include <utility>

namespace {

const QString OldDrive = "/media/alice/OLD";
const QString OtherDrive = "/media/alice/OTHER";
const QString Chinese = QString::fromUtf8("應用程式/記事本/記事本.exe");

// A catalogue on a temporary drive whose shortcuts name programs at OLD, and the programs
// themselves on the drive: "Apps/x/x.exe" and a Chinese path; "Apps/gone.exe" is nowhere.
struct TMovedDrive {
    TMovedDrive()
    {
        Catalogue.AddCategory("Tools");
        for (const QString& program : {QString("Apps/x/x.exe"), Chinese})
            Catalogue.Drive.WriteFile(program);
        for (const QString& program : {QString("Apps/x/x.exe"), Chinese, QString("Apps/gone.exe")})
            AddShortCut(OldDrive + '/' + program);
    }

    // Stored as the editor stores it, with the program's picture: that needs the environment.
    void AddShortCut(const QString& fileName)
    {
        TQShortCut shortCut;
        shortCut.GroupName = "Tools";
        shortCut.SCText = fileName.section('/', -1);
        shortCut.FileName = fileName;
        TestCatalogue()->AddShortCut(shortCut);
    }

    QStringList StoredFileNames() const
    {
        QStringList fileNames;
        for (const TQShortCut& shortCut : TestCatalogue()->GetAllShortCuts())
            fileNames.append(shortCut.FileName);
        return fileNames;
    }

    TScriptedMessenger& Messages() const { return *Catalogue.Messages.Messenger; }

    TCatalogueFixture Catalogue;
};

// The check boxes of the repair dialog: "<state> <accessible text>" each.
QStringList CheckBoxes(QDialog* dialog)
{
    const auto* list = dialog->findChild<QListWidget*>("RelinkList");
    QStringList boxes;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        const bool checkable = item->flags().testFlag(Qt::ItemIsUserCheckable);
        boxes.append(QString(!checkable                          ? "-"
                             : item->checkState() == Qt::Checked ? "[x]"
                                                                 : "[ ]") +
                     ' ' + item->data(Qt::AccessibleTextRole).toString());
    }
    return boxes;
}

QStringList SkippedTexts(QDialog* dialog)
{
    const auto* list = dialog->findChild<QListWidget*>("SkippedList");
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->data(Qt::AccessibleTextRole).toString());
    return texts;
}

const QString CheckingNote = QString::fromUtf8("正在檢查隨身碟上的捷徑…");

// Whether the window's check at start has asked what it had to: it runs after the window's first
// frame and tests the drive's files off the GUI thread, noted in the status bar meanwhile. Its
// search ends at its bound (seconds); far more is left for a loaded machine.
bool DriveCheckEnded(const TfrmMain& window)
{
    return QTest::qWaitFor(
        [&] {
            return StatusPane(window)->text() != CheckingNote &&
                   !window.findChild<QObject*>(TDriveSearch::Name());
        },
        20000);
}

// A start of VELMO's window and its end, with whatever it asks at start.
void StartWindow()
{
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    QVERIFY(DriveCheckEnded(window));
}

QString Change(const QString& program)
{
    return QString::fromUtf8("把 ") + OldDrive + '/' + program + QString::fromUtf8(" 改為 ") +
           "%removedrive%/" + program;
}

} // namespace

class TestRelinkPaths : public QObject {
    Q_OBJECT

private slots:
    void commandInFileMenuAndContextMenu();
    void repairStoresCheckedProposals_data();
    void repairStoresCheckedProposals();
    void pathStoredElsewhereIsSkippedAndNamed();
    void nothingToRepairIsSaid();
    void removeDriveQuestionAskedOnce_data();
    void removeDriveQuestionAskedOnce();
    void namesFromTheStickShowAsCodes();
    void movedDriveOffersRepairAtStart_data();
    void movedDriveOffersRepairAtStart();
    void stickMountedElsewhereIsRepaired();
    void longCatalogueIsCheckedAfterTheWindowShows_data();
    void longCatalogueIsCheckedAfterTheWindowShows();
    void closedWindowEndsTheCheck();
};

void TestRelinkPaths::commandInFileMenuAndContextMenu()
{
    TMovedDrive drive;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    const QString caption = QString::fromUtf8("修復遺失的路徑");
    QCOMPARE(Action(window, "ActionRelink")->text(), caption);
    QVERIFY(window.findChild<QMenu*>("File1")->actions().contains(Action(window, "ActionRelink")));
    QVERIFY(ListMenu(window)->actions().contains(Action(window, "ActionRelink")));
}

void TestRelinkPaths::repairStoresCheckedProposals_data()
{
    QTest::addColumn<QList<int>>("unchecked"); // rows of the dialog's list
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("all accepted") << QList<int>{} << true
                                  << QStringList{"%removedrive%/Apps/x/x.exe",
                                                 "%removedrive%/" + Chinese,
                                                 OldDrive + "/Apps/gone.exe"};
    QTest::newRow("one left unchecked")
        << QList<int>{0} << true
        << QStringList{"%removedrive%/" + Chinese, OldDrive + "/Apps/gone.exe",
                       OldDrive + "/Apps/x/x.exe"};
    QTest::newRow("cancelled") << QList<int>{} << false
                               << QStringList{OldDrive + "/Apps/gone.exe",
                                              OldDrive + "/Apps/x/x.exe", OldDrive + '/' + Chinese};
}

void TestRelinkPaths::repairStoresCheckedProposals()
{
    QFETCH(QList<int>, unchecked);
    QFETCH(bool, accept);
    QFETCH(QStringList, stored);
    TMovedDrive drive;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QStringList offered;
    AnswerNextDialog([&](QDialog* dialog) {
        offered = CheckBoxes(dialog);
        auto* list = dialog->findChild<QListWidget*>("RelinkList");
        QVERIFY(!list->accessibleName().isEmpty());
        for (int row : unchecked)
            list->item(row)->setCheckState(Qt::Unchecked);
        if (accept)
            PressOk(dialog);
        else
            dialog->reject();
    });
    Action(window, "ActionRelink")->trigger();

    QCOMPARE(offered, (QStringList{"[x] " + Change("Apps/x/x.exe"), "[x] " + Change(Chinese)}));
    QCOMPARE(drive.StoredFileNames(), stored);
    QCOMPARE(drive.Messages().Texts(), QStringList{});
}

void TestRelinkPaths::pathStoredElsewhereIsSkippedAndNamed()
{
    TMovedDrive drive;
    drive.AddShortCut("%removedrive%/" + Chinese);
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    QStringList offered;
    QStringList skipped;
    AnswerNextDialog([&](QDialog* dialog) {
        offered = CheckBoxes(dialog);
        skipped = SkippedTexts(dialog);
        PressOk(dialog);
    });
    Action(window, "ActionRelink")->trigger();

    QCOMPARE(offered, QStringList{"[x] " + Change("Apps/x/x.exe")});
    QCOMPARE(skipped,
             QStringList{"%removedrive%/" + Chinese +
                         QString::fromUtf8(" 已有其他捷徑使用，略過 ") + OldDrive + '/' + Chinese});
    QVERIFY(drive.StoredFileNames().contains(OldDrive + '/' + Chinese));
    QVERIFY(drive.StoredFileNames().contains("%removedrive%/Apps/x/x.exe"));
}

void TestRelinkPaths::nothingToRepairIsSaid()
{
    TCatalogueFixture catalogue;
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    Action(window, "ActionRelink")->trigger();
    QCOMPARE(catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("沒有可在本磁碟找到的遺失程式。")});
}

void TestRelinkPaths::removeDriveQuestionAskedOnce_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("changed"); // removedrive names the drive afterwards
    QTest::newRow("yes") << true << true;
    QTest::newRow("no") << false << false;
}

void TestRelinkPaths::removeDriveQuestionAskedOnce()
{
    QFETCH(bool, answer);
    QFETCH(bool, changed);
    TMovedDrive drive;
    drive.AddShortCut("%removedrive%/Apps/x/x.exe");
    qputenv("removedrive", OtherDrive.toUtf8());
    const QString root = drive.Catalogue.Drive.Root();
    const QString question =
        QString::fromUtf8("本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？")
            .arg(root, OtherDrive);
    drive.Messages().Answers = {answer};
    StartWindow();

    QCOMPARE(drive.Messages().Texts(), QStringList{question});
    QCOMPARE(qgetenv("removedrive"), (changed ? root : OtherDrive).toUtf8());
    QCOMPARE(drive.Catalogue.Drive.SessionBus->Announcements,
             changed ? QStringList{"removedrive=" + root} : QStringList{});

    // Asked once: the next start leaves it alone, whatever the answer was.
    StartWindow();
    QCOMPARE(drive.Messages().Texts().size(), 1);

    // Once removedrive names yet another drive, the question is new.
    if (!changed) {
        qputenv("removedrive", "/media/alice/THIRD");
        drive.Messages().Answers = {false};
        StartWindow();
        QCOMPARE(drive.Messages().Texts().size(), 2);
    }
}

// A drive name from lastrun.json or removedrive with a right-to-left override and a line break:
// the question and the offer read in the order of the name's characters, on one line. Its
// percent signs stay as they are: no other value or count is put in their place.
void TestRelinkPaths::namesFromTheStickShowAsCodes()
{
    const QString turned = QString::fromUtf8("/media/alice/O\u202eLD\nX%2%n");
    const QString shown = "/media/alice/O\\u202ELD\\u000AX%2%n";
    TMovedDrive drive;
    const QString root = drive.Catalogue.Drive.Root();
    drive.AddShortCut("%removedrive%/Apps/x/x.exe");
    qputenv("removedrive", turned.toUtf8());
    TLastRun lastRun(TestCatalogue()->DataDir);
    lastRun.Drive = turned;
    QVERIFY(lastRun.Save());
    drive.Messages().Answers = {false, false};
    StartWindow();

    QCOMPARE(
        drive.Messages().Texts(),
        (QStringList{QString::fromUtf8("本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？")
                         .arg(root, shown),
                     QString::fromUtf8("VELMO 上次從 %1 執行，這次從 %2 執行。有 2 "
                                       "個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？")
                         .arg(shown, root)}));
}

void TestRelinkPaths::movedDriveOffersRepairAtStart_data()
{
    QTest::addColumn<QString>("lastDrive"); // empty: no run before
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("repaired");
    QTest::newRow("moved, accepted") << OldDrive << true << true << true;
    QTest::newRow("moved, declined") << OldDrive << false << true << false;
    QTest::newRow("first run") << QString() << true << false << false;
    QTest::newRow("same drive") << QString("<drive>") << true << false << false;
}

void TestRelinkPaths::movedDriveOffersRepairAtStart()
{
    QFETCH(QString, lastDrive);
    QFETCH(bool, answer);
    QFETCH(bool, offered);
    QFETCH(bool, repaired);
    TMovedDrive drive;
    const QString root = drive.Catalogue.Drive.Root();
    if (!lastDrive.isEmpty()) {
        TLastRun lastRun(TestCatalogue()->DataDir);
        lastRun.Drive = lastDrive == "<drive>" ? root : lastDrive;
        QVERIFY(lastRun.Save());
    }
    drive.Messages().Answers = {answer};
    bool dialogShown = false;
    if (repaired) {
        AnswerNextDialog([&](QDialog* dialog) {
            dialogShown = true;
            PressOk(dialog);
        });
    }
    StartWindow();

    const QString offer =
        QString::fromUtf8("VELMO 上次從 %1 執行，這次從 %2 執行。有 2 "
                          "個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？")
            .arg(OldDrive, root);
    QCOMPARE(drive.Messages().Texts(), offered ? QStringList{offer} : QStringList{});
    QCOMPARE(dialogShown, repaired);
    QCOMPARE(drive.StoredFileNames().contains("%removedrive%/Apps/x/x.exe"), repaired);
    QCOMPARE(TLastRun(TestCatalogue()->DataDir).Drive, root);

    // Offered once for a move: the next start from the same drive says nothing.
    StartWindow();
    QCOMPARE(drive.Messages().Texts().size(), offered ? 1 : 0);
}

// The stick's folders bound to a new mount point in the real mount table, as the desktop
// mounts a stick at "STICK1" when "STICK" is taken; its shortcuts name the old mount point.
void TestRelinkPaths::stickMountedElsewhereIsRepaired()
{
    TTempDrive drive;
    TMessengerScope messages;
    const QString content = QDir::cleanPath(drive.Root() + "/../content");
    const QString newDrive = QDir::cleanPath(drive.Root() + QString::fromUtf8("/../隨身碟1"));
    QVERIFY(QDir().mkpath(content));
    QVERIFY(QDir().mkpath(newDrive));
    const QString program = QString::fromUtf8("應用程式/記事本.exe");
    QVERIFY(QDir().mkpath(content + QString::fromUtf8("/應用程式")));
    QFile file(content + '/' + program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const TPrivateMount mount(newDrive, content, MS_BIND);
    if (!mount.Mounted())
        QSKIP(qPrintable("this test mounts a filesystem, and cannot here: " + mount.Why()));
    Platform().Mounts = std::make_unique<TLinuxMountTable>();
    drive.SetProgramPath(newDrive + "/velmo");

    Tdm store;
    OpenCatalogue(store);
    TestCatalogue() = &store;
    const auto closeStore = qScopeGuard([] { TestCatalogue() = nullptr; });
    TQShortCut shortCut;
    shortCut.GroupName = "Tools";
    shortCut.SCText = "notepad";
    shortCut.FileName = drive.Root() + '/' + program; // the old mount point, empty now
    store.AddShortCut(shortCut);
    TLastRun lastRun(store.DataDir);
    lastRun.Drive = drive.Root();
    QVERIFY(lastRun.Save());

    messages.Messenger->Answers = {true};
    AnswerNextDialog(PressOk);
    StartWindow();

    QCOMPARE(messages.Messenger->Texts().size(), 1);
    QCOMPARE(qgetenv("removedrive"), newDrive.toUtf8());
    QCOMPARE(store.GetAllShortCuts().value(0).FileName, "%removedrive%/" + program);
}

void TestRelinkPaths::longCatalogueIsCheckedAfterTheWindowShows_data()
{
    QTest::addColumn<bool>("ownFolders");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<bool>("complete");
    // One found program in a hundred, the names of their folders shared: the search tests a
    // few names a shortcut and ends well within its bound, with TMovedDrive's two programs too.
    QTest::newRow("shared folders") << false << 42 << true;
    // 1.7 million folder names to test: the bound ends the search, which offers what it found
    // by then (TMovedDrive's Apps/x/x.exe, stored before them in path order) and says so.
    QTest::newRow("folders of their own") << true << 1 << false;
}

// A stick of 4,000 shortcuts whose paths, near the longest a file may have, went missing when
// it moved to another mount point.
void TestRelinkPaths::longCatalogueIsCheckedAfterTheWindowShows()
{
    QFETCH(bool, ownFolders);
    QFETCH(int, proposed);
    QFETCH(bool, complete);
    if (complete && UnderSanitizers)
        QSKIP("the search's time bound ends it sooner under the sanitizers");
    TMovedDrive drive;
    const QStringList stored = TLongMissingPaths::Stored(
        drive.Catalogue.Drive, OldDrive, 4000,
        ownFolders ? TLongMissingPaths::TFolders::OwnEach : TLongMissingPaths::TFolders::Shared);
    StoreShortCuts(TestCatalogue()->DataDir, "Tools", stored);
    TLastRun lastRun(TestCatalogue()->DataDir);
    lastRun.Drive = OldDrive;
    QVERIFY(lastRun.Save());
    drive.Messages().Answers = {false};

    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    window.show();
    // The window is there before the catalogue is read for the check and the drive's files are
    // tested: no search has started yet. (How soon is measured by bench_startup.)
    QVERIFY(window.isVisible());
    QVERIFY(!window.findChild<QObject*>(TDriveSearch::Name()));
    QCOMPARE(StatusPane(window)->text(), CheckingNote);
    QVERIFY(!Action(window, "ActionRelink")->isEnabled()); // the check offers the repair itself
    QCOMPARE(drive.Messages().Texts(), QStringList{});

    QVERIFY(DriveCheckEnded(window));
    QString offer = QString::fromUtf8("VELMO 上次從 %1 執行，這次從 %2 執行。有 %3 "
                                      "個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？")
                        .arg(OldDrive, drive.Catalogue.Drive.Root())
                        .arg(proposed);
    if (!complete)
        offer += QString::fromUtf8("\n檢查花費太久，已提前停止：並非每個捷徑都檢查過。");
    QCOMPARE(drive.Messages().Texts(), QStringList{offer});
    QVERIFY(StatusPane(window)->text() != CheckingNote);
    QVERIFY(Action(window, "ActionRelink")->isEnabled());
    QCOMPARE(TLastRun(TestCatalogue()->DataDir).Drive, drive.Catalogue.Drive.Root());
}

// Closed while its search runs, the window stops it at its next step: nothing is asked, and
// nothing remembered, so the next start checks again.
void TestRelinkPaths::closedWindowEndsTheCheck()
{
    TMovedDrive drive;
    StoreShortCuts(TestCatalogue()->DataDir, "Tools",
                   TLongMissingPaths::Stored(drive.Catalogue.Drive, OldDrive, 4000,
                                             TLongMissingPaths::TFolders::OwnEach));
    TLastRun lastRun(TestCatalogue()->DataDir);
    lastRun.Drive = OldDrive;
    QVERIFY(lastRun.Save());
    {
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return window.findChild<QObject*>(TDriveSearch::Name()); }));
    }
    QCOMPARE(drive.Messages().Texts(), QStringList{});
    QCOMPARE(TLastRun(TestCatalogue()->DataDir).Drive, OldDrive);

    drive.Messages().Answers = {false};
    StartWindow();
    QCOMPARE(drive.Messages().Texts().size(), 1);
}

QTEST_MAIN(TestRelinkPaths)
#include "tst_relinkpaths.moc"
