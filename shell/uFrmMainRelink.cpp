// The main window's part in keeping shortcuts with the drive when it is mounted elsewhere:
// the repair of missing paths, and the checks at start of where removedrive points and of a
// drive that moved since the last run.
#include "uAfterFirstFrame.h"
#include "uDataModule.h"
#include "uDriveReference.h"
#include "uDriveSearch.h"
#include "uEnvironment.h"
#include "uError.h"
#include "uFrmMain.h"
#include "uFrmRelink.h"
#include "uLastRun.h"
#include "uMessages.h"
#include "uRelink.h"
#include "uSearchBound.h"
#include "uSettingsWords.h"
#include "uShownText.h"

namespace {

const QString RemoveDriveVariable = "removedrive";

QStringList FileNamesOf(const QList<TQShortCut>& shortCuts)
{
    QStringList fileNames;
    fileNames.reserve(shortCuts.size());
    for (const TQShortCut& shortCut : shortCuts)
        fileNames.append(shortCut.FileName);
    return fileNames;
}

QString CheckingNote()
{
    return TfrmMain::tr("正在檢查隨身碟上的捷徑…");
}

QString NotEveryShortCutChecked()
{
    return TfrmMain::tr("檢查花費太久，已提前停止：並非每個捷徑都檢查過。");
}

} // namespace

void TfrmMain::ActionRelinkExecute()
{
    const QList<TQShortCut> shortCuts = dm->GetAllShortCuts();
    TSearchBound bound;
    const TRelinkPlan plan =
        PlanRelinks(ExpandedStoredPaths(FileNamesOf(shortCuts)), OwnDrive(), bound);
    if (plan.Incomplete)
        ShowStatus(NotEveryShortCutChecked());
    if (plan.Proposed.isEmpty() && plan.Skipped.isEmpty()) {
        ShowMessage(TMessageKind::Information, "沒有可在本磁碟找到的遺失程式。");
        return;
    }
    RelinkShortCuts(shortCuts, plan);
}

