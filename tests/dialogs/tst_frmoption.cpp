/*
 * Tests the options dialog against a temporary drive whose mount table lists the program's drive,
 * one other drive and some system mounts. The helpers find controls by object name and end the run
 * at once when one is missing. Each test sets up the stores OK writes to: the user's environment
 * file with its session-bus announcement, the login autostart entry, this machine's settings file
 * with the tray, language and summon-key choices, and autorun.inf in the drive root. It then
 * presses a button and checks what each store holds and what one combined message told. Several
 * tests put recording fakes in place of the platform services through Install, while others make
 * stores fail with blocking files or small, full or read-only mounts.
 */
#include "PrivateMount.h"
#include "SmallMount.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uAutostart.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uEnvironmentFile.h"
#include "uFrmOption.h"
#include "uMachineSettings.h"
#include "uUiLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <sys/mount.h>

// These optionals and the enum serve as data columns; an empty optional means the service
// succeeds.
Q_DECLARE_METATYPE(std::optional<TAutostartRefusal>)
Q_DECLARE_METATYPE(std::optional<TMachineSettingsFailure>)
Q_DECLARE_METATYPE(TLanguageChoice)
Q_DECLARE_METATYPE(std::optional<TGlobalKeyRefusal>)

namespace {

// Listed in the fixture's mounts as an ext4 drive, so the drive list offers it beside the
// program's drive.
const QString OtherDrive = "/media/other/DISK";

// A drive with "the program", an environment service and message boxes that answer OK.
struct TFixture {
    TFixture()
    {
        // From these five mounts the dialog is expected to offer "/", the drive root and
        // OtherDrive, in this order; the proc and tmpfs mounts are left out.
        Drive.Mounts->Mounts = {{"/", "ext4", "/dev/vda1"},
                                {"/proc", "proc", "proc"},
                                {Drive.Root(), "vfat", "/dev/sdb1"},
                                {"/run/user/0", "tmpfs", "tmpfs"},
                                {OtherDrive, "ext4", "/dev/sdc1"}};
    }

    // Declared before Messenger, so the drive is built first and torn down last.
    TTempDrive Drive;
    TMessengerScope Messenger;
};

template <typename T> T* Control(const QDialog& dialog, const char* name)
{
    // qFatal ends the whole test program, so a renamed control is reported by name rather than as
    // a crash on a null pointer.
    T* control = dialog.findChild<T*>(name);
    if (!control)
        qFatal("no control %s", name);
    return control;
}

QComboBox* DriveList(const QDialog& dialog)
{
    return Control<QComboBox>(dialog, "RzComboBoxDrive");
}

void Press(const QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // The button box must hold the requested standard button, since button() gives null otherwise.
    Control<QDialogButtonBox>(dialog, "RzDialogButtons1")->button(which)->click();
}

void PressCreateFile(const QDialog& dialog)
{
    Control<QPushButton>(dialog, "RzButtonCreateFile")->click();
}

QString EnvironmentFileText()
{
    // Read as UTF-8 from the user file that OK writes the drive choice to.
    return QString::fromUtf8(ReadBytes(TEnvironmentFile::UserFilePath()));
}

// UTF-16 little-endian with a byte-order mark, spelled out byte by byte.
QByteArray Utf16LeWithBom(std::u16string_view text)
{
    // The mark FF FE comes first; each UTF-16 code unit then follows, low byte first, so '['
    // (0x005B) becomes 5B 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (const char16_t c : text) {
        bytes.append(static_cast<char>(c & 0xFF));
        bytes.append(static_cast<char>(c >> 8));
    }
    return bytes;
}

} // namespace

class TestFrmOption : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName("VELMO"); }
    void listsTheUserVisibleDrives();
    void preselectsTheRemoveDrive_data();
    void preselectsTheRemoveDrive();
    void okWithoutTouchingTheListStoresNoDrive();
    void okWithNoDriveSelectedStoresNoDrive();
    void okStoresTheChosenDrive();
    void okWritesOrRemovesTheAutostartEntry_data();
    void okWritesOrRemovesTheAutostartEntry();
    void minChecksTheBoxOnlyWhenOne_data();
    void minChecksTheBoxOnlyWhenOne();
    void okStoresMin_data();
    void okStoresMin();
    void cancelStoresNothing();
    void okKeepsTheLanguageForTheNextStart_data();
    void okKeepsTheLanguageForTheNextStart();
    void languageIsKeptInTheMachineSettingsFile();
    void boxesReadAndWriteThroughThePlatform_data();
    void boxesReadAndWriteThroughThePlatform();
    void okReportsAFailedStoreAndStillCloses_data();
    void okReportsAFailedStoreAndStillCloses();
    void okStoresTheOtherChoicesWhenTheDriveCannotBeKept_data();
    void okStoresTheOtherChoicesWhenTheDriveCannotBeKept();
    void createsAutorunInTheDriveRoot_data();
    void createsAutorunInTheDriveRoot();
    void autorunScriptOnlyWhenItsStartScriptIsThere_data();
    void autorunScriptOnlyWhenItsStartScriptIsThere();
    void rewritesAutorunOnEveryPress();
    void autorunThatCannotBeWrittenKeepsTheDialogOpen_data();
    void autorunThatCannotBeWrittenKeepsTheDialogOpen();
    void autorunThatCannotBeWrittenKeepsTheOldFile_data();
    void autorunThatCannotBeWrittenKeepsTheOldFile();
    void clearsTheMostUsedWhenAsked_data();
    void clearsTheMostUsedWhenAsked();
    void summonKeySaysWhenItDoesNotWork_data();
    void summonKeySaysWhenItDoesNotWork();
    void okKeepsAndBindsTheSummonKey_data();
    void okKeepsAndBindsTheSummonKey();
};

