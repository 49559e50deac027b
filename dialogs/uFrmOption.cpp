#include "uFrmOption.h"

#include "uAutorunScript.h"
#include "uCatalogueWords.h"
#include "uComboBoxAccessible.h"
#include "uDataModule.h"
#include "uDriveList.h"
#include "uEnvironment.h"
#include "uError.h"
#include "uFileReplace.h"
#include "uMessageWords.h"
#include "uMessages.h"
#include "uPaletteColours.h"
#include "uPath.h"
#include "uPathText.h"
#include "uPlatform.h"
#include "uSettingsWords.h"
#include "uShownText.h"
#include "uStoredPath.h"
#include "uSystemWords.h"
#include "uUiLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString AutorunInfName = "autorun.inf";

QString PathOnDrive(const QString& drive, const QString& name)
{
    return (TPath(drive) / name).Text();
}

// With the separators Windows reads.
QString AutorunText(QString relativePath)
{
    relativePath.replace('/', '\\');
    return "[autorun]\r\nOPEN=" + relativePath + "\r\nICON=" + relativePath +
           "\r\nACTION = Usb-Menu\r\n";
}

// Windows reads a UTF-16 autorun.inf with a byte-order mark; UTF-8 it would take for its
// own code page. Plain ASCII stays plain, as every Windows version reads that.
QByteArray AutorunBytes(const QString& text)
{
    const bool isAscii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (isAscii)
        return text.toLatin1();
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// A file at the drive's root; a link by its name is replaced, never followed.
void WriteAtDriveRoot(const QString& drive, const QString& name, const QByteArray& bytes)
{
    const auto written = ReplaceFileContent(drive, name, bytes);
    if (!written)
        throw EVelmoError(TfrmOption::tr("Cannot create file \"%1\". %2")
                              .arg(PathOnDrive(drive, name), SystemWords(written.Failure().Error)));
}

// Runs one storing step; what it raised (removedrive that is not kept, a program path that is
// not text) joins the failures instead of stopping the others.
void StoreOrNote(const std::function<void()>& step, QStringList& failures)
{
    try {
        step();
    } catch (const std::exception& error) {
        failures.append(ErrorText(error));
    }
}

// A storing step that failed joins the failures in the user's words.
template <typename TFailure, typename TWords>
void Note(const TOutcome<TFailure>& stored, TWords words, QStringList& failures)
{
    if (!stored)
        failures.append(words(stored.Failure()));
}

// The failures one to a line, each ended as the standard error display ends the last one.
QString OneLineEach(const QStringList& failures)
{
    QStringList lines;
    for (qsizetype i = 0; i + 1 < failures.size(); ++i)
        lines.append(TMessageWords::StandardError(failures[i]));
    lines.append(failures.last());
    return lines.join('\n');
}

} // namespace

TfrmOption::TfrmOption(TEnvironment& environment, QWidget* parent, Tdm* catalogue)
    : QDialog(parent)
    , m_environment(environment)
    , m_catalogue(catalogue)
{
    CreateControls();
    Guarded([this] { FormCreate(); });
}

