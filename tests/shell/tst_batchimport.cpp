/*
 * Drives the main window's ActionSearchSc end to end: each test builds a catalogue with the
 * categories Tools and Games and a folder Found holding a.exe, b.exe and c.exe. It then scripts
 * the search dialog and every editor dialog after it through AnswerNextDialog, and scripts the
 * messenger's yes/no and check-box answers. The search handler queues the handler for the first
 * editor, and each editor handler queues the next one before it closes its own dialog, so the
 * whole chain is in place while the single trigger() call runs. The checks read the messenger's
 * texts, the status pane and the shortcuts stored per category.
 */
#include "AppImageFixture.h"
#include "CatalogueFixture.h"
#include "MainWindowProbe.h"
#include "ModalAnswer.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uCategoryTabBar.h"
#include "uEnvironment.h"
#include "uFrmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Answers the search dialog for the folder, with its preset mask *.exe.
void AnswerSearch(const QString& folder)
{
    // Queued before the action is triggered, so the search dialog, which is the first dialog the
    // action opens, takes it; only the path is set, so the file mask stays at the preset.
    AnswerNextDialog([folder](QDialog* search) {
        search->findChild<QLineEdit*>("RzButtonEditPath")->setText(folder);
        PressOk(search);
    });
}

QComboBox* CategoryOf(QDialog* editor)
{
    // RzComboBox1 is the editor's category box; tests read it to see the category offered, or set
    // it to choose where an accepted file is stored.
    return editor->findChild<QComboBox*>("RzComboBox1");
}

// Catalogue is declared before Window, so it is constructed first and destroyed last; Window's
// initialiser dereferences TestCatalogue().
struct TBatchFixture {
    TBatchFixture()
    {
        Catalogue.AddCategory("Tools");
        Catalogue.AddCategory("Games");
        for (const char* name : {"a.exe", "b.exe", "c.exe"})
            Catalogue.Drive.WriteFile(QString("Found/%1").arg(name));
        Window.LoadGroups();
        Window.show();
        // A marker text: a test can tell from the status pane whether the import wrote to it at
        // all.
        Window.ShowStatus("before");
    }
    QString Folder() const { return Catalogue.Drive.Root() + "/Found"; }
    TCatalogueFixture Catalogue;
    TfrmMain Window{*TestCatalogue(), TestEnvironment()};
};

} // namespace

class TestBatchImport : public QObject {
    Q_OBJECT

private slots:
    void answeringNoStoresNothing();
    void nothingFoundIsSaid();
    void namesThatAreNotTextAreCounted_data();
    void namesThatAreNotTextAreCounted();
    void categoryCarriesFromOneEditorToTheNext();
    void storesAcceptedFilesAndReportsProgress();
    void substitutedPathIsAStoredDuplicate_data();
    void substitutedPathIsAStoredDuplicate();
    void programsOnTheDriveFollowIt_data();
    void programsOnTheDriveFollowIt();
    void appImagesComeWithTheirOwnNamesAndIcons();
};

// Packs an AppDir, holding a desktop entry named Paint Studio and a 32x32 icon, into a squashfs
// image and writes it as an AppImage into Found. The editor should propose the entry's Name rather
// than the file name, and the stored shortcut should carry the icon.
void TestBatchImport::appImagesComeWithTheirOwnNamesAndIcons()
{
    TBatchFixture fixture;
    QTemporaryDir work;
    const QString appDir = work.filePath("AppDir");
    QDir().mkpath(appDir);
    QFile desktop(appDir + "/paint.desktop");
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.write(
        "[Desktop Entry]\nType=Application\nName=Paint Studio\nExec=AppRun\nIcon=paint\n");
    desktop.close();
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(200, 90, 10));
    QVERIFY(icon.save(appDir + "/paint.png"));
    QString why;
    const QByteArray image = SquashFsImageOf(appDir, &why);
    QVERIFY2(!image.isEmpty(), qPrintable(why));
    QVERIFY(WriteAppImage(fixture.Folder() + "/Paint-x86_64.AppImage", image));
    // Yes to the one question, asked after the search, whether to sort the files found into
    // categories.
    fixture.Catalogue.Messages.Messenger->Answers = {true};
    QString proposed;
    AnswerNextDialog([&](QDialog* search) {
        search->findChild<QLineEdit*>("RzButtonEditPath")->setText(fixture.Folder());
        // Replacing the *.exe mask means the three .exe files are not found, so exactly one editor
        // opens.
        search->findChild<QLineEdit*>("RzEditFile")->setText("*.AppImage");
        PressOk(search);
        AnswerNextDialog([&](QDialog* editor) {
            proposed = editor->findChild<QLineEdit*>("RzEditText")->text();
            CategoryOf(editor)->setCurrentText("Tools");
            PressOk(editor);
        });
    });
    Action(fixture.Window, "ActionSearchSc")->trigger();

    QCOMPARE(proposed, QString("Paint Studio"));
    const QList<TQShortCut> stored = TestCatalogue()->GetShortCuts("Tools");
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().SCText, QString("Paint Studio"));
    // The stored icon is converted to icon's pixel format so that QImage comparison checks the
    // pixels, not the format.
    QCOMPARE(stored.first().Icon.convertToFormat(QImage::Format_ARGB32), icon);
}

