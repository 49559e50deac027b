/*
 * Exercises TfrmShortCut in add mode (0) and edit mode (1) over a catalogue from TCatalogueFixture
 * on a temporary drive, with a scripted messenger that records boxes and answers file choices. The
 * tests cover the caption and editable fields per mode, the refusals on OK, matching a group name
 * to the category box, and filling name and path by browsing. They also cover replacing the drive
 * prefix with %removedrive%, the picture shown for each kind of program, and the settings folders
 * made beside the program on OK. One test opens a real QFileDialog and steers it from a timer
 * instead of the scripted messenger.
 */
#include "AppImageFixture.h"
#include "CatalogueFixture.h"
#include "LoopStick.h"
#include "PngBytes.h"
#include "SmallMount.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uCataloguePictures.h"
#include "uEnvironment.h"
#include "uFrmShortcut.h"

#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include <QtTest>
#include <memory>

namespace {

// A catalogue as TestCatalogue() and a scripted messenger, for one test.
struct TEditorFixture {
    TCatalogueFixture Catalogue;
    TMessengerScope Messages;
};

// Sets only group, name, path and parameters; every other field keeps its default, so icon and
// stored picture start empty.
TQShortCut Record(const QString& groupName, const QString& name, const QString& path,
                  const QString& parameters = {})
{
    TQShortCut shortCut;
    shortCut.GroupName = groupName;
    shortCut.SCText = name;
    shortCut.FileName = path;
    shortCut.Parameters = parameters;
    return shortCut;
}

QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty array rather than failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds OK by its accept role rather than as a standard button; returns null when no button
// accepts.
QPushButton* OkButton(const TfrmShortCut& dialog)
{
    for (QAbstractButton* button : dialog.Buttons->buttons()) {
        if (dialog.Buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

void ClickOk(TfrmShortCut& dialog)
{
    // A real mouse event, which a disabled or hidden button ignores.
    QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
}

QImage Solid(const QColor& colour)
{
    // The dialog's picture is compared against these, and QImage equality fails on any difference
    // of size or format, so the shown picture must be 32×32.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage Shown(const TfrmShortCut& dialog)
{
    // Converted to ARGB32 so it compares equal to Solid images whatever format the pixmap holds.
    return dialog.ProgramPicture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Image(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestShortCutEditor : public QObject {
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void okChecks_data();
    void okChecks();
    void groupChoice_data();
    void groupChoice();
    void unknownCategoryGivesAnEmptyGroupName();
    void browsingFillsNameAndPath();
    void realOpenDialogShowsHiddenFilesAndKeepsTheCurrentFolder();
    void substitution_data();
    void substitution();
    void parametersLeaveTheMemoShowingThePath();
    void pictureShown_data();
    void pictureShown();
    void browsingAnAppImageProposesItsNameAndShowsItsIcon();
    void stickSettings_data();
    void stickSettings();
};

void TestShortCutEditor::pictureShown_data()
{
    QTest::addColumn<QString>("file"); // under the drive's Apps/, or empty
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("stored"); // edited with a stored green picture, else typed in
    QTest::addColumn<QString>("picture");

    const QByteArray script = "#!/bin/sh\n";
    const QByteArray text = "plain text\n";
    QTest::newRow("stored picture of the shortcut edited") << "a.exe" << text << true << "green";
    QTest::newRow(".exe without an icon") << "a.exe" << text << false << "program";
    // run.png is written beside every program but lends its picture only to run.sh, the file
    // sharing its base name.
    QTest::newRow("script with its icon beside it") << "run.sh" << script << false << "blue";
    QTest::newRow("document") << "a.txt" << text << false << "other";
    // An empty name leaves gone.exe unwritten, so the path points at nothing.
    QTest::newRow("missing program") << "" << text << false << "missing";
}

void TestShortCutEditor::pictureShown()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, stored);
    QFETCH(QString, picture);
    TEditorFixture fixture;
    fixture.Catalogue.AddCategory("Tools");
    const TTempDrive& drive = fixture.Catalogue.Drive;
    const QString path =
        file.isEmpty() ? drive.Root() + "/Apps/gone.exe" : drive.WriteFile("Apps/" + file, content);
    drive.WriteFile("Apps/run.png", PngBytes(Solid(Qt::blue)));
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    // Nothing is shown before a program is set.
    QVERIFY(dialog.ProgramPicture->pixmap().isNull());
    // Mode 1 with a stored picture must show that picture even though the file is an .exe with no
    // icon.
    dialog.SetMode(stored ? 1 : 0);
    if (stored) {
        TQShortCut shortCut = Record("Tools", "A", path);
        shortCut.StoredPicture = PngBytes(Solid(Qt::green));
        dialog.SetShortCut(shortCut);
    } else {
        dialog.ProgramEdit->setText(path);
    }

    const QMap<QString, QImage> expected{{"green", Solid(Qt::green)},
                                         {"blue", Solid(Qt::blue)},
                                         {"program", Image(CataloguePictures().ComBitmap)},
                                         {"other", Image(CataloguePictures().OtherBitmap)},
                                         {"missing", Image(CataloguePictures().MissingBitmap)}};
    QCOMPARE(Shown(dialog), expected[picture]);
    // In every row the picture also carries a name for accessibility tools.
    QVERIFY(!dialog.ProgramPicture->accessibleName().isEmpty());
    dialog.ProgramEdit->clear();
    // Clearing the program clears the picture rather than leaving the last one.
    QVERIFY(dialog.ProgramPicture->pixmap().isNull());
}

void TestShortCutEditor::browsingAnAppImageProposesItsNameAndShowsItsIcon()
{
    TEditorFixture fixture;
    fixture.Catalogue.AddCategory("Tools");
    // Builds a minimal application folder, with a desktop entry naming the program and its icon
    // plus the icon file, then packs it with SquashFsImageOf and writes it out as an AppImage on
    // the drive.
    QTemporaryDir work;
    const QString appDir = work.filePath("AppDir");
    QDir().mkpath(appDir);
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(QColor(200, 90, 10));
    QFile desktop(appDir + "/paint.desktop");
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.write(
        "[Desktop Entry]\nType=Application\nName=Paint Studio\nExec=AppRun\nIcon=paint\n");
    desktop.close();
    QVERIFY(icon.save(appDir + "/paint.png"));
    QString why;
    const QByteArray image = SquashFsImageOf(appDir, &why);
    // An empty image comes with its reason in why, which the failure message shows.
    QVERIFY2(!image.isEmpty(), qPrintable(why));
    const QString path = fixture.Catalogue.Drive.Root() + "/Apps/Paint-x86_64.AppImage";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(WriteAppImage(path, image));
    fixture.Messages.Messenger->ChosenFiles = {path};
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.SetMode(0);

    QTest::mouseClick(dialog.BrowseButton, Qt::LeftButton);
    // The name comes from the desktop entry's Name field, not from the file name.
    QCOMPARE(dialog.NameEdit->text(), QString("Paint Studio"));
    QCOMPARE(dialog.ProgramEdit->text(), path);
    // The 64×64 icon is compared with a 32×32 image, so it is shown at that size; one colour
    // throughout keeps the scaled pixels equal.
    QCOMPARE(Shown(dialog), Solid(QColor(200, 90, 10)));
}

void TestShortCutEditor::stickSettings_data()
{
    QTest::addColumn<QString>("file"); // under the drive's Apps/
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("before"); // folders beside it, made by hand
    QTest::addColumn<QString>("stick");      // "read-only" (made so once they are there), "exfat"
    QTest::addColumn<bool>("offered");       // the box can be checked
    QTest::addColumn<bool>("shown");         // the box as shown
    QTest::addColumn<bool>("chosen");        // the box as the user leaves it
    QTest::addColumn<QString>("message");    // what OK says; empty: nothing
    QTest::addColumn<QStringList>("afterward"); // folders beside it after OK

    const QByteArray script = "#!/bin/sh\n";
    const QByteArray text = "plain text\n";
    const QStringList none;
    const QStringList both{".home", ".config"};
    QTest::newRow("script: checked, its folders made")
        << "run.sh" << script << none << "" << true << false << true << "" << both;
    // Folders that already exist make the box start checked; the script row starts unchecked, is
    // left checked, and so gets both folders on OK.
    QTest::newRow("ELF program: folders made by hand show checked")
        << "tool" << ContentOf(RuntimeStubPath()) << both << "" << true << true << true << ""
        << both;
    // Unchecking with the folders present leaves them in place and says where they are. The editor
    // still closes, because nothing was refused.
    QTest::newRow("AppImage: unchecked, the folders stay and it says where")
        << "paint.AppImage" << AppImageRuntime() + "hsqs" + QByteArray(60, '\0') << both << ""
        << true << true << false
        << "程式的設定資料夾沒有刪除，它們仍在：\n<p>.home\n<p>.config\n只要它們還在，程式啟動時就"
           "會使用它們；要停用，請自己移走或刪除它們。"
        << both;
    // An .exe gets a single .wine folder instead of .home and .config.
    QTest::newRow("Windows program: its Wine prefix")
        << "edit.exe" << text << none << "" << true << false << true << "" << QStringList{".wine"};
    // A document offers no box: it is disabled, unchecked and carries no tooltip.
    QTest::newRow("document: nothing offered")
        << "notes.txt" << text << none << "" << false << false << false << "" << none;
    // 252 characters plus ".home" make a 257-character folder name, past the 255 bytes that common
    // filesystems allow for one name.
    QTest::newRow("name too long: said, and the editor stays open")
        << QString(252, 'n') << script << none << "" << true << false << true
        << "無法建立資料夾 <p>.home：名稱比隨身碟允許的長；請把程式的檔案名稱改短" << none;
    // The folders are created at OK, so a stick made read-only after the program is written
    // refuses them.
    QTest::newRow("read-only stick: said, and the editor stays open")
        << "run.sh" << script << none << "read-only" << true << false << true
        << "無法建立資料夾 <p>.home：隨身碟是唯讀的" << none;
    QTest::newRow("Windows program on exFAT: no Wine prefix, and why")
        << "edit.exe" << text << none << "exfat" << true << false << true
        << "無法建立資料夾 <p>.wine：隨身碟的檔案系統（例如 FAT 或 exFAT）無法保存符號連結，而 "
           "Wine "
           "的設定需要它們；請把程式放在 ext4 或 btrfs 等格式的磁碟上"
        << none;
}

void TestShortCutEditor::stickSettings()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, before);
    QFETCH(QString, stick);
    QFETCH(bool, offered);
    QFETCH(bool, shown);
    QFETCH(bool, chosen);
    QFETCH(QString, message);
    QFETCH(QStringList, afterward);
    TEditorFixture fixture;
    fixture.Catalogue.AddCategory("Tools");
    const TTempDrive& drive = fixture.Catalogue.Drive;
    QDir().mkpath(drive.Root() + "/Apps");
    std::unique_ptr<TSmallMount> small;
    std::unique_ptr<TLoopStick> exfat;
    // Either special stick is mounted over Apps before the program is written. The row is skipped
    // where the machine cannot mount one, with the reason shown.
    if (stick == "read-only") {
        small = std::make_unique<TSmallMount>(drive.Root() + "/Apps");
        if (!small->Mounted())
            QSKIP(qPrintable("no read-only stick: " + small->Why()));
    } else if (stick == "exfat") {
        exfat = std::make_unique<TLoopStick>(drive.Root() + "/Apps", stick);
        if (!exfat->Mounted())
            QSKIP(qPrintable("no exFAT stick: " + exfat->Why()));
    }
    const QString program = drive.WriteFile("Apps/" + file, content);
    // Suffixes are appended to the full program path, so run.sh gets run.sh.home beside it.
    for (const QString& suffix : before)
        QVERIFY(QDir().mkdir(program + suffix));
    // Made read-only only once the program and any hand-made folders are in place.
    if (small)
        QVERIFY(small->MakeReadOnly());
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.SetMode(0);
    dialog.SelectGroup("Tools");
    dialog.NameEdit->setText("A");
    dialog.ProgramEdit->setText(program);
    dialog.show();

    QCOMPARE(dialog.StickSettings->isEnabled(), offered);
    QCOMPARE(dialog.StickSettings->isChecked(), shown);
    // A tooltip is present exactly when the box is offered.
    QCOMPARE(dialog.StickSettings->toolTip().isEmpty(), !offered);
    if (offered)
        dialog.StickSettings->setChecked(chosen);
    dialog.ParametersEdit->setText("-x"); // keeps what the user chose
    QCOMPARE(dialog.StickSettings->isChecked(), chosen);
    ClickOk(dialog);

    const QStringList said = fixture.Messages.Messenger->Texts();
    // Each <p> in the expected text stands for the program's full path.
    QCOMPARE(said,
             message.isEmpty() ? QStringList() : QStringList{message.replace("<p>", program)});
    // The editor stays open only when a message appeared and the box was left checked; the
    // AppImage row shows a message yet closes.
    const bool refused = !message.isEmpty() && chosen;
    QCOMPARE(dialog.isVisible(), refused);
    // All three suffixes are checked in every row, so an unexpected extra folder fails too.
    for (const QString suffix : {".home", ".config", ".wine"})
        QCOMPARE(QFileInfo(program + suffix).isDir(), afterward.contains(suffix));
}

void TestShortCutEditor::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("pathChangeable");
    // -1 skips SetMode: the caption is the form's own and the path stays editable.
    QTest::newRow("before SetMode") << -1 << QString("快速啟動") << true;
    QTest::newRow("add") << 0 << QString("新增快速啟動項目") << true;
    // Edit mode locks the program path: the field and browse button are disabled and the
    // substitute button is hidden.
    QTest::newRow("edit") << 1 << QString("修改快速启动项目") << false;
}

void TestShortCutEditor::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(bool, pathChangeable);
    TEditorFixture fixture;
    fixture.Catalogue.AddCategory("Tools");
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    if (mode >= 0)
        dialog.SetMode(mode);
    dialog.SetShortCut(Record("Tools", "Foo", fixture.Catalogue.Drive.Root() + "/foo"));
    dialog.show();

    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.ProgramEdit->isEnabled(), pathChangeable);
    QCOMPARE(dialog.BrowseButton->isEnabled(), pathChangeable);
    QCOMPARE(dialog.SubstituteDriveButton->isVisible(), pathChangeable);
    // The full-path view is display only in every mode.
    QVERIFY(!dialog.FullPathView->isEnabled());
    QVERIFY(dialog.FullPathView->isReadOnly());
    QCOMPARE(dialog.SubstituteDriveButton->toolTip(), QString("用變量%removedrive%置換盤符"));
}

