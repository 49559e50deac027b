/*
 * A dialog that shows a relink plan. Proposed changes appear as checkable rows, all checked, in
 * the plan's order; skipped ones appear as plain rows in a second list. Accepted maps each checked
 * row back to m_proposed by its row number, so the first list's rows must stay in the same order
 * as m_proposed. OK is disabled when nothing is proposed.
 */
#include "uFrmRelink.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString ChangeText(const TRelink& relink)
{
    // For example, "a.exe → b.exe".
    return relink.OldFileName + " → " + relink.NewFileName;
}

QListWidget* CreateList(const char* name, const QString& accessibleName, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    // Rows cannot be selected; the check state is the only state a row carries.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Eliding in the middle keeps both the start and the file name of a long path visible.
    list->setTextElideMode(Qt::ElideMiddle);
    return list;
}

QLabel* CreateLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmRelink::TfrmRelink(const TRelinkPlan& plan, QWidget* parent)
    : QDialog(parent)
    , m_proposed(plan.Proposed)
{
    setObjectName("frmRelink");
    setWindowTitle(tr("修復遺失的路徑"));
    resize(640, 400);

    RelinkList = CreateList("RelinkList", tr("要修復的捷徑"), this);
    // Row i is plan.Proposed[i]. Sorting or inserting rows would make Accepted return the wrong
    // proposals.
    for (const TRelink& relink : plan.Proposed) {
        auto* item = new QListWidgetItem(ChangeText(relink), RelinkList);
        // The flags leave out ItemIsSelectable, so a click only toggles the check box.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setToolTip(ChangeText(relink));
        item->setData(Qt::AccessibleTextRole,
                      tr("把 %1 改為 %2").arg(relink.OldFileName, relink.NewFileName));
    }
    SkippedList = CreateList("SkippedList", tr("已略過的捷徑"), this);
    for (const TRelink& relink : plan.Skipped) {
        auto* item = new QListWidgetItem(ChangeText(relink), SkippedList);
        item->setToolTip(ChangeText(relink));
        item->setData(
            Qt::AccessibleTextRole,
            tr("%1 已有其他捷徑使用，略過 %2").arg(relink.NewFileName, relink.OldFileName));
    }

    Buttons = new QDialogButtonBox(this);
    Buttons->setObjectName("RzDialogButtons1");
    QPushButton* ok = Buttons->addButton(tr("修復"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OK");
    ok->setDefault(true);
    ok->setEnabled(!plan.Proposed.isEmpty());
    Buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName("Cancel");
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateLabel(tr("這些捷徑的程式在本磁碟找到了，勾選要改用新路徑的捷徑："),
                                  RelinkList, this));
    layout->addWidget(RelinkList, 3);
    QLabel* skipped =
        CreateLabel(tr("這些路徑已有其他捷徑使用，以下捷徑略過："), SkippedList, this);
    layout->addWidget(skipped);
    layout->addWidget(SkippedList, 1);
    // The label and the list of skipped proposals are hidden together when nothing was skipped.
    skipped->setVisible(!plan.Skipped.isEmpty());
    SkippedList->setVisible(!plan.Skipped.isEmpty());
    layout->addWidget(Buttons);
}

QList<TRelink> TfrmRelink::Accepted() const
{
    QList<TRelink> accepted;
    // For example, with three proposals and row 1 unchecked, this returns proposals 0 and 2.
    for (int row = 0; row < RelinkList->count(); ++row) {
        if (RelinkList->item(row)->checkState() == Qt::Checked)
            accepted.append(m_proposed.at(row));
    }
    return accepted;
}