void TestBatchImport::answeringNoStoresNothing()
{
    TBatchFixture fixture;
    // No to the question: the import ends there, nothing is stored and the status pane keeps
    // "before".
    fixture.Catalogue.Messages.Messenger->Answers = {false};
    AnswerSearch(fixture.Folder());
    Action(fixture.Window, "ActionSearchSc")->trigger();

    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("找到3个可执行文件，要进行分类么？")});
    QVERIFY(TestCatalogue()->GetShortCuts("Tools").isEmpty());
    QCOMPARE(StatusPane(fixture.Window)->text(), QString("before"));
}

void TestBatchImport::nothingFoundIsSaid()
{
    TBatchFixture fixture;
    // The handler only runs once the dialog opens inside trigger(), so making the folder
    // afterwards is enough; an empty folder gives an information message instead of the question.
    AnswerSearch(fixture.Catalogue.Drive.Root() + "/Apps-none");
    QDir().mkpath(fixture.Catalogue.Drive.Root() + "/Apps-none");
    Action(fixture.Window, "ActionSearchSc")->trigger();

    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts(),
             QStringList{QString::fromUtf8("没有搜索到可执行文件")});
    QCOMPARE(fixture.Catalogue.Messages.Messenger->Shown[0].Kind, TMessageKind::Information);
}

void TestBatchImport::namesThatAreNotTextAreCounted_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    const QString skipped = QString::fromUtf8("\n另有1個檔案或資料夾的名稱無法儲存，已略過。");
    QTest::newRow("beside files found")
        << "Found" << QString::fromUtf8("找到3个可执行文件，要进行分类么？") + skipped;
    QTest::newRow("alone") << "Apps-none" << QString::fromUtf8("没有搜索到可执行文件") + skipped;
}

void TestBatchImport::namesThatAreNotTextAreCounted()
{
    QFETCH(QString, folder);
    QFETCH(QString, text);
    TBatchFixture fixture;
    const QString path = fixture.Catalogue.Drive.Root() + '/' + folder;
    QDir().mkpath(path);
    // A lone 0xE9 byte is not valid UTF-8, so this name cannot become text. The search counts it
    // and appends one sentence to whichever message it shows: after the count of three in Found,
    // or after the nothing-found message in Apps-none.
    const QByteArray file = QFile::encodeName(path) + "/caf\xe9.exe"; // Latin-1, not UTF-8
    // Created through open() with the raw bytes; if open() fails it returns -1, close(-1) fails
    // too, and the comparison with 0 fails.
    QCOMPARE(::close(::open(file.constData(), O_CREAT | O_WRONLY, 0600)), 0);
    fixture.Catalogue.Messages.Messenger->Answers = {false};
    AnswerSearch(path);
    Action(fixture.Window, "ActionSearchSc")->trigger();

    QCOMPARE(fixture.Catalogue.Messages.Messenger->Texts(), QStringList{text});
    QVERIFY(TestCatalogue()->GetShortCuts("Tools").isEmpty());
    unlink(file.constData()); // the temporary drive's QDir cannot name it to clean up
}