void TfrmOption::CreateControls()
{
    TComboBoxAccessible::Install();
    setObjectName("frmOption");
    setWindowTitle(tr("設定"));

    SettingsGroup = new QGroupBox(tr("設定"), this);
    SettingsGroup->setObjectName("RzGroupBox1");
    StartWithSessionBox = new QCheckBox(tr("Windows啟動時運行"), SettingsGroup);
    StartWithSessionBox->setObjectName("RzCheckBox1");
    StartInTrayBox = new QCheckBox(tr("啟動時最小化到系統托盤"), SettingsGroup);
    StartInTrayBox->setObjectName("RzCheckBox2");
    LanguageBox = new QComboBox(SettingsGroup);
    LanguageBox->setObjectName("LanguageBox");
    LanguageBox->addItem(tr("自動（依桌面的語言）"), int(TLanguageChoice::Automatic));
    // Each language is named in its own words, so that its readers find it whatever is shown.
    LanguageBox->addItem("English", int(TLanguageChoice::English));
    LanguageBox->addItem("繁體中文", int(TLanguageChoice::TraditionalChinese));
    LanguageBox->addItem("简体中文", int(TLanguageChoice::SimplifiedChinese));
    LanguageLabel = new QLabel(tr("語言："), SettingsGroup);
    LanguageLabel->setObjectName("LanguageLabel");
    LanguageLabel->setBuddy(LanguageBox);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(LanguageLabel);
    languageRow->addWidget(LanguageBox, 1);
    SummonKeyEdit = new QKeySequenceEdit(SettingsGroup);
    SummonKeyEdit->setObjectName("SummonKeyEdit");
    SummonKeyLabel = new QLabel(tr("喚出 VELMO 的按鍵："), SettingsGroup);
    SummonKeyLabel->setObjectName("SummonKeyLabel");
    SummonKeyLabel->setBuddy(SummonKeyEdit);
    // The field inside the edit is what a screen reader announces.
    if (auto* field = SummonKeyEdit->findChild<QLineEdit*>())
        field->setAccessibleName(tr("喚出 VELMO 的按鍵"));
    auto* summonKeyRow = new QHBoxLayout;
    summonKeyRow->addWidget(SummonKeyLabel);
    summonKeyRow->addWidget(SummonKeyEdit, 1);
    SummonKeyNote = new QLabel(SettingsGroup);
    SummonKeyNote->setObjectName("SummonKeyNote");
    SummonKeyNote->setWordWrap(true);
    SummonKeyNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* settingsLayout = new QVBoxLayout(SettingsGroup);
    settingsLayout->addWidget(StartWithSessionBox);
    settingsLayout->addWidget(StartInTrayBox);
    settingsLayout->addLayout(languageRow);
    settingsLayout->addLayout(summonKeyRow);
    settingsLayout->addWidget(SummonKeyNote);
    if (m_catalogue) {
        //: Forgets which programs were started, so the tray's and the find box's list of the
        //: most used programs is empty again.
        ClearMostUsedBox = new QCheckBox(tr("清除最近使用的程式清單"), SettingsGroup);
        ClearMostUsedBox->setObjectName("ClearMostUsed");
        settingsLayout->addWidget(ClearMostUsedBox);
    }

    DriveGroup = new QGroupBox(tr("搬移介質"), this);
    DriveGroup->setObjectName("RzGroupBox2");
    // The variable's name stays as it is; a translation adds the key that chooses the drive.
    RemoveDriveLabel = new QLabel(tr("%removedrive%"), DriveGroup);
    RemoveDriveLabel->setObjectName("RzLabel1");
    RemoveDriveBox = new QComboBox(DriveGroup);
    RemoveDriveBox->setObjectName("RzComboBoxDrive");
    RemoveDriveBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    RemoveDriveBox->setMinimumWidth(60);
    RemoveDriveLabel->setBuddy(RemoveDriveBox);
    AutorunButton = new QPushButton(tr("在磁碟機上生成autorun.inf檔案"), DriveGroup);
    AutorunButton->setObjectName("RzButtonCreateFile");
    AutorunButton->setAutoDefault(false);
    AutorunHint = new QLabel(tr("提示：不要在非搬移介質上生成autorun.inf"), DriveGroup);
    AutorunHint->setObjectName("RzLabel2");
    SetTextTone(AutorunHint, TTextTone::Warning);
    auto* driveLayout = new QGridLayout(DriveGroup);
    driveLayout->addWidget(RemoveDriveLabel, 0, 0);
    driveLayout->addWidget(RemoveDriveBox, 0, 1, Qt::AlignLeft);
    driveLayout->addWidget(AutorunButton, 1, 0, 1, 2);
    driveLayout->addWidget(AutorunHint, 2, 0, 1, 2);
    driveLayout->setColumnStretch(1, 1);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName("RzDialogButtons1");
    QPushButton* ok = Buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("OK");
    ok->setText(tr("確定"));
    QPushButton* cancel = Buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName("Cancel");
    cancel->setText(tr("取消"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SettingsGroup);
    layout->addWidget(DriveGroup);
    layout->addStretch();
    layout->addWidget(Buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(285, 227);

    // A desktop binds one key with its modifiers: the edit ends at the first.
    connect(SummonKeyEdit, &QKeySequenceEdit::keySequenceChanged, this,
            [this](const QKeySequence& keys) {
                if (keys.count() > 1)
                    SummonKeyEdit->setKeySequence(QKeySequence(keys[0]));
            });
    connect(AutorunButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { WriteAutorun(); }); });
    // The OK result stands whatever storing raises: the dialog closes after the report.
    connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
        Guarded([this] { OkClicked(); });
        accept();
    });
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TfrmOption::GetCreateFileCaption(const QString& drive)
{
    //: %1 is the folder the drive that holds VELMO is mounted at.
    return tr("在磁碟機%1生成autorun.inf檔案").arg(drive);
}

void TfrmOption::FormCreate()
{
    RemoveDriveBox->clear();
    RemoveDriveBox->addItems(LogicalDrives());
    // Linux paths are case-sensitive: only the very drive the variable names is chosen.
    RemoveDriveBox->setCurrentIndex(RemoveDriveBox->findText(m_environment.GetRemoveDrive()));
    // The drive's "&" shows as it is; the translation's own "&" marks the button's key.
    AutorunButton->setText(
        GetCreateFileCaption(ShownAsCaption(MountPointOfPath(ProgramFilePath()))));
    StartWithSessionBox->setChecked(Platform().Autostart->Exists());
    StartInTrayBox->setChecked(Platform().Settings->ReadMin() == "1");
    LanguageBox->setCurrentIndex(
        LanguageBox->findData(int(LanguageChoiceOfKey(Platform().Settings->ReadLanguage()))));
    SummonKeyEdit->setKeySequence(
        QKeySequence::fromString(Platform().Settings->ReadSummonKey(), QKeySequence::PortableText));
    ShowSummonKeyNote();
}