void TestShortCutEditor::okChecks_data()
{
    QTest::addColumn<bool>("hasCategory");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // The category check comes first: with no categories it is the only refusal, even when name
    // and path are also empty.
    QTest::newRow("no categories") << false << 0 << "Foo"
                                   << "/x/foo"
                                   << "请先建立快速启动分类";
    QTest::newRow("no categories, nothing filled") << false << 0 << ""
                                                   << ""
                                                   << "请先建立快速启动分类";
    QTest::newRow("empty name") << true << 0 << ""
                                << "/x/foo"
                                << "快速启动名称不能为空";
    QTest::newRow("empty path") << true << 0 << "Foo"
                                << ""
                                << "程序不能为空";
    QTest::newRow("edit mode, empty name") << true << 1 << ""
                                           << "/x/foo"
                                           << "快速启动名称不能为空";
    // A name of three spaces is accepted and comes back as typed, spaces included.
    QTest::newRow("three blanks") << true << 0 << "   "
                                  << "/x/foo"
                                  << "";
}

void TestShortCutEditor::okChecks()
{
    QFETCH(bool, hasCategory);
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    TEditorFixture fixture;
    if (hasCategory)
        fixture.Catalogue.AddCategory("Tools");
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.SetMode(mode);
    dialog.SetShortCut(Record("Tools", name, path, "-v"));
    dialog.show();

    ClickOk(dialog);

    // Accepted rows check that no box appeared and the name comes back unchanged.
    if (refusal.isEmpty()) {
        QVERIFY(fixture.Messages.Messenger->Shown.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.GetShortCut().SCText, name);
        return;
    }
    QCOMPARE(fixture.Messages.Messenger->Shown.size(), 1);
    // A refusal is one plain box under the fixed title, and leaves every field, parameters
    // included, as it was.
    QCOMPARE(fixture.Messages.Messenger->Shown[0].Kind, TMessageKind::Plain);
    QCOMPARE(fixture.Messages.Messenger->Shown[0].Title, QString("VELMO"));
    QCOMPARE(fixture.Messages.Messenger->Shown[0].Text, refusal);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.NameEdit->text(), name);
    QCOMPARE(dialog.ProgramEdit->text(), path);
    QCOMPARE(dialog.ParametersEdit->text(), QString("-v"));
}

