/*
 * A search dialog that collects a file mask, a folder, a subfolders option and a depth option with
 * its number. The two check boxes exclude each other only when the user checks one; both may be
 * unchecked. OK accepts only an existing directory, then fills SearchInfo and closes. TNumericEdit
 * is a spin box that shows grouped digits and writes negatives in parentheses.
 */
#include "uFrmSearch.h"

#include "uMessages.h"
#include "uPaletteColours.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace {

// Whole numbers with thousands separated and a negative one in parentheses; digits and a
// leading sign can be typed, and an empty edit stands for 0.
class TNumericEdit : public QSpinBox {
public:
    explicit TNumericEdit(QWidget* parent)
        : QSpinBox(parent)
    {
        // The whole int range is allowed, so validate rejects only text beyond int, not small or
        // negative depths.
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

protected:
    QString textFromValue(int value) const override
    {
        // The value is widened to qint64 first because qAbs of the int minimum overflows int.
        const QString digits = Locale().toString(qAbs(qint64(value)));
        // For example, -1234 shows as "(1,234)" in a locale that groups with commas.
        return value < 0 ? '(' + digits + ')' : digits;
    }

    // Text that cannot be parsed yields 0.
    int valueFromText(const QString& text) const override { return int(Parse(text).value_or(0)); }

    QValidator::State validate(QString& input, int&) const override
    {
        // A lone sign or opening parenthesis is allowed to stand while the number is still being
        // typed.
        if (input == "-" || input == "+" || input == "(")
            return QValidator::Intermediate;
        const std::optional<qint64> value = Parse(input);
        if (!value)
            return QValidator::Invalid;
        // The range is checked on the 64-bit value, so a number past int is rejected instead of
        // wrapping.
        return *value >= minimum() && *value <= maximum() ? QValidator::Acceptable
                                                          : QValidator::Invalid;
    }

private:
    QLocale Locale() const
    {
        QLocale shown = locale();
        // Clearing OmitGroupSeparator makes grouping show even when the widget's locale omits it.
        shown.setNumberOptions(shown.numberOptions() & ~QLocale::OmitGroupSeparator);
        return shown;
    }

    std::optional<qint64> Parse(QString text) const
    {
        if (text.isEmpty())
            return 0;
        // The size test keeps "()" from counting as a negative.
        const bool negative = text.size() > 2 && text.startsWith('(') && text.endsWith(')');
        if (negative)
            text = text.mid(1, text.size() - 2);
        text.remove(Locale().groupSeparator());
        // A sign inside parentheses is refused: "(-5)" becomes "-5", its first character is not a
        // digit, and nullopt is returned.
        if (negative && !text.front().isDigit())
            return std::nullopt;
        bool ok = false;
        // A leading sign outside parentheses is parsed here, so "-1,234" gives -1234.
        const qint64 value = Locale().toLongLong(text, &ok);
        if (!ok)
            return std::nullopt;
        return negative ? -value : value;
    }
};

// Returning the widget lets the constructor name each member inside its initializer list.
template <typename TWidget> TWidget* Named(TWidget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

TfrmSearch::TfrmSearch(QWidget* parent)
    : QDialog(parent)
    , MaskLabel(Named(new QLabel(tr("檔案類型："), this), "RzLabel1"))
    , MaskEdit(Named(new QLineEdit("*.exe", this), "RzEditFile"))
    , MaskExample(Named(new QLabel(tr("例：*portable*.exe"), this), "RzLabel3"))
    , FolderLabel(Named(new QLabel(tr("目錄："), this), "RzLabel2"))
    , FolderEdit(Named(new QLineEdit(this), "RzButtonEditPath"))
    , SubfoldersBox(Named(new QCheckBox(tr("包括子目錄"), this), "RzCheckBox1"))
    , DepthBox(Named(new QCheckBox(tr("包括n級子目錄"), this), "RzCheckBox2"))
    , DepthEdit(Named(new TNumericEdit(this), "RzNumericEdit1"))
    , Buttons(Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                    "RzDialogButtons1"))
{
    setObjectName("frmSearch");
    setWindowTitle(tr("搜尋"));
    SetTextTone(MaskExample, TTextTone::Hint);
    MaskLabel->setBuddy(MaskEdit);
    FolderLabel->setBuddy(FolderEdit);
    // The default is one level of subfolders through the depth option.
    DepthBox->setChecked(true);
    DepthEdit->setValue(1);
    DepthEdit->setAccessibleName(tr("子目錄層數"));
    // Sized for the depths people type, not for the longest number of the range.
    DepthEdit->setFixedWidth(DepthEdit->fontMetrics().horizontalAdvance("(99,999)") +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);

    QAction* browse = FolderEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                            QLineEdit::TrailingPosition);
    browse->setText(tr("選擇要搜尋的資料夾"));
    browse->setShortcut(QKeySequence::Open);
    connect(browse, &QAction::triggered, this, &TfrmSearch::BrowseForFolder);
    // clicked fires only on user action, so the setChecked calls in the handlers below do not
    // trigger each other.
    connect(SubfoldersBox, &QCheckBox::clicked, this, &TfrmSearch::SubfoldersToggled);
    connect(DepthBox, &QCheckBox::clicked, this, &TfrmSearch::DepthToggled);