void TestFrmOption::listsTheUserVisibleDrives()
{
    TFixture fixture;
    // Built without a catalogue, so only the drive, autostart and settings parts are used.
    TfrmOption dialog{TestEnvironment()};
    QComboBox* drives = DriveList(dialog);
    QStringList items;
    for (int i = 0; i < drives->count(); ++i)
        items.append(drives->itemText(i));
    // Only real drives appear, in mount-table order.
    QCOMPARE(items, QStringList({"/", fixture.Drive.Root(), OtherDrive}));
}

void TestFrmOption::preselectsTheRemoveDrive_data()
{
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QString>("value"); // "<drive>" stands for the program's drive
    QTest::addColumn<QString>("selected");

    QTest::newRow("present") << true << OtherDrive << OtherDrive;
    QTest::newRow("program's drive") << true << "<drive>"
                                     << "<drive>";
    QTest::newRow("absent drive") << true << "/media/gone/STICK"
                                  << "";
    QTest::newRow("network share") << true << "//server/share"
                                   << "";
    QTest::newRow("empty value") << true << ""
                                 << "";
    // Linux file names are case-sensitive: another case names another folder.
    QTest::newRow("other letter case") << true << OtherDrive.toLower() << "";
    // With the variable not set here, the program's drive is preselected.
    QTest::newRow("undefined: the program's drive") << false << ""
                                                    << "<drive>";
}

void TestFrmOption::preselectsTheRemoveDrive()
{
    QFETCH(bool, defined);
    QFETCH(QString, value);
    QFETCH(QString, selected);
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    if (defined)
        qputenv("removedrive", QFile::encodeName(value.replace("<drive>", root)));

    TfrmOption dialog{TestEnvironment()};
    QCOMPARE(DriveList(dialog)->currentText(), selected.replace("<drive>", root));
    // An unknown or empty value is not reported to the user.
    QVERIFY(fixture.Messenger.Messenger->TitledTexts().isEmpty());
}

void TestFrmOption::okWithoutTouchingTheListStoresNoDrive()
{
    TFixture fixture;
    qputenv("removedrive", QFile::encodeName(OtherDrive));
    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    // The list still shows the drive the variable named; OK without a change must store nothing.
    Press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
    // No announcement goes to the session bus when the drive is left as it was.
    QVERIFY(fixture.Drive.SessionBus->Announcements.isEmpty());
}

void TestFrmOption::okWithNoDriveSelectedStoresNoDrive()
{
    TFixture fixture;
    qputenv("removedrive", "/media/gone/STICK");
    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    // An index of -1 means no drive is selected, because the value matched none.
    QCOMPARE(DriveList(dialog)->currentIndex(), -1);
    Press(dialog, QDialogButtonBox::Ok);

    // The unmatched value stays in this process's environment rather than being cleared.
    QCOMPARE(qgetenv("removedrive"), QByteArray("/media/gone/STICK"));
    QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
    QVERIFY(fixture.Drive.SessionBus->Announcements.isEmpty());
}

void TestFrmOption::okStoresTheChosenDrive()
{
    TFixture fixture;
    qputenv("removedrive", QFile::encodeName(fixture.Drive.Root()));
    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    DriveList(dialog)->setCurrentText(OtherDrive);
    Press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(QFile::decodeName(qgetenv("removedrive")), OtherDrive);
    // One line in the environment file, value in double quotes, e.g.
    // removedrive="/media/other/DISK".
    QCOMPARE(EnvironmentFileText(), "removedrive=\"" + OtherDrive + "\"\n");
    // The session bus is told the new value in NAME=value form.
    QCOMPARE(fixture.Drive.SessionBus->Announcements, QStringList("removedrive=" + OtherDrive));
    QVERIFY(fixture.Messenger.Messenger->TitledTexts().isEmpty());
}

void TestFrmOption::okWritesOrRemovesTheAutostartEntry_data()
{
    QTest::addColumn<bool>("existedBefore");
    QTest::addColumn<bool>("checked");
    QTest::newRow("checked, absent before") << false << true;
    QTest::newRow("checked, present before") << true << true;
    QTest::newRow("unchecked, present before") << true << false;
    QTest::newRow("unchecked, absent before") << false << false;
}