void TfrmOption::ShowSummonKeyNote()
{
    const TOutcome<TGlobalKeyRefusal> bound = Platform().GlobalShortcut->Bound();
    SummonKeyNote->setVisible(!bound);
    if (!bound)
        SummonKeyNote->setText(
            TSettingsWords::SummonKeyRefused(bound.Failure(), ProgramFilePath()));
}

void TfrmOption::WriteAutorun()
{
    const QString programPath = ProgramFilePath();
    const QString drive = MountPointOfPath(programPath);
    const QString relativePath = TPath(programPath).Below(TPath(drive));
    // Windows reads the file line by line: a line break would add entries of its own.
    if (HasControlCharacter(relativePath))
        throw EVelmoError(tr("Cannot create file \"%1\". The program's path \"%2\" holds a "
                             "line break or another control character")
                              .arg(PathOnDrive(drive, AutorunInfName), relativePath));
    WriteAtDriveRoot(drive, AutorunInfName, AutorunBytes(AutorunText(relativePath)));
    QString done = tr("文件autorun.inf在根目录创建");
    // A script that calls a start script that is not there would start nothing.
    if (QFileInfo((TPath(ProgramFolder()) / StartScriptName).Text()).isFile())
        WriteAtDriveRoot(drive, AutorunScriptName,
                         AutorunScriptText(TPath(relativePath).Folder().Text()));
    else
        done += '\n' +
                tr("autorun.sh 沒有建立：本程式的資料夾中沒有它要啟動的 %1。").arg(StartScriptName);
    ShowMessage(TMessageKind::Information, done);
}

void TfrmOption::OkClicked()
{
    // Each choice is stored on its own: one that cannot be stored keeps none of the others from
    // it, and all that failed are told in one report.
    QStringList failures;
    StoreOrNote(
        [this, &failures] {
            Note(StoreRemoveDrive(), &TSettingsWords::EnvironmentFailure, failures);
        },
        failures);
    StoreOrNote(
        [this, &failures] { Note(StoreAutostart(), &TSettingsWords::AutostartFailure, failures); },
        failures);
    Note(Platform().Settings->WriteMin(StartInTrayBox->isChecked() ? "1" : "0"),
         &TSettingsWords::MachineSettingsFailure, failures);
    const bool languageChanged = StoreLanguage(failures);
    ClearMostUsed(failures);
    StoreOrNote([this, &failures] { StoreSummonKey(failures); }, failures);
    if (!failures.isEmpty())
        ShowStandardError(OneLineEach(failures));
    // The windows are made in the language of the start: the next start shows the new one.
    if (languageChanged)
        ShowMessage(TMessageKind::Information, tr("VELMO 下次啟動時會改用選擇的語言。"));
}

void TfrmOption::ClearMostUsed(QStringList& failures)
{
    if (!ClearMostUsedBox || !ClearMostUsedBox->isChecked())
        return;
    try {
        m_catalogue->ForgetAllStarts();
    } catch (const ECatalogueFailure& failure) {
        failures.append(TCatalogueWords::Failure(failure.Reason()));
    }
}

bool TfrmOption::StoreLanguage(QStringList& failures)
{
    const auto chosen = TLanguageChoice(LanguageBox->currentData().toInt());
    if (chosen == LanguageChoiceOfKey(Platform().Settings->ReadLanguage()))
        return false;
    const auto stored = Platform().Settings->WriteLanguage(LanguageChoiceKey(chosen));
    if (!stored)
        failures.append(TSettingsWords::LanguageNotKept(stored.Failure()));
    return bool(stored);
}

void TfrmOption::StoreSummonKey(QStringList& failures)
{
    const QString chosen = SummonKeyEdit->keySequence().toString(QKeySequence::PortableText);
    if (chosen == Platform().Settings->ReadSummonKey())
        return;
    if (const auto stored = Platform().Settings->WriteSummonKey(chosen); !stored)
        failures.append(TSettingsWords::SummonKeyNotKept(stored.Failure()));
    // The key works from now on, kept or not; one that does not work is told at once.
    if (const auto bound = Platform().GlobalShortcut->Bind(chosen); !bound)
        failures.append(TSettingsWords::SummonKeyRefused(bound.Failure(), ProgramFilePath()));
}

TOutcome<TAutostartFailure> TfrmOption::StoreAutostart()
{
    if (StartWithSessionBox->isChecked())
        return Platform().Autostart->Write(ProgramFilePath());
    Platform().Autostart->Remove();
    return TDone{};
}

TOutcome<TEnvironmentFailure> TfrmOption::StoreRemoveDrive()
{
    // No drive chosen means no change: an empty value would break every stored path.
    const QString drive = RemoveDriveBox->currentText();
    if (drive.isEmpty() || drive == m_environment.GetRemoveDrive())
        return TDone{};
    return m_environment.KeepForUser(DriveVariable, drive);
}
