/*
 * A dialog that creates one shortcut category from a typed name and a chosen picture. The
 * constructor builds the widgets and calls FormCreate, which fills the picture list and clears
 * NameEdited. Typing sets NameEdited through NameChanged. OK runs OkClicked, which refuses a name
 * that was never edited or already exists, then adds the group to the catalogue and accepts.
 */
#include "uFrmCrShortCutG.h"

#include "uCataloguePictures.h"
#include "uCategoryPictureNames.h"
#include "uDataModule.h"
#include "uMessages.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCrShortCutG::TfrmCrShortCutG(Tdm& catalogue, QWidget* parent)
    : QDialog(parent)
    , m_catalogue(catalogue)
{
    setObjectName("frmCrShortCutG");
    setWindowTitle(tr("快速啟動分類"));
    resize(340, 250);

    NameLabel = new QLabel(tr("分類名稱："), this);
    NameLabel->setObjectName("RzLabel1");
    NameEdit = new QLineEdit(tr("請輸入"), this);
    NameEdit->setObjectName("RzEdit1");
    NameLabel->setBuddy(NameEdit);

    PictureGroup = new QGroupBox(tr("選取分類圖示 "), this);
    PictureGroup->setObjectName("RzGroupBox1");
    PictureList = new QListWidget(PictureGroup);
    PictureList->setObjectName("RzListView1");
    PictureList->setAccessibleName(tr("分類圖示"));
    PictureList->setViewMode(QListView::IconMode);
    PictureList->setIconSize(QSize(32, 32));
    PictureList->setGridSize(QSize(44, 52));
    PictureList->setMovement(QListView::Static);
    PictureList->setResizeMode(QListView::Adjust);
    PictureList->setSelectionMode(QAbstractItemView::SingleSelection);
    PictureList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* pictures = new QVBoxLayout(PictureGroup);
    pictures->setContentsMargins(2, 2, 2, 2);
    pictures->addWidget(PictureList);

    Buttons = new QDialogButtonBox(this);
    Buttons->setObjectName("RzDialogButtons1");
    // The accepted signal reaches OkClicked only through Guarded, so whatever the catalogue raises
    // is handled there and the dialog stays open.
    QPushButton* ok = Buttons->addButton(tr("新增", "a category"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OK");
    ok->setDefault(true);
    Buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName("Cancel");

    auto* layout = new QGridLayout(this);
    layout->addWidget(NameLabel, 0, 0);
    layout->addWidget(NameEdit, 0, 1);
    layout->addWidget(PictureGroup, 1, 0, 1, 2);
    layout->addWidget(Buttons, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);

    setTabOrder(NameEdit, PictureList);
    setTabOrder(PictureList, Buttons);
    NameEdit->setFocus();

    // This is connected after the edit got its preset text, so the preset never counts as an edit;
    // typing anything, even the preset again, does.
    connect(NameEdit, &QLineEdit::textChanged, this, &TfrmCrShortCutG::NameChanged);
    connect(Buttons, &QDialogButtonBox::accepted, this,
            [this] { Guarded([this] { OkClicked(); }); });
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    FormCreate();
}

void TfrmCrShortCutG::FormCreate()
{
    // Cleared again here because the list refill below may run after the edit was already changed.
    NameEdited = false;
    PictureList->clear();
    // Pictures are appended in order, so row i holds picture i; SelectedImageIndex depends on
    // this.
    for (int index = 0; index < CataloguePictures().CategoryPictures.Count(); ++index) {
        auto* item = new QListWidgetItem(CataloguePictures().CategoryPictures.Icon(index),
                                         QString::number(index), PictureList);
        // The caption is the picture's number; a screen reader says what the picture shows.
        const QString shows = TCategoryPictureNames::Name(index);
        item->setData(Qt::AccessibleTextRole, shows);
        item->setToolTip(shows);
    }
}

void TfrmCrShortCutG::NameChanged()
{
    NameEdited = true;
}

// The list holds picture i at row i.
int TfrmCrShortCutG::SelectedImageIndex() const
{
    const QList<QListWidgetItem*> selected = PictureList->selectedItems();
    // With no selection the category gets picture 0. Choosing the third icon gives row 2, which is
    // stored as picture 2.
    return selected.isEmpty() ? 0 : PictureList->row(selected.constFirst());
}

void TfrmCrShortCutG::OkClicked()
{
    const QString name = NameEdit->text(); // not trimmed: a name of blanks is a name
    // Pressing OK straight away fails here even though the field still reads "請輸入", because
    // NameEdited is false.
    if (name.isEmpty() || !NameEdited) {
        ShowMessage(TMessageKind::Error, tr("请输入分类名称"));
        return;
    }
    // The existence check runs before the add, so a duplicate name is refused and the dialog stays
    // open with its input.
    if (m_catalogue.ShortCutGroupExists(name)) {
        ShowMessage(TMessageKind::Error, tr("已经存在的分类！"));
        return;
    }
    // If AddShortCutGroup throws, accept() is skipped and the dialog stays open.
    m_catalogue.AddShortCutGroup({name, SelectedImageIndex()});
    accept();
}