void TestFrmOption::okWritesOrRemovesTheAutostartEntry()
{
    QFETCH(bool, existedBefore);
    QFETCH(bool, checked);
    TFixture fixture;
    // The entry's TryExec must name this path after OK.
    fixture.Drive.SetProgramPath(fixture.Drive.Root() + "/Tools/start");
    if (existedBefore)
        QVERIFY(TAutostartEntry().Write("/elsewhere/old"));

    TfrmOption dialog{TestEnvironment()};
    QCheckBox* box = Control<QCheckBox>(dialog, "RzCheckBox1");
    // The box starts checked exactly when an entry already exists.
    QCOMPARE(box->isChecked(), existedBefore);
    box->setChecked(checked);
    dialog.show();
    Press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(TAutostartEntry().Exists(), checked);
    if (checked) {
        const QString entry = QString::fromUtf8(ReadBytes(TAutostartEntry::FilePath()));
        QVERIFY(entry.contains("\nTryExec=" + fixture.Drive.Root() + "/Tools/start\n"));
    }
    QVERIFY(fixture.Messenger.Messenger->TitledTexts().isEmpty());
}

void TestFrmOption::minChecksTheBoxOnlyWhenOne_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checked");
    // Only the exact text "1" checks the box; "0", "yes", an empty value or none leave it clear.
    QTest::newRow("1") << true << "1" << true;
    QTest::newRow("0") << true << "0" << false;
    QTest::newRow("yes") << true << "yes" << false;
    QTest::newRow("empty") << true << "" << false;
    QTest::newRow("absent") << false << "" << false;
}

void TestFrmOption::minChecksTheBoxOnlyWhenOne()
{
    QFETCH(bool, present);
    QFETCH(QString, value);
    QFETCH(bool, checked);
    TFixture fixture;
    if (present)
        QVERIFY(TMachineSettings().WriteMin(value));
    TfrmOption dialog{TestEnvironment()};
    QCOMPARE(Control<QCheckBox>(dialog, "RzCheckBox2")->isChecked(), checked);
}

void TestFrmOption::okStoresMin_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("stored");
    QTest::newRow("checked") << true << "1";
    QTest::newRow("unchecked") << false << "0";
}

void TestFrmOption::okStoresMin()
{
    QFETCH(bool, checked);
    QFETCH(QString, stored);
    TFixture fixture;
    // The stored value starts opposite to the box, so the check below can only pass if OK wrote
    // it.
    QVERIFY(TMachineSettings().WriteMin(checked ? "0" : "1"));
    TfrmOption dialog{TestEnvironment()};
    Control<QCheckBox>(dialog, "RzCheckBox2")->setChecked(checked);
    dialog.show();
    Press(dialog, QDialogButtonBox::Ok);
    // Stored as "1" or "0", whatever text was there before.
    QCOMPARE(TMachineSettings().ReadMin(), stored);
}

void TestFrmOption::cancelStoresNothing()
{
    TFixture fixture;
    qputenv("removedrive", QFile::encodeName(fixture.Drive.Root()));
    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    DriveList(dialog)->setCurrentText(OtherDrive);
    Control<QCheckBox>(dialog, "RzCheckBox1")->setChecked(true);
    Control<QCheckBox>(dialog, "RzCheckBox2")->setChecked(true);
    // Drive, autostart and tray choices are all changed before Cancel, so each store is checked
    // for being left alone.
    Press(dialog, QDialogButtonBox::Cancel);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(QFile::decodeName(qgetenv("removedrive")), fixture.Drive.Root());
    QVERIFY(!QFile::exists(TEnvironmentFile::UserFilePath()));
    QVERIFY(fixture.Drive.SessionBus->Announcements.isEmpty());
    QVERIFY(!TAutostartEntry().Exists());
    // Cancel does not even create the machine settings file.
    QVERIFY(!QFile::exists(TMachineSettings::FilePath()));
}

void TestFrmOption::boxesReadAndWriteThroughThePlatform_data()
{
    QTest::addColumn<bool>("entryBefore");
    QTest::addColumn<QString>("minBefore");
    QTest::addColumn<bool>("startWithSession"); // the boxes as the user leaves them
    QTest::addColumn<bool>("startInTray");
    QTest::addColumn<std::optional<TAutostartRefusal>>("entryFailure");
    QTest::addColumn<std::optional<TMachineSettingsFailure>>("minFailure");
    // Exists is always asked first; Write carries the program's path, and Remove is called when
    // the box is clear, even if no entry was there.
    QTest::addColumn<QStringList>("entryCalls"); // <program> stands for the program's path
    QTest::addColumn<QString>("told");           // the one report, empty for none
    // An empty optional means that store succeeds.
    const std::optional<TAutostartRefusal> written;
    const std::optional<TMachineSettingsFailure> kept;
    const QStringList entryWritten{"Exists", "Write <program>"};

    QTest::newRow("both ticked") << false << "" << true << true << written << kept << entryWritten
                                 << QString();
    QTest::newRow("both cleared") << true << "1" << false << false << written << kept
                                  << QStringList{"Exists", "Remove"} << QString();
    QTest::newRow("min other than 1 leaves the box clear")
        << false << "yes" << false << true << written << kept << QStringList{"Exists", "Remove"}
        << QString();
    QTest::newRow("entry not written, min still kept")
        << false << "0" << true << true << std::optional(TAutostartRefusal::NotWritten) << kept
        << entryWritten << "VELMO: Failed to set data for 'velmo'.";
    QTest::newRow("path with a control character")
        << false << "0" << true << false << std::optional(TAutostartRefusal::ControlCharacter)
        << kept << entryWritten
        << "VELMO: 無法在登入時從「<program>」啟動 VELMO：這個路徑含有換行或其他控制字元.";
    QTest::newRow("link misread too")
        << false << "0" << true << false << std::optional(TAutostartRefusal::LinkMisread) << kept
        << entryWritten
        << "VELMO: 無法在登入時從「<program>」啟動 VELMO：登入工作階段會誤讀這個路徑中的 %、\\、"
           "$、`、\" 或 '，而要放置指向它的連結的資料夾「<program>.link」也含有其中一個.";
    QTest::newRow("min not kept, entry still written")
        << false << "0" << true << true << written
        << std::optional(TMachineSettingsFailure::CannotReplace) << entryWritten
        << "VELMO: Failed to set data for 'min'.";
    QTest::newRow("neither stored")
        << true << "1" << true << false << std::optional(TAutostartRefusal::NotWritten)
        << std::optional(TMachineSettingsFailure::CannotCopy) << entryWritten
        << "VELMO: Failed to set data for 'velmo'.\nFailed to set data for 'min'.";
}