void TestShortCutEditor::groupChoice_data()
{
    QTest::addColumn<bool>("throughSetShortCut");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("selected"); // -1: none
    // Categories are Games at 0 and Tools at 1. SelectGroup falls back to the first entry for an
    // unknown or empty name and matches regardless of case.
    QTest::newRow("SelectGroup, unknown") << false << "Office" << 0;
    QTest::newRow("SelectGroup, empty") << false << "" << 0;
    QTest::newRow("SelectGroup, other case") << false << "tools" << 1;
    QTest::newRow("SetShortCut, other case") << true << "tools" << 1;
    // SetShortCut with an unknown group selects nothing, and GetShortCut then reports an empty
    // group name.
    QTest::newRow("SetShortCut, unknown") << true << "Office" << -1;
}

void TestShortCutEditor::groupChoice()
{
    QFETCH(bool, throughSetShortCut);
    QFETCH(QString, name);
    QFETCH(int, selected);
    TEditorFixture fixture;
    fixture.Catalogue.AddCategory("Games");
    fixture.Catalogue.AddCategory("Tools");
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    // Nothing is selected until a group is chosen.
    QCOMPARE(dialog.CategoryBox->currentIndex(), -1);

    if (throughSetShortCut)
        dialog.SetShortCut(Record(name, "Foo", "/x/foo"));
    else
        dialog.SelectGroup(name);

    QCOMPARE(dialog.CategoryBox->currentIndex(), selected);
    QCOMPARE(dialog.GetShortCut().GroupName,
             selected < 0 ? QString() : dialog.CategoryBox->itemText(selected));
}