void TestBatchImport::categoryCarriesFromOneEditorToTheNext()
{
    TBatchFixture fixture;
    fixture.Catalogue.Messages.Messenger->Answers = {true};
    QStringList offered;
    // The handlers are defined in reverse order so that each can capture the one it queues; each
    // queues the next before rejecting, because rejecting lets the import open the next file's
    // editor.
    const std::function<void(QDialog*)> third = [&](QDialog* editor) {
        offered.append(CategoryOf(editor)->currentText());
        editor->reject();
    };
    const std::function<void(QDialog*)> second = [&](QDialog* editor) {
        offered.append(CategoryOf(editor)->currentText());
        CategoryOf(editor)->setCurrentIndex(-1);
        AnswerNextDialog(third);
        editor->reject();
    };
    const std::function<void(QDialog*)> first = [&](QDialog* editor) {
        offered.append(CategoryOf(editor)->currentText());
        CategoryOf(editor)->setCurrentText("Games");
        AnswerNextDialog(second);
        editor->reject();
    };
    AnswerNextDialog([&](QDialog* search) {
        search->findChild<QLineEdit*>("RzButtonEditPath")->setText(fixture.Folder());
        PressOk(search);
        AnswerNextDialog(first);
    });
    Action(fixture.Window, "ActionSearchSc")->trigger();

    // Traced: the first editor has no earlier choice and offers ""; Games is picked, so the second
    // offers Games; the second clears the box with index -1, so the third offers "" again. Every
    // editor is rejected, so Games stays empty.
    QCOMPARE(offered, (QStringList{"", "Games", ""}));
    QVERIFY(TestCatalogue()->GetShortCuts("Games").isEmpty());
}

void TestBatchImport::storesAcceptedFilesAndReportsProgress()
{
    TBatchFixture fixture;
    // Opens the first category tab, so that a list is loaded before the import runs.
    QTest::mouseClick(Tabs(fixture.Window), Qt::LeftButton, {},
                      Tabs(fixture.Window)->tabRect(0).center());
    fixture.Catalogue.Messages.Messenger->Answers = {true};
    QStringList statusWhenOpened;
    // Re-queues itself until three editors are answered, recording the status seen as each opens.
    // The status is written before the next file's editor, so the first editor sees "before", the
    // second 1/3 and the third 2/3.
    std::function<void(QDialog*)> accept = [&](QDialog* editor) {
        statusWhenOpened.append(StatusPane(fixture.Window)->text());
        if (statusWhenOpened.size() < 3)
            AnswerNextDialog(accept);
        PressOk(editor);
    };
    AnswerNextDialog([&](QDialog* search) {
        search->findChild<QLineEdit*>("RzButtonEditPath")->setText(fixture.Folder());
        PressOk(search);
        AnswerNextDialog(accept);
    });
    Action(fixture.Window, "ActionSearchSc")->trigger();

    QCOMPARE(statusWhenOpened, (QStringList{"before", QString::fromUtf8("正在处理1/3个文件"),
                                            QString::fromUtf8("正在处理2/3个文件")}));
    // Once the last editor is accepted, the status pane shows the batch's closing message.
    QCOMPARE(StatusPane(fixture.Window)->text(), QString::fromUtf8("批量处理文件结束。"));
    QCOMPARE(TestCatalogue()->GetShortCuts("Tools").size(), 3);
    QCOMPARE(List(fixture.Window)->model()->rowCount(), 0); // shown at the next load
}

void TestBatchImport::substitutedPathIsAStoredDuplicate_data()
{
    QTest::addColumn<bool>("substitute");
    QTest::newRow("found under the drive's real path") << false;
    QTest::newRow("substituted before OK") << true;
}