// The two boxes show what the session's entry and this machine's settings hold, and OK stores
// each on its own: one that fails is told, and the other is still stored.
void TestFrmOption::boxesReadAndWriteThroughThePlatform()
{
    QFETCH(bool, entryBefore);
    QFETCH(QString, minBefore);
    QFETCH(bool, startWithSession);
    QFETCH(bool, startInTray);
    QFETCH(std::optional<TAutostartRefusal>, entryFailure);
    QFETCH(std::optional<TMachineSettingsFailure>, minFailure);
    QFETCH(QStringList, entryCalls);
    QFETCH(QString, told);
    TFixture fixture;
    // Install puts the recording fake in place of the platform service and returns it, so the test
    // can set its answers and read its calls.
    auto* entry = Install<TRecordingAutostart>(Platform().Autostart);
    auto* settings = Install<TRecordingMachineSettings>(Platform().Settings);
    entry->Present = entryBefore;
    entry->FailWith = entryFailure;
    settings->Min = minBefore;
    settings->FailWith = minFailure;

    TfrmOption dialog{TestEnvironment()};
    QCOMPARE(Control<QCheckBox>(dialog, "RzCheckBox1")->isChecked(), entryBefore);
    // The tray box starts checked only when the stored min is exactly "1".
    QCOMPARE(Control<QCheckBox>(dialog, "RzCheckBox2")->isChecked(), minBefore == "1");
    Control<QCheckBox>(dialog, "RzCheckBox1")->setChecked(startWithSession);
    Control<QCheckBox>(dialog, "RzCheckBox2")->setChecked(startInTray);
    dialog.show();
    Press(dialog, QDialogButtonBox::Ok);

    const QString program = fixture.Drive.ProgramPath();
    // replaceInStrings changes entryCalls in place before the comparison.
    QCOMPARE(entry->Calls, entryCalls.replaceInStrings("<program>", program));
    const QString minWritten = startInTray ? "1" : "0";
    // Min is read once when the dialog opens and written once on OK, even when the autostart entry
    // failed.
    QCOMPARE(settings->Calls, QStringList({"ReadMin", "WriteMin " + minWritten}));
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             told.isEmpty() ? QStringList() : QStringList(told.replace("<program>", program)));
    // A store that failed keeps what it held before; one that worked holds the user's choice.
    QCOMPARE(entry->Present, entryFailure ? entryBefore : startWithSession);
    QCOMPARE(settings->Min, minFailure ? minBefore : minWritten);
    // OK closes the dialog as accepted even when a store failed.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestFrmOption::okReportsAFailedStoreAndStillCloses_data()
{
    // A file where the store's folder belongs: even root cannot write there. Each choice is
    // stored on its own, and every one that failed is told in the one report.
    QTest::addColumn<QStringList>("blockedFolders");
    // The environment failure names the folder that could not be made, under <config>.
    QTest::addColumn<QString>("message"); // <config> stands for the user's config folder
    QTest::addColumn<bool>("autostartWritten");
    QTest::addColumn<bool>("minWritten");
    const QString removeDriveFailure = "Failed to set data for 'removedrive': the folder "
                                       "\"<config>/environment.d\" cannot be made";
    // environment.d blocked: only the drive choice fails, so both other stores are still written.
    QTest::newRow("removedrive") << QStringList{"environment.d"} << removeDriveFailure + '.' << true
                                 << true;
    QTest::newRow("velmo") << QStringList{"autostart"} << "Failed to set data for 'velmo'." << false
                           << true;
    // A file named velmo in the config folder blocks the machine settings, so only min fails.
    QTest::newRow("min") << QStringList{"velmo"} << "Failed to set data for 'min'." << true
                         << false;
    QTest::newRow("removedrive and min")
        << QStringList{"environment.d", "velmo"}
        << removeDriveFailure + ".\nFailed to set data for 'min'." << true << false;
}