void TfrmMain::RelinkShortCuts(const QList<TQShortCut>& shortCuts, const TRelinkPlan& plan)
{
    QList<TRelink> accepted;
    {
        TfrmRelink dialog(plan, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        accepted = dialog.Accepted();
    }
    if (accepted.isEmpty())
        return;
    QList<std::pair<TQShortCut, QString>> changes;
    for (const TRelink& relink : std::as_const(accepted))
        changes.append({shortCuts.at(relink.Index), relink.NewFileName});
    dm->SetShortCutFileNames(changes);
    RefreshShortCuts();
    BuildTrayMenu();
    ShowStatus(QString("已修復%1個捷徑的路徑。").arg(changes.size()));
}

struct TfrmMain::TStartCheck {
    explicit TStartCheck(const QString& dataDir)
        : LastRun(dataDir)
    {
    }

    TLastRun LastRun; // remembered once the check has asked what it had to
    QString LastDrive;
    QString OwnDrive;
    QString NamedDrive; // what removedrive names
    bool DriveMoved = false;
    QList<TQShortCut> ShortCuts; // as stored when the check began
    QStringList FileNames;       // theirs

    void AskToUseOwnDrive(TfrmMain& window)
    {
        const QString question =
            QString("本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？")
                .arg(ShownAsQuotedName(OwnDrive), ShownAsQuotedName(NamedDrive));
        if (!ShowMessage(TMessageKind::Confirmation, question)) {
            LastRun.DeclinedOwnDrive = OwnDrive;
            LastRun.DeclinedNamedDrive = NamedDrive;
            return;
        }
        // Told where the check's errors are told; the check stops here.
        if (const auto kept = Env->KeepForUser(RemoveDriveVariable, OwnDrive); !kept)
            throw EVelmoError(TSettingsWords::EnvironmentFailure(kept.Failure()));
        LastRun.DeclinedOwnDrive.clear();
        LastRun.DeclinedNamedDrive.clear();
        window.setWindowTitle(ShownAsWindowTitle(window.GetTitle()));
    }

    // Remembers this run, takes the check's note off the status bar and gives the repair
    // command back.
    void End(TfrmMain& window)
    {
        if (window.RzStatusPane1->text() == CheckingNote())
            window.ShowStatus({});
        window.ActionRelink->setEnabled(true);
        LastRun.Save();
    }
};

// Both checks read the whole catalogue, so they run only when due: a start from the drive of
// the last run, with removedrive naming it, costs nothing that grows with the catalogue. They
// test the drive's files on a thread of their own, within a bound: the window shows first.
void TfrmMain::CheckDriveAtStart()
{
    auto check = std::make_shared<TStartCheck>(dm->DataDir);
    check->OwnDrive = OwnDrive();
    check->LastDrive = std::exchange(check->LastRun.Drive, check->OwnDrive);
    check->DriveMoved = !check->LastDrive.isEmpty() && check->LastDrive != check->OwnDrive;
    check->NamedDrive = Env->GetRemoveDrive();
    const bool questionDue = check->NamedDrive != check->OwnDrive &&
                             (check->LastRun.DeclinedOwnDrive != check->OwnDrive ||
                              check->LastRun.DeclinedNamedDrive != check->NamedDrive);
    if (!check->DriveMoved && !questionDue) {
        check->LastRun.Save();
        return;
    }
    ShowStatus(CheckingNote());
    ActionRelink->setEnabled(false); // the check offers the repair itself
    // It reads the whole catalogue: not before the window is there.
    AfterFirstFrame(*this, ShowMainForm(), [this, check, questionDue] {
        Guarded([&] {
            check->ShortCuts = dm->GetAllShortCuts();
            check->FileNames = FileNamesOf(check->ShortCuts);
            if (questionDue)
                AskAboutRemoveDrive(check);
            else
                OfferRelinkAtStart(check);
        });
    });
}

void TfrmMain::AskAboutRemoveDrive(const std::shared_ptr<TStartCheck>& check)
{
    auto moreOnOwnDrive = std::make_shared<bool>(false);
    const auto search = [fileNames = check->FileNames, ownDrive = check->OwnDrive,
                         namedDrive = check->NamedDrive, moreOnOwnDrive](TSearchBound& bound) {
        *moreOnOwnDrive = ReferencePathsFoundOn(fileNames, ownDrive, bound) >
                          ReferencePathsFoundOn(fileNames, namedDrive, bound);
    };
    const auto ask = [this, check, moreOnOwnDrive] {
        Guarded([&] {
            if (*moreOnOwnDrive)
                check->AskToUseOwnDrive(*this);
            OfferRelinkAtStart(check);
        });
    };
    new TDriveSearch(search, ask, this);
}

void TfrmMain::OfferRelinkAtStart(const std::shared_ptr<TStartCheck>& check)
{
    if (!check->DriveMoved) {
        check->End(*this);
        return;
    }
    // Expanded here, after the question: its answer may change what removedrive names.
    auto plan = std::make_shared<TRelinkPlan>();
    const auto search = [stored = ExpandedStoredPaths(check->FileNames), ownDrive = check->OwnDrive,
                         plan](TSearchBound& bound) {
        *plan = PlanRelinks(stored, ownDrive, bound);
    };
    const auto offer = [this, check, plan] {
        Guarded([&] {
            check->End(*this);
            if (plan->Proposed.isEmpty()) {
                if (plan->Incomplete)
                    ShowStatus(NotEveryShortCutChecked());
                return;
            }
            QString offerText =
                QString("VELMO 上次從 %1 執行，這次從 %2 執行。有 %3 "
                        "個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？")
                    .arg(ShownAsQuotedName(check->LastDrive), ShownAsQuotedName(check->OwnDrive),
                         QString::number(plan->Proposed.size()));
            if (plan->Incomplete)
                offerText += '\n' + NotEveryShortCutChecked();
            if (ShowMessage(TMessageKind::Confirmation, offerText))
                RelinkShortCuts(check->ShortCuts, *plan);
        });
    };
    new TDriveSearch(search, offer, this);
}