void TestShortCutEditor::unknownCategoryGivesAnEmptyGroupName()
{
    TEditorFixture fixture;
    fixture.Catalogue.AddCategory("Tools");
    const QString path = fixture.Catalogue.Drive.Root() + "/Apps/foo";
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.SetMode(1);
    // The group no longer exists, yet OK is accepted, with the group name emptied and the other
    // fields kept.
    dialog.SetShortCut(Record("Removed", "Foo", path, "--fast"));
    dialog.show();

    ClickOk(dialog);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const TQShortCut result = dialog.GetShortCut();
    QCOMPARE(result.GroupName, QString());
    QCOMPARE(result.SCText, QString("Foo"));
    QCOMPARE(result.FileName, path);
    QCOMPARE(result.Parameters, QString("--fast"));
    // No picture was given, so the record's icon stays null.
    QVERIFY(result.Icon.isNull());
    QCOMPARE(dialog.FullPathView->toPlainText(), path);
}

void TestShortCutEditor::browsingFillsNameAndPath()
{
    TEditorFixture fixture;
    TScriptedMessenger& messenger = *fixture.Messages.Messenger;
    const QString chosen = fixture.Catalogue.Drive.Root() + "/Apps/Foo/foo.exe";
    // The first scripted answer is empty, standing for a cancelled chooser; the second picks a
    // file on the drive.
    messenger.ChosenFiles = {QString(), chosen};
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.SetMode(0);
    dialog.NameEdit->setText("Old name");
    dialog.ProgramEdit->setText("%removedrive%/Old/old.exe");

    QTest::mouseClick(dialog.BrowseButton, Qt::LeftButton); // cancelled
    QCOMPARE(dialog.NameEdit->text(), QString("Old name"));
    QCOMPARE(dialog.ProgramEdit->text(), QString("%removedrive%/Old/old.exe"));

    QTest::mouseClick(dialog.BrowseButton, Qt::LeftButton);
    QCOMPARE(messenger.OpenFileRequests.size(), 2);
    // The chooser starts from the program field as typed, with %removedrive% left unexpanded.
    QCOMPARE(messenger.OpenFileRequests[1].PresetPath, QString("%removedrive%/Old/old.exe"));
    QCOMPARE(messenger.OpenFileRequests[1].NameFilters,
             (QStringList{"*.exe *.com *.bat", "*.* (*)"}));
    // The name becomes the chosen file's base name without extension: foo.exe gives foo.
    QCOMPARE(dialog.NameEdit->text(), QString("foo"));
    QCOMPARE(dialog.ProgramEdit->text(), chosen);
    QCOMPARE(dialog.FullPathView->toPlainText(), chosen);
    // The chosen file lies on the drive, so its prefix can be replaced.
    QVERIFY(dialog.SubstituteDriveButton->isEnabled());

    QTest::mouseClick(dialog.SubstituteDriveButton, Qt::LeftButton);
    QCOMPARE(dialog.ProgramEdit->text(), QString("%removedrive%/Apps/Foo/foo.exe"));
    QCOMPARE(dialog.FullPathView->toPlainText(), QString("%removedrive%/Apps/Foo/foo.exe"));
    // Once substituted, the path no longer starts with the drive, so the button turns itself off.
    QVERIFY(!dialog.SubstituteDriveButton->isEnabled());
}