void TestFrmOption::okReportsAFailedStoreAndStillCloses()
{
    QFETCH(QStringList, blockedFolders);
    QFETCH(QString, message);
    QFETCH(bool, autostartWritten);
    QFETCH(bool, minWritten);
    TFixture fixture;
    qputenv("removedrive", QFile::encodeName(fixture.Drive.Root()));
    TfrmOption dialog{TestEnvironment()};
    // The blockers are made after the dialog is built, so they meet only what OK does.
    for (const QString& blockedFolder : blockedFolders) {
        QFile blocker(fixture.Drive.ConfigHome() + '/' + blockedFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    dialog.show();
    // A changed drive, so OK must try to write the environment file.
    DriveList(dialog)->setCurrentText(OtherDrive);
    // Ticked so OK writes the autostart entry, unless that folder is blocked.
    Control<QCheckBox>(dialog, "RzCheckBox1")->setChecked(true);
    Press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             QStringList("VELMO: " + message.replace("<config>", fixture.Drive.ConfigHome())));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(TAutostartEntry().Exists(), autostartWritten);
    // The settings file exists only if min could be written.
    QCOMPARE(QFile::exists(TMachineSettings::FilePath()), minWritten);
}

void TestFrmOption::okStoresTheOtherChoicesWhenTheDriveCannotBeKept_data()
{
    // The shared helper supplies the "full" and "reason" columns fetched below.
    AddFullAndReadOnlyRows();
}

void TestFrmOption::okStoresTheOtherChoicesWhenTheDriveCannotBeKept()
{
    QFETCH(bool, full);
    QFETCH(QString, reason);
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    const QString filePath = TEnvironmentFile::UserFilePath();
    const QString folder = QFileInfo(filePath).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    // The environment file's folder becomes a small mount of its own, so it can be filled or made
    // read-only; the test is skipped where that mount cannot be made.
    TSmallMount mount(folder);
    if (!mount.Mounted())
        QSKIP(qPrintable("a small filesystem cannot be mounted here: " + mount.Why()));
    // A second variable beside removedrive, so the check below shows the file is left byte for
    // byte as it was.
    const QByteArray before = "OTHER=1\nremovedrive=\"" + QFile::encodeName(root) + "\"\n";
    QFile old(filePath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(before), before.size());
    old.close();
    // Either fills the small filesystem or makes it read-only, after the old file is in place.
    QVERIFY(full ? mount.FillUp() : mount.MakeReadOnly());

    TfrmOption dialog{TestEnvironment()};
    // The dialog still reads the old drive from the unwritable file's setting.
    QCOMPARE(DriveList(dialog)->currentText(), root);
    dialog.show();
    DriveList(dialog)->setCurrentText(OtherDrive);
    Control<QCheckBox>(dialog, "RzCheckBox1")->setChecked(true);
    Control<QCheckBox>(dialog, "RzCheckBox2")->setChecked(true);
    Press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             QStringList("VELMO: Failed to set data for 'removedrive': \"" + filePath +
                         "\" cannot be written (" + reason + "); it is left as it was."));
    QCOMPARE(ReadBytes(filePath), before);
    // Neither the process's variable nor the session bus takes the new drive when the file cannot
    // be written.
    QCOMPARE(QFile::decodeName(qgetenv("removedrive")), root);
    QVERIFY(fixture.Drive.SessionBus->Announcements.isEmpty());
    QVERIFY(TAutostartEntry().Exists());
    // The other two choices are still stored even though the drive was not.
    QCOMPARE(TMachineSettings().ReadMin(), QString("1"));
}

void TestFrmOption::createsAutorunInTheDriveRoot_data()
{
    QTest::addColumn<QString>("programPath"); // below the drive
    QTest::addColumn<QByteArray>("autorun");
    QTest::newRow("in a folder") << "Tools/start"
                                 << QByteArray("[autorun]\r\nOPEN=Tools\\start\r\n"
                                               "ICON=Tools\\start\r\nACTION = Usb-Menu\r\n");
    QTest::newRow("in the root") << "start"
                                 << QByteArray("[autorun]\r\nOPEN=start\r\nICON=start\r\n"
                                               "ACTION = Usb-Menu\r\n");
    QTest::newRow("under a chinese folder")
        << "软件/工具/start"
        << Utf16LeWithBom(u"[autorun]\r\nOPEN=软件\\工具\\start\r\nICON=软件\\工具\\start\r\n"
                          u"ACTION = Usb-Menu\r\n");
}

void TestFrmOption::createsAutorunInTheDriveRoot()
{
    QFETCH(QString, programPath);
    QFETCH(QByteArray, autorun);
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    fixture.Drive.SetProgramPath(root + '/' + programPath);
    const QString programFolder = QFileInfo(programPath).path();
    // velmo.sh beside the program is what lets autorun.sh be made as well.
    fixture.Drive.WriteFile(programFolder + "/velmo.sh");
    // The file goes to the program's drive whatever drive the list shows.
    qputenv("removedrive", QFile::encodeName(OtherDrive));

    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    QPushButton* button = Control<QPushButton>(dialog, "RzButtonCreateFile");
    // The button's caption embeds the program's drive root, not the listed drive.
    QCOMPARE(button->text(), "在磁碟機" + root + "生成autorun.inf檔案");
    PressCreateFile(dialog);

    QCOMPARE(ReadBytes(root + "/autorun.inf"), autorun);
    // autorun.sh is checked only for naming velmo.sh.
    QVERIFY(ReadBytes(root + "/autorun.sh").contains("velmo.sh"));
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             QStringList("資訊: 文件autorun.inf在根目录创建"));
    // Creating the file does not close the dialog.
    QVERIFY(dialog.isVisible());
}

