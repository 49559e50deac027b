#pragma once

#include "uRelink.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>

// The proposed new program paths of shortcuts whose programs went missing, each with a check
// box (checked), and below them the proposals skipped because another shortcut stores that
// path already. The caller stores the accepted ones.
class TfrmRelink : public QDialog {
    Q_OBJECT

public:
    explicit TfrmRelink(const TRelinkPlan& plan, QWidget* parent = nullptr);

    QList<TRelink> Accepted() const; // the checked proposals, in the plan's order

    QListWidget* RelinkList = nullptr;
    QListWidget* SkippedList = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    QList<TRelink> m_proposed;
};