void TestShortCutEditor::realOpenDialogShowsHiddenFilesAndKeepsTheCurrentFolder()
{
    TTempDrive drive;
    const QString hidden = drive.WriteFile("Apps/.tool");
    const QString current = QDir::currentPath();
    QStringList offeredFilters;
    QDir::Filters filter;
    // Fires once the file dialog's modal loop runs. It records what the dialog offers, picks the
    // last filter and the hidden file, then accepts.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offeredFilters = dialog->nameFilters();
        filter = dialog->filter();
        dialog->selectNameFilter(dialog->nameFilters().last());
        dialog->selectFile(hidden);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });

    const QString chosen = Messenger().OpenFile(drive.Root() + "/Apps/none", {"*.exe", "*.* (*)"});

    QCOMPARE(chosen, hidden);
    QCOMPARE(offeredFilters, (QStringList{"*.exe", "*.* (*)"}));
    // Hidden entries are listed, so .tool, whose name starts with a dot, can be chosen.
    QVERIFY(filter.testFlag(QDir::Hidden));
    // Choosing a file must leave the process's current directory where it was.
    QCOMPARE(QDir::currentPath(), current);
}

void TestShortCutEditor::substitution_data()
{
    QTest::addColumn<QString>("removeDrive"); // empty: defined from the program's drive
    QTest::addColumn<QString>("path");        // "<drive>" stands for the temporary drive
    QTest::addColumn<QString>("substituted"); // empty: the button stays disabled
    QTest::newRow("on the drive") << ""
                                  << "<drive>/Apps/Foo/foo.exe"
                                  << "%removedrive%/Apps/Foo/foo.exe";
    // A path that is exactly the drive becomes just %removedrive%, and a trailing slash is kept.
    QTest::newRow("exactly the drive") << ""
                                       << "<drive>"
                                       << "%removedrive%";
    QTest::newRow("the drive's root folder") << ""
                                             << "<drive>/"
                                             << "%removedrive%/";
    QTest::newRow("another drive") << ""
                                   << "/media/alice/OTHER/foo"
                                   << "";
    // A sibling whose name merely begins with the drive's name is not on the drive: the prefix
    // must end at a separator or at the end.
    QTest::newRow("a longer name beside it") << ""
                                             << "<drive>2/foo"
                                             << "";
    // Matching is case-sensitive.
    QTest::newRow("other letter case") << ""
                                       << "<DRIVE>/foo"
                                       << "";
    QTest::newRow("one character") << ""
                                   << "/"
                                   << "";
    QTest::newRow("already substituted") << ""
                                         << "%removedrive%/foo"
                                         << "";
    // With / as the drive only / itself qualifies: in /usr/bin/foo the character after the prefix
    // is u, not a separator.
    QTest::newRow("root drive, the root") << "/"
                                          << "/"
                                          << "%removedrive%";
    QTest::newRow("root drive, below it") << "/"
                                          << "/usr/bin/foo"
                                          << "";
}