void TestFrmOption::autorunScriptOnlyWhenItsStartScriptIsThere_data()
{
    QTest::addColumn<QString>("startScript"); // what stands beside the program by that name
    QTest::newRow("nothing") << QString();
    // A file inside makes velmo.sh a folder, which counts as absent just like no file at all.
    QTest::newRow("a folder") << "velmo.sh/inside";
}

void TestFrmOption::autorunScriptOnlyWhenItsStartScriptIsThere()
{
    QFETCH(QString, startScript);
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    fixture.Drive.SetProgramPath(root + "/Tools/start");
    if (!startScript.isEmpty())
        fixture.Drive.WriteFile("Tools/" + startScript);

    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    PressCreateFile(dialog);

    // autorun.inf is made anyway; the one message adds a line on the missing autorun.sh.
    QVERIFY(QFileInfo(root + "/autorun.inf").isFile());
    QVERIFY(!QFileInfo::exists(root + "/autorun.sh"));
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             QStringList("資訊: 文件autorun.inf在根目录创建\nautorun.sh "
                         "沒有建立：本程式的資料夾中沒有它要啟動的 velmo.sh。"));
}

void TestFrmOption::rewritesAutorunOnEveryPress()
{
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    fixture.Drive.SetProgramPath(root + "/start");
    const QByteArray expected("[autorun]\r\nOPEN=start\r\nICON=start\r\nACTION = Usb-Menu\r\n");
    // A longer file than the new content, so leftover bytes would show if the old file were not
    // cut to size.
    const QByteArray longer(200, 'x');
    fixture.Drive.WriteFile("autorun.inf", longer);

    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    PressCreateFile(dialog);
    QCOMPARE(ReadBytes(root + "/autorun.inf"), expected);
    fixture.Drive.WriteFile("autorun.inf", longer);
    PressCreateFile(dialog);
    // Each press rewrites the file exactly, even after it was changed between presses.
    QCOMPARE(ReadBytes(root + "/autorun.inf"), expected);
    // Each press tells its own message.
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts().size(), 2);
}

void TestFrmOption::autorunThatCannotBeWrittenKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("readOnlyDrive");
    QTest::addColumn<QString>("reason");
    // The reasons are the system's error texts, quoted into the message.
    QTest::newRow("a folder named autorun.inf") << false << "Is a directory";
    QTest::newRow("read-only drive") << true << "Read-only file system";
}

void TestFrmOption::autorunThatCannotBeWrittenKeepsTheDialogOpen()
{
    QFETCH(bool, readOnlyDrive);
    QFETCH(QString, reason);
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    // Held in an optional so the mount lasts to the end of the test and is undone when the test
    // returns.
    std::optional<TPrivateMount> readOnly;
    if (readOnlyDrive) {
        // A read-only tmpfs over the root, so the root stays where it is but refuses writes.
        readOnly.emplace(root, "tmpfs", MS_RDONLY);
        if (!readOnly->Mounted())
            QSKIP(qPrintable("a read-only drive cannot be mounted here: " + readOnly->Why()));
    } else {
        // A file inside makes autorun.inf a folder, which cannot be opened as a file.
        fixture.Drive.WriteFile("autorun.inf/inside");
    }

    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    PressCreateFile(dialog);

    QCOMPARE(
        fixture.Messenger.Messenger->TitledTexts(),
        QStringList("VELMO: Cannot create file \"" + root + "/autorun.inf\". " + reason + '.'));
    QVERIFY(dialog.isVisible());
    // Still open and not accepted after the failure.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestFrmOption::autorunThatCannotBeWrittenKeepsTheOldFile_data()
{
    AddFullAndReadOnlyRows();
}

void TestFrmOption::autorunThatCannotBeWrittenKeepsTheOldFile()
{
    QFETCH(bool, full);
    QFETCH(QString, reason);
    TFixture fixture;
    const QString root = fixture.Drive.Root();
    fixture.Drive.SetProgramPath(root + "/Tools/start");
    // The whole root becomes a small mount, so it can be filled up or made read-only after the old
    // file is written.
    TSmallMount mount(root);
    if (!mount.Mounted())
        QSKIP(qPrintable("a small drive cannot be mounted here: " + mount.Why()));
    const QByteArray before("[autorun]\r\nOPEN=Other\\menu.exe\r\nICON=Other\\menu.exe\r\n");
    fixture.Drive.WriteFile("autorun.inf", before);
    QVERIFY(full ? mount.FillUp() : mount.MakeReadOnly());
    // Taken after the mount is filled, so any file left behind by the attempt would show as a
    // difference.
    const QStringList entries = QDir(root).entryList(QDir::Files | QDir::Hidden);

    TfrmOption dialog{TestEnvironment()};
    dialog.show();
    PressCreateFile(dialog);

    QCOMPARE(
        fixture.Messenger.Messenger->TitledTexts(),
        QStringList("VELMO: Cannot create file \"" + root + "/autorun.inf\". " + reason + '.'));
    // The old autorun.inf survives unchanged when the new one cannot be written.
    QCOMPARE(ReadBytes(root + "/autorun.inf"), before);
    QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), entries);
}