    QPushButton* ok = Buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("OK");
    ok->setText(tr("確定"));
    ok->setDefault(true);
    QPushButton* cancel = Buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName("Cancel");
    cancel->setText(tr("取消"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &TfrmSearch::OkClicked);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    BuildLayout();
    SetTabOrder();
    resize(300, 180);
}

void TfrmSearch::BuildLayout()
{
    auto* fields = new QGridLayout;
    fields->addWidget(MaskLabel, 0, 0);
    fields->addWidget(MaskEdit, 0, 1);
    fields->addWidget(MaskExample, 1, 1);
    fields->addWidget(FolderLabel, 2, 0);
    fields->addWidget(FolderEdit, 2, 1);

    auto* depth = new QHBoxLayout;
    depth->addWidget(SubfoldersBox);
    depth->addStretch();
    depth->addWidget(DepthBox);
    depth->addWidget(DepthEdit);

    auto* form = new QVBoxLayout(this);
    form->addLayout(fields);
    form->addLayout(depth);
    form->addStretch();
    form->addWidget(Buttons);
}

// Tab goes in reading order; the folder, the one field without a preset, has the focus first.
void TfrmSearch::SetTabOrder()
{
    const QList<QWidget*> order{MaskEdit,
                                FolderEdit,
                                SubfoldersBox,
                                DepthBox,
                                DepthEdit,
                                Buttons->button(QDialogButtonBox::Ok),
                                Buttons->button(QDialogButtonBox::Cancel)};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    FolderEdit->setFocus();
}

void TfrmSearch::BrowseForFolder()
{
    // An empty result leaves the field as it was.
    const QString folder = Messenger().ChooseFolder();
    if (!folder.isEmpty())
        FolderEdit->setText(folder);
}

void TfrmSearch::SubfoldersToggled()
{
    if (SubfoldersBox->isChecked())
        DepthBox->setChecked(false);
}

void TfrmSearch::DepthToggled()
{
    // Checking the depth option unchecks the subfolders option, just as SubfoldersToggled does the
    // reverse.
    if (DepthBox->isChecked() && SubfoldersBox->isChecked())
        SubfoldersBox->setChecked(false);
}

void TfrmSearch::OkClicked()
{
    const QString folder = FolderEdit->text();
    // An empty field or a path to a file fails here, and the dialog stays open.
    if (!QFileInfo(folder).isDir()) {
        ShowMessage(TMessageKind::Error, tr("请输入要查找的目录"));
        return;
    }
    // The depth value is stored even when the depth option is unchecked.
    SearchInfo = {folder, MaskEdit->text(), DepthBox->isChecked(), SubfoldersBox->isChecked(),
                  DepthEdit->value()};
    accept();
}