void TestShortCutEditor::substitution()
{
    QFETCH(QString, removeDrive);
    QFETCH(QString, path);
    QFETCH(QString, substituted);
    TEditorFixture fixture;
    const QString root = fixture.Catalogue.Drive.Root();
    // The removedrive environment variable supplies the drive only for rows that name one.
    if (!removeDrive.isEmpty())
        qputenv("removedrive", QFile::encodeName(removeDrive));
    // Both placeholders become the temporary drive's root, the second upper-cased.
    path.replace("<drive>", root).replace("<DRIVE>", root.toUpper());
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.SetMode(0);
    QVERIFY(!dialog.SubstituteDriveButton->isEnabled());

    dialog.ProgramEdit->setText(path);
    QCOMPARE(dialog.SubstituteDriveButton->isEnabled(), !substituted.isEmpty());
    QTest::mouseClick(dialog.SubstituteDriveButton, Qt::LeftButton); // ignored while disabled
    dialog.SubstituteDrive(); // and does nothing off the drive

    const QString stored = dialog.ProgramEdit->text();
    // Off the drive the text stays as typed; on it the prefix is replaced.
    QCOMPARE(stored, substituted.isEmpty() ? path : substituted);
    QCOMPARE(dialog.FullPathView->toPlainText(), stored);
    QVERIFY(!dialog.SubstituteDriveButton->isEnabled());
    if (!substituted.isEmpty())
        QCOMPARE(ExpandedPath(stored), path); // the stored form gives back the path
}

void TestShortCutEditor::parametersLeaveTheMemoShowingThePath()
{
    TEditorFixture fixture;
    const QString path = fixture.Catalogue.Drive.Root() + "/foo";
    TfrmShortCut dialog{*TestCatalogue(), TestEnvironment()};
    dialog.ProgramEdit->setText(path);
    // The path lies on the temporary drive, so substitution is offered straight away.
    QVERIFY(dialog.SubstituteDriveButton->isEnabled());

    qputenv("removedrive", "/media/alice/OTHER"); // the drive is asked again on every change
    QTest::keyClicks(dialog.ParametersEdit, "-v");

    // Typing parameters checks the drive again: the new drive disables substitution, while the
    // full-path view still shows the program path alone.
    QCOMPARE(dialog.FullPathView->toPlainText(), path);
    QVERIFY(!dialog.SubstituteDriveButton->isEnabled());
    QCOMPARE(dialog.GetShortCut().Parameters, QString("-v"));
}

QTEST_MAIN(TestShortCutEditor)
#include "tst_shortcuteditor.moc"