void TestFrmOption::clearsTheMostUsedWhenAsked_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<int>("startsLeft");
    // Only a ticked box with OK clears the most-used list; Cancel, or OK with the box clear, keeps
    // the one recorded start.
    QTest::newRow("checked, OK") << true << QDialogButtonBox::Ok << 0;
    QTest::newRow("checked, Cancel") << true << QDialogButtonBox::Cancel << 1;
    QTest::newRow("left alone, OK") << false << QDialogButtonBox::Ok << 1;
}

void TestFrmOption::clearsTheMostUsedWhenAsked()
{
    QFETCH(bool, checked);
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(int, startsLeft);
    TFixture fixture;
    Tdm catalogue;
    // A catalogue of its own, created on the test drive and passed to the dialog.
    QVERIFY(catalogue.DataModuleCreate());
    const QString program = fixture.Drive.WriteFile("a.exe");
    catalogue.AddShortCutGroup({"g", 0});
    TQShortCut shortCut;
    shortCut.GroupName = "g";
    shortCut.SCText = "a";
    shortCut.FileName = program;
    catalogue.AddShortCut(shortCut);
    // One recorded start, so the most-used list holds one entry before the dialog opens.
    catalogue.RecordStart(program, 1);
    TfrmOption dialog{TestEnvironment(), nullptr, &catalogue};
    dialog.show();

    Control<QCheckBox>(dialog, "ClearMostUsed")->setChecked(checked);
    Press(dialog, button);

    QCOMPARE(catalogue.MostUsedShortCuts(1, 10).size(), startsLeft);
    // Clearing the most-used list keeps the shortcut itself in its category.
    QCOMPARE(catalogue.GetShortCuts("g").size(), 1);
}

void TestFrmOption::summonKeySaysWhenItDoesNotWork_data()
{
    QTest::addColumn<std::optional<TGlobalKeyRefusal>>("refusal");
    QTest::addColumn<QString>("note"); // <program> for the program's path
    QTest::newRow("bound") << std::optional<TGlobalKeyRefusal>() << "";
    // NoWay: the note gives the command to bind by hand, with <program> as the shell-quoted path.
    QTest::newRow("no way: the command to bind")
        << std::optional(TGlobalKeyRefusal::NoWay)
        << "這個桌面不讓 VELMO 自己接收按鍵。請在桌面的鍵盤設定中，把按鍵指定給這個指令："
           "'<program>' --show";
    QTest::newRow("taken") << std::optional(TGlobalKeyRefusal::KeyTaken)
                           << "這個按鍵已由其他程式使用，請選另一個";
}

// The note under the key says why it does not work; where the desktop passes no key on, it
// gives the command to bind in the desktop's own settings, quoted as a shell reads it.
void TestFrmOption::summonKeySaysWhenItDoesNotWork()
{
    QFETCH(std::optional<TGlobalKeyRefusal>, refusal);
    QFETCH(QString, note);
    TFixture fixture;
    Install<TRecordingAutostart>(Platform().Autostart);
    // A space and an apostrophe test the quoting: inside single quotes the apostrophe becomes '\''
    // as in it'\''s, while the space needs nothing more.
    fixture.Drive.SetProgramPath(fixture.Drive.Root() + "/My Apps/it's velmo");
    // Set before the dialog is built; in okKeepsAndBindsTheSummonKey the outcome is set
    // afterwards, so only the binds that OK makes meet it.
    if (refusal)
        fixture.Drive.GlobalShortcut->Outcome = Failed(*refusal);
    TfrmOption dialog{TestEnvironment()};
    dialog.show();

    // The key shown by default is Meta+Alt+Space.
    QCOMPARE(Control<QKeySequenceEdit>(dialog, "SummonKeyEdit")->keySequence(),
             QKeySequence(Qt::META | Qt::ALT | Qt::Key_Space));
    const auto* shown = Control<QLabel>(dialog, "SummonKeyNote");
    // The note is shown only when the key does not work.
    QCOMPARE(shown->isVisible(), !note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(shown->text(),
                 note.replace("<program>", fixture.Drive.Root() + "/My Apps/it'\\''s velmo"));
}

void TestFrmOption::okKeepsAndBindsTheSummonKey_data()
{
    QTest::addColumn<QKeySequence>("chosen");
    QTest::addColumn<std::optional<TGlobalKeyRefusal>>("refusal");
    QTest::addColumn<QStringList>("binds");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("unchanged") << QKeySequence(Qt::META | Qt::ALT | Qt::Key_Space)
                               << std::optional<TGlobalKeyRefusal>() << QStringList{}
                               << DefaultSummonKey << QStringList{};
    QTest::newRow("another key") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)
                                 << std::optional<TGlobalKeyRefusal>()
                                 << QStringList{"Bind Ctrl+Alt+K"} << "Ctrl+Alt+K" << QStringList{};
    QTest::newRow("none") << QKeySequence() << std::optional<TGlobalKeyRefusal>()
                          << QStringList{"Bind "} << "" << QStringList{};
    QTest::newRow("taken: kept, and told")
        << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)
        << std::optional(TGlobalKeyRefusal::KeyTaken) << QStringList{"Bind Ctrl+Alt+K"}
        << "Ctrl+Alt+K" << QStringList{"VELMO: 這個按鍵已由其他程式使用，請選另一個."};
}

