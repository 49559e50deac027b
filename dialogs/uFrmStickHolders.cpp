#include "uFrmStickHolders.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmStickHolders::TfrmStickHolders(const TStickHolders& holders, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmStickHolders");
    setWindowTitle(tr("安全移除隨身碟"));
    resize(420, 300);

    HolderList = new QListWidget(this);
    HolderList->setObjectName("HolderList");
    HolderList->setAccessibleName(tr("使用隨身碟的程式"));
    HolderList->setSelectionMode(QAbstractItemView::NoSelection);
    for (const TStickHolder& holder : holders) {
        // A program's name is plain text: a list item shows it as it is, and it is put in
        // with the process id in one step, so a "%2" in it stays as it is.
        //: %1 is a program's name, %2 its process id.
        const QString pattern = holder.ServesWindowsPrograms
                                    ? tr("%1（程序 %2，上列 Windows 程式需要它）")
                                    : tr("%1（程序 %2）");
        const QString text = pattern.arg(holder.Name, QString::number(holder.Pid));
        auto* item = new QListWidgetItem(text, HolderList);
        item->setData(Qt::AccessibleTextRole, text);
    }

    Buttons = new QDialogButtonBox(this);
    Buttons->setObjectName("RzDialogButtons1");
    QPushButton* end = Buttons->addButton(tr("結束這些程式"), QDialogButtonBox::AcceptRole);
    end->setObjectName("EndHolders");
    end->setAutoDefault(false);
    // Ending programs loses their unsaved work: Enter keeps them.
    QPushButton* cancel = Buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("Cancel");
    cancel->setDefault(true);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* label = new QLabel(tr("下列程式正在使用隨身碟。結束這些程式後才能移除隨身碟，未儲存的"
                                "資料會遺失："),
                             this);
    label->setWordWrap(true);
    label->setBuddy(HolderList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(HolderList, 1);
    layout->addWidget(Buttons);
}
