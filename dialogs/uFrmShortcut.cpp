/*
 * Builds and drives the shortcut editor dialog: CreateControls lays out and wires the fields, and
 * FormCreate fills the category list from the catalogue. Each edit of the program path or
 * parameters goes through ProgramEdited, which refreshes the full-path view, the
 * drive-substitution button and the picture; a path edit also re-reads the stick-settings state.
 * SetShortCut keeps the given record in m_stored so the picture can reuse its stored icon, and
 * GetShortCut reads the fields back. On OK the fields are checked for emptiness and the
 * stick-settings choice is applied before the dialog accepts. Handlers run inside Guarded, so a
 * raised error shows in the standard error box.
 */
#include "uFrmShortcut.h"

#include "uCataloguePictures.h"
#include "uComboBoxAccessible.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uFileKind.h"
#include "uMessages.h"
#include "uProgramIcon.h"
#include "uStickSettingsWords.h"
#include "uStoredPath.h"

#include <QFileInfo>
#include <QGridLayout>

namespace {

// The open dialog's two entries: the programs of the drive's own kind, then every file
// (a Linux program usually has no extension, so the second matches names without a dot too).
const QStringList ProgramFilters = {WindowsProgramPatterns(), "*.* (*)"};

// The buddy ties the label to the field it describes, and the object name lets the widget be found
// by name.
QLabel* CreateLabel(const QString& text, const char* name, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* CreateEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton* CreateButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Auto-default off: focusing this button does not make it the Enter target, so Enter still
    // reaches the OK button made default below.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Controls are built before FormCreate runs, since FormCreate fills CategoryBox.
TfrmShortCut::TfrmShortCut(Tdm& catalogue, TEnvironment& environment)
    : m_catalogue(catalogue)
    , m_environment(environment)
{
    setObjectName("frmShortCut");
    setWindowTitle(tr("快速啟動"));
    resize(360, 240);
    CreateControls();
    FormCreate();
}

void TfrmShortCut::CreateControls()
{
    TComboBoxAccessible::Install();
    CategoryBox = new QComboBox(this);
    CategoryBox->setObjectName("RzComboBox1");
    CategoryBox->setEditable(false);
    CategoryLabel = CreateLabel(tr("分類："), "RzLabel2", CategoryBox, this);
    NameEdit = CreateEdit("RzEditText", this);
    NameLabel = CreateLabel(tr("名稱："), "RzLabel3", NameEdit, this);
    ProgramEdit = CreateEdit("RzEditFile", this);
    ProgramLabel = CreateLabel(tr("程式："), "RzLabel1", ProgramEdit, this);
    BrowseButton = CreateButton(tr("瀏覽"), "RzButton1", this);
    ParametersEdit = CreateEdit("RzEditParameters", this);
    ParametersLabel = CreateLabel(tr("參數："), "RzLabel4", ParametersEdit, this);
    SubstituteDriveButton = CreateButton(tr("變量置換"), "RzButton2", this);
    SubstituteDriveButton->setToolTip(tr("用變量%removedrive%置換盤符"));
    // Stays disabled until UpdateDriveButton finds that the path can be rewritten for the
    // removable drive.
    SubstituteDriveButton->setEnabled(false);

    FullPathView = new QPlainTextEdit(this);
    FullPathView->setObjectName("RzMemo1");
    FullPathView->setReadOnly(true);
    FullPathView->setEnabled(false);
    FullPathView->setWordWrapMode(QTextOption::WrapAnywhere); // a path has no blanks to break at
    FullPathView->setAccessibleName(tr("完整的程式路徑"));

    ProgramPicture = new QLabel(this);
    ProgramPicture->setObjectName("ProgramPicture");
    ProgramPicture->setAccessibleName(tr("程式圖示"));
    // Fixed to the standard icon size so the grid does not resize with each picture.
    ProgramPicture->setFixedSize(StandardIconSize, StandardIconSize);

    StickSettings = new QCheckBox(TStickSettingsWords::Option(), this);
    StickSettings->setObjectName("StickSettings");
    // Enabled only once UpdateStickSettings finds a settings kind other than None for the program.
    StickSettings->setEnabled(false);

    Buttons = new QDialogButtonBox(this);
    Buttons->setObjectName("RzDialogButtons1");
    QPushButton* ok = Buttons->addButton(tr("確定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OK");
    ok->setDefault(true);
    Buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName("Cancel");

    auto* layout = new QGridLayout(this);
    layout->addWidget(CategoryLabel, 0, 0);
    layout->addWidget(CategoryBox, 0, 1, 1, 2);
    layout->addWidget(NameLabel, 1, 0);
    layout->addWidget(NameEdit, 1, 1);
    layout->addWidget(ProgramPicture, 1, 2, Qt::AlignCenter);
    layout->addWidget(ProgramLabel, 2, 0);
    layout->addWidget(ProgramEdit, 2, 1);
    layout->addWidget(BrowseButton, 2, 2);
    layout->addWidget(ParametersLabel, 3, 0);
    layout->addWidget(ParametersEdit, 3, 1);
    layout->addWidget(SubstituteDriveButton, 3, 2);
    layout->addWidget(StickSettings, 4, 1, 1, 2);
    layout->addWidget(FullPathView, 5, 0, 1, 3);
    layout->addWidget(Buttons, 6, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // Column 1 holds the edits and row 5 the path view, so these take the spare width and height.
    layout->setRowStretch(5, 1);

    const QList<QWidget*> tabOrder = {CategoryBox,   NameEdit,       ProgramEdit,
                                      BrowseButton,  ParametersEdit, SubstituteDriveButton,
                                      StickSettings, FullPathView,   Buttons};
    // Chains each widget to the next: with nine widgets, eight setTabOrder calls give the order
    // listed.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    CategoryBox->setFocus();

    // One handler for both edits, so a parameters change also refreshes the view, button and
    // picture.
    const auto guardedChange = [this] { Guarded([this] { ProgramEdited(); }); };
    connect(ProgramEdit, &QLineEdit::textChanged, this, guardedChange);
    connect(ParametersEdit, &QLineEdit::textChanged, this, guardedChange);
    // Only a new path: a change of the parameters keeps what the user chose.
    connect(ProgramEdit, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { UpdateStickSettings(); }); });
    connect(BrowseButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { BrowseForProgram(); }); });
    connect(SubstituteDriveButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { SubstituteDrive(); }); });
    // OK goes to OkClicked rather than straight to accept, so a failed check keeps the dialog
    // open.
    connect(Buttons, &QDialogButtonBox::accepted, this, &TfrmShortCut::OkClicked);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmShortCut::FormCreate()
{
    CategoryBox->clear();
    for (const TQShortCutGroup& group : m_catalogue.GetShortCutGroups())
        CategoryBox->addItem(group.GroupName);
    // No category is preselected; SelectGroup or SetShortCut picks one later, otherwise
    // currentText stays empty.
    CategoryBox->setCurrentIndex(-1);
}