void TestFrmOption::okKeepsAndBindsTheSummonKey()
{
    QFETCH(QKeySequence, chosen);
    QFETCH(std::optional<TGlobalKeyRefusal>, refusal);
    QFETCH(QStringList, binds);
    QFETCH(QString, kept);
    QFETCH(QStringList, told);
    TFixture fixture;
    Install<TRecordingAutostart>(Platform().Autostart);
    auto* settings = Install<TRecordingMachineSettings>(Platform().Settings);
    TfrmOption dialog{TestEnvironment()};
    // Set after the dialog is built, so only the binds that OK makes meet the refusal.
    if (refusal)
        fixture.Drive.GlobalShortcut->Outcome = Failed(*refusal);
    Control<QKeySequenceEdit>(dialog, "SummonKeyEdit")->setKeySequence(chosen);
    dialog.show();
    Press(dialog, QDialogButtonBox::Ok);

    // Each call is recorded as "Bind " followed by the key's text, e.g. "Bind Ctrl+Alt+K".
    QCOMPARE(fixture.Drive.GlobalShortcut->Calls, binds);
    QCOMPARE(settings->SummonKey, kept);
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(), told);
}

// The two language tests below are defined after the main and the moc include, which works because
// the class above declares them.
QTEST_MAIN(TestFrmOption)
#include "tst_frmoption.moc"

void TestFrmOption::okKeepsTheLanguageForTheNextStart_data()
{
    QTest::addColumn<QString>("before"); // as the settings keep it
    QTest::addColumn<TLanguageChoice>("chosen");
    QTest::addColumn<bool>("cannotWrite");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("told"); // empty for nothing; <file> is the settings file
    const QString nextStart = "資訊: VELMO 下次啟動時會改用選擇的語言。";
    // Automatic over an empty setting is no change, so nothing is stored or told.
    QTest::newRow("left as it was") << "" << TLanguageChoice::Automatic << false << ""
                                    << "";
    QTest::newRow("a language chosen")
        << "" << TLanguageChoice::TraditionalChinese << false << "zh_TW" << nextStart;
    QTest::newRow("another language")
        << "zh_TW" << TLanguageChoice::SimplifiedChinese << false << "zh_CN" << nextStart;
    QTest::newRow("back to the desktop's")
        << "en" << TLanguageChoice::Automatic << false << "auto" << nextStart;
    QTest::newRow("an unknown value reads as the desktop's")
        << "xx" << TLanguageChoice::Automatic << false << "xx"
        << "";
    // The settings file refuses every write, the tray choice's too.
    QTest::newRow("cannot be written") << "" << TLanguageChoice::English << true << ""
                                       << "VELMO: Failed to set data for 'min'.\n"
                                          "無法記住選擇的語言：本機的設定檔 <file> 無法寫入.";
}

// A language chosen is stored when it changed, and the user learns when it shows.
void TestFrmOption::okKeepsTheLanguageForTheNextStart()
{
    QFETCH(QString, before);
    QFETCH(TLanguageChoice, chosen);
    QFETCH(bool, cannotWrite);
    QFETCH(QString, after);
    QFETCH(QString, told);
    TFixture fixture;
    Install<TRecordingAutostart>(Platform().Autostart);
    auto* settings = Install<TRecordingMachineSettings>(Platform().Settings);
    settings->Language = before;
    TfrmOption dialog{TestEnvironment()};
    auto* languages = Control<QComboBox>(dialog, "LanguageBox");
    // The box starts at the choice that the stored key maps to, through LanguageChoiceOfKey.
    QCOMPARE(languages->currentData().toInt(), int(LanguageChoiceOfKey(before)));
    languages->setCurrentIndex(languages->findData(int(chosen)));
    // The failure is set only after the dialog has read its settings, so the failure falls on OK's
    // writes alone.
    if (cannotWrite)
        settings->FailWith = TMachineSettingsFailure::CannotWrite;
    dialog.show();
    Press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(settings->Language, after);
    QCOMPARE(fixture.Messenger.Messenger->TitledTexts(),
             told.isEmpty() ? QStringList()
                            : QStringList(told.replace("<file>", TMachineSettings::FilePath())));
}

void TestFrmOption::languageIsKeptInTheMachineSettingsFile()
{
    TFixture fixture;
    // The real machine settings are used here, with only the autostart entry faked.
    Install<TRecordingAutostart>(Platform().Autostart);
    {
        TfrmOption dialog{TestEnvironment()};
        auto* languages = Control<QComboBox>(dialog, "LanguageBox");
        languages->setCurrentIndex(languages->findData(int(TLanguageChoice::SimplifiedChinese)));
        dialog.show();
        Press(dialog, QDialogButtonBox::Ok);
    }
    // The file holds the key as a language=zh_CN line, and reading it back gives the same key.
    QVERIFY(ReadBytes(TMachineSettings::FilePath()).contains("language=zh_CN"));
    QCOMPARE(TMachineSettings().ReadLanguage(), "zh_CN");
    TfrmOption reopened{TestEnvironment()};
    // A new dialog shows the stored language by its own name.
    QCOMPARE(Control<QComboBox>(reopened, "LanguageBox")->currentText(), "简体中文");
}