void TestBatchImport::substitutedPathIsAStoredDuplicate()
{
    QFETCH(bool, substitute);
    TBatchFixture fixture;
    // Only a.exe remains, so one editor opens.
    QFile::remove(fixture.Folder() + "/b.exe");
    QFile::remove(fixture.Folder() + "/c.exe");
    TQShortCut stored;
    stored.GroupName = "Games";
    stored.SCText = "a";
    // The stored duplicate names the file through %removedrive%, not through the drive's real
    // path.
    stored.FileName = "%removedrive%/Found/a.exe";
    TestCatalogue()->AddShortCut(stored);
    fixture.Catalogue.Messages.Messenger->Answers = {true};
    // Unchecks the offered %removedrive% option, so the found path keeps the drive's real root.
    fixture.Catalogue.Messages.Messenger->OptionAnswers = {false}; // found as it is
    AnswerNextDialog([&](QDialog* search) {
        search->findChild<QLineEdit*>("RzButtonEditPath")->setText(fixture.Folder());
        PressOk(search);
        AnswerNextDialog([&](QDialog* editor) {
            CategoryOf(editor)->setCurrentText("Tools");
            if (substitute)
                editor->findChild<QPushButton*>("RzButton2")->click();
            PressOk(editor);
        });
    });
    Action(fixture.Window, "ActionSearchSc")->trigger();

    const QStringList texts = fixture.Catalogue.Messages.Messenger->Texts();
    // As found, the real path differs from the stored %removedrive% text and is stored again under
    // Tools. Substituted with RzButton2 before OK, it matches the Games entry: the already-exists
    // message is shown and nothing is stored.
    QCOMPARE(texts.contains(QString::fromUtf8("已经存在的应用程序！")), substitute);
    QCOMPARE(TestCatalogue()->GetShortCuts("Tools").size(), substitute ? 0 : 1);
}

void TestBatchImport::programsOnTheDriveFollowIt_data()
{
    QTest::addColumn<QList<bool>>("optionAnswers"); // none: the check box left as offered
    QTest::addColumn<QString>("removeDrive");       // empty: the drive VELMO runs from
    QTest::addColumn<QString>("stored");
    QTest::newRow("left checked") << QList<bool>{} << QString() << "%removedrive%/Found/a.exe";
    QTest::newRow("unchecked") << QList<bool>{false} << QString() << "<drive>/Found/a.exe";
    // The reference would name another drive's file: no check box, the path as found.
    QTest::newRow("removedrive elsewhere") << QList<bool>{} << "/media/alice/OTHER"
                                           << "<drive>/Found/a.exe";
}

void TestBatchImport::programsOnTheDriveFollowIt()
{
    QFETCH(QList<bool>, optionAnswers);
    QFETCH(QString, removeDrive);
    QFETCH(QString, stored);
    TBatchFixture fixture;
    // Pointing removedrive at another drive means the reference would not name this drive's file.
    if (!removeDrive.isEmpty())
        qputenv("removedrive", removeDrive.toUtf8());
    QFile::remove(fixture.Folder() + "/b.exe");
    QFile::remove(fixture.Folder() + "/c.exe");
    TScriptedMessenger& messages = *fixture.Catalogue.Messages.Messenger;
    messages.Answers = {true};
    messages.OptionAnswers = optionAnswers;
    QString proposed;
    AnswerNextDialog([&](QDialog* search) {
        search->findChild<QLineEdit*>("RzButtonEditPath")->setText(fixture.Folder());
        PressOk(search);
        AnswerNextDialog([&](QDialog* editor) {
            proposed = editor->findChild<QLineEdit*>("RzEditFile")->text();
            CategoryOf(editor)->setCurrentText("Tools");
            PressOk(editor);
        });
    });
    Action(fixture.Window, "ActionSearchSc")->trigger();

    QCOMPARE(messages.Texts().value(0), QString::fromUtf8("找到1个可执行文件，要进行分类么？"));
    // The %removedrive% check box is offered only when removedrive is left to the drive VELMO runs
    // from.
    QCOMPARE(messages.Options.size(), removeDrive.isEmpty() ? 1 : 0);
    for (const TScriptedMessenger::TOffered& offered : std::as_const(messages.Options)) {
        QCOMPARE(offered.Option, QString::fromUtf8("以 %removedrive% 路徑儲存本磁碟上的程式"));
        // Offered checked, so with no scripted option answer the stored path uses %removedrive%.
        QVERIFY(offered.Checked);
    }
    // The placeholder stands for the temporary drive's root, which is only known at run time.
    const QString expected = QString(stored).replace("<drive>", fixture.Catalogue.Drive.Root());
    QCOMPARE(proposed, expected);
    QCOMPARE(TestCatalogue()->GetShortCuts("Tools").value(0).FileName, expected);
}

QTEST_MAIN(TestBatchImport)
#include "tst_batchimport.moc"
