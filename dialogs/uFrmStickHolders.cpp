#include "uFrmStickHolders.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmStickHolders::TfrmStickHolders(const QList<TStickHolder>& holders, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmStickHolders");
    setWindowTitle("安全移除隨身碟");
    resize(420, 300);

    HolderList = new QListWidget(this);
    HolderList->setObjectName("HolderList");
    HolderList->setAccessibleName("使用隨身碟的程式");
    HolderList->setSelectionMode(QAbstractItemView::NoSelection);
    for (const TStickHolder& holder : holders) {
        // A program's name is plain text: a list item shows it as it is.
        const QString text = QString("%1（程序 %2）").arg(holder.Name).arg(holder.Pid);
        auto* item = new QListWidgetItem(text, HolderList);
        item->setData(Qt::AccessibleTextRole, text);
    }

    RzDialogButtons1 = new QDialogButtonBox(this);
    RzDialogButtons1->setObjectName("RzDialogButtons1");
    QPushButton* end = RzDialogButtons1->addButton("結束這些程式", QDialogButtonBox::AcceptRole);
    end->setObjectName("EndHolders");
    RzDialogButtons1->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("Cancel");
    connect(RzDialogButtons1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* label = new QLabel("下列程式正在使用隨身碟。結束這些程式後才能移除隨身碟，未儲存的資料"
                             "會遺失：",
                             this);
    label->setWordWrap(true);
    label->setBuddy(HolderList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(HolderList, 1);
    layout->addWidget(RzDialogButtons1);
}