void TfrmShortCut::SetMode(int mode)
{
    // A mode other than 0 or 1 leaves the title and controls unchanged but is still stored in
    // Mode.
    if (mode == 0) {
        setWindowTitle(tr("新增快速啟動項目"));
    } else if (mode == 1) {
        setWindowTitle(tr("修改快速启动项目"));
        // In edit mode the path cannot change, so browsing and drive substitution go with it.
        ProgramEdit->setEnabled(false);
        BrowseButton->setEnabled(false);
        SubstituteDriveButton->setVisible(false);
    }
    Mode = mode;
}

void TfrmShortCut::SelectGroup(const QString& groupName)
{
    const int index = CategoryBox->findText(groupName, Qt::MatchFixedString);
    // A name not found falls back to index 0, the first category.
    CategoryBox->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrmShortCut::SetShortCut(const TQShortCut& shortCut)
{
    // Stored first: the setText calls below fire textChanged, and UpdatePicture compares the new
    // path with m_stored to reuse its picture.
    m_stored = shortCut;
    // Unlike SelectGroup, an unknown group gives index -1, leaving no category selected.
    CategoryBox->setCurrentIndex(CategoryBox->findText(shortCut.GroupName, Qt::MatchFixedString));
    NameEdit->setText(shortCut.SCText);
    ProgramEdit->setText(shortCut.FileName);
    ParametersEdit->setText(shortCut.Parameters);
}

TQShortCut TfrmShortCut::GetShortCut() const
{
    // Icon and stored picture stay default; only the four text fields are copied.
    TQShortCut shortCut;
    shortCut.GroupName = CategoryBox->currentText();
    shortCut.SCText = NameEdit->text();
    shortCut.FileName = ProgramEdit->text();
    shortCut.Parameters = ParametersEdit->text();
    return shortCut;
}

void TfrmShortCut::ProgramEdited()
{
    FullPathView->setPlainText(ProgramEdit->text());
    UpdateDriveButton();
    UpdatePicture();
}

// A stored shortcut shows its stored picture; a new path the picture its file has now.
void TfrmShortCut::UpdatePicture()
{
    // Example: m_stored holds path A with a stored picture; typing B loads B's icon from the file,
    // and typing A again brings back the stored picture without loading.
    TQShortCut shown;
    shown.FileName = ProgramEdit->text();
    if (shown.FileName.isEmpty()) {
        ProgramPicture->clear();
        return;
    }
    if (shown.FileName == m_stored.FileName) {
        shown.Icon = m_stored.Icon;
        shown.StoredPicture = m_stored.StoredPicture;
    }
    // The file is read only when the stored record supplied no picture.
    if (shown.Icon.isNull() && shown.StoredPicture.isEmpty())
        shown.LoadIcon();
    ProgramPicture->setPixmap(CataloguePictures().BitmapFor(shown));
}

void TfrmShortCut::UpdateStickSettings()
{
    const QString program = ExpandedPath(ProgramEdit->text());
    const TStickSettingsKind kind = StickSettingsKindOf(program);
    // Records the state found at display time, so ApplyStickSettings acts only when the user
    // changes the box.
    m_settingsKept = KeepsSettingsOnStick(program);
    // For kind None the box is greyed but still shows the state found.
    StickSettings->setEnabled(kind != TStickSettingsKind::None);
    StickSettings->setChecked(m_settingsKept);
    StickSettings->setToolTip(TStickSettingsWords::Explained(kind));
}

bool TfrmShortCut::ApplyStickSettings()
{
    // Nothing to do when the box is disabled or left as found, and OK proceeds.
    if (!StickSettings->isEnabled() || StickSettings->isChecked() == m_settingsKept)
        return true;
    const QString program = ExpandedPath(ProgramEdit->text());
    // Unticking deletes nothing: the user is told which settings folders still exist, and OK
    // proceeds.
    if (!StickSettings->isChecked()) {
        QStringList kept = StickSettingsFolders(program);
        kept.removeIf([](const QString& folder) { return !QFileInfo::exists(folder); });
        ShowMessage(TMessageKind::Information, TStickSettingsWords::FoldersKept(kept));
        return true;
    }
    // Ticking makes the folders now; on failure the reason is shown and false keeps the dialog
    // open.
    const auto made = MakeStickSettings(program);
    if (!made)
        ShowMessage(TMessageKind::Error, TStickSettingsWords::NotMade(made.Failure()));
    return made.Ok();
}

void TfrmShortCut::UpdateDriveButton()
{
    // Enabled exactly when ForDrive yields a path for the removable drive; recomputed on every
    // edit.
    SubstituteDriveButton->setEnabled(
        TStoredPath::ForDrive(ProgramEdit->text(), m_environment.GetRemoveDrive()).has_value());
}

void TfrmShortCut::BrowseForProgram()
{
    const QString chosen = Messenger().OpenFile(ProgramEdit->text(), ProgramFilters);
    // A cancelled dialog returns empty and leaves both fields untouched.
    if (chosen.isEmpty())
        return;
    // The name is set before the path and replaces any typed name; the path then fires textChanged
    // to refresh the view, picture and stick settings.
    NameEdit->setText(ProposedProgramName(chosen));
    ProgramEdit->setText(chosen);
}

void TfrmShortCut::SubstituteDrive()
{
    const std::optional<TStoredPath> substituted =
        TStoredPath::ForDrive(ProgramEdit->text(), m_environment.GetRemoveDrive());
    if (!substituted)
        return;
    // setText fires ProgramEdited, which recomputes the button; the explicit disable afterwards
    // leaves it off whatever that check found.
    ProgramEdit->setText(substituted->Text());
    SubstituteDriveButton->setEnabled(false);
}

// Checks run in order and stop at the first message: categories, name, program, then the stick
// settings; only when all pass does accept close the dialog.
void TfrmShortCut::OkClicked()
{
    // Emptiness only, nothing trimmed: a name of blanks is a name.
    if (CategoryBox->count() == 0)
        ShowMessage(TMessageKind::Plain, tr("请先建立快速启动分类"));
    else if (NameEdit->text().isEmpty())
        ShowMessage(TMessageKind::Plain, tr("快速启动名称不能为空"));
    else if (ProgramEdit->text().isEmpty())
        ShowMessage(TMessageKind::Plain, tr("程序不能为空"));
    else if (ApplyStickSettings())
        accept();
}
