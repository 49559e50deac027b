// The main window's part in keeping shortcuts with the drive when it is mounted elsewhere:
// the repair of missing paths, and the checks at start of where removedrive points and of a
// drive that moved since the last run.
#include "uDataModule.h"
#include "uDriveReference.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uFrmRelink.h"
#include "uLastRun.h"
#include "uMessages.h"
#include "uRelink.h"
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

} // namespace

void TfrmMain::ActionRelinkExecute()
{
    const QList<TQShortCut> shortCuts = dm->GetAllShortCuts();
    const TRelinkPlan plan = PlanRelinks(FileNamesOf(shortCuts), OwnDrive());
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

// Both checks read the whole catalogue, so they run only when due: a start from the drive of
// the last run, with removedrive naming it, costs nothing that grows with the catalogue.
void TfrmMain::CheckDriveAtStart()
{
    const QString ownDrive = OwnDrive();
    TLastRun lastRun(dm->DataDir);
    const QString lastDrive = std::exchange(lastRun.Drive, ownDrive);
    const bool driveMoved = !lastDrive.isEmpty() && lastDrive != ownDrive;
    const QString namedDrive = Env->GetRemoveDrive();
    const bool questionDue = namedDrive != ownDrive && (lastRun.DeclinedOwnDrive != ownDrive ||
                                                        lastRun.DeclinedNamedDrive != namedDrive);
    if (!driveMoved && !questionDue) {
        lastRun.Save();
        return;
    }
    const QList<TQShortCut> shortCuts = dm->GetAllShortCuts();
    const QStringList fileNames = FileNamesOf(shortCuts);
    if (questionDue)
        AskAboutRemoveDrive(fileNames, ownDrive, namedDrive, lastRun);
    lastRun.Save();
    if (!driveMoved)
        return;
    const TRelinkPlan plan = PlanRelinks(fileNames, ownDrive);
    if (plan.Proposed.isEmpty())
        return;
    const QString offer = QString("VELMO 上次從 %1 執行，這次從 %2 執行。有 %3 "
                                  "個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？")
                              .arg(ShownAsQuotedName(lastDrive), ShownAsQuotedName(ownDrive),
                                   QString::number(plan.Proposed.size()));
    if (ShowMessage(TMessageKind::Confirmation, offer))
        RelinkShortCuts(shortCuts, plan);
}

void TfrmMain::AskAboutRemoveDrive(const QStringList& fileNames, const QString& ownDrive,
                                   const QString& namedDrive, TLastRun& lastRun)
{
    if (ReferencePathsFoundOn(fileNames, ownDrive) <= ReferencePathsFoundOn(fileNames, namedDrive))
        return;
    const QString question = QString("本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？")
                                 .arg(ShownAsQuotedName(ownDrive), ShownAsQuotedName(namedDrive));
    if (!ShowMessage(TMessageKind::Confirmation, question)) {
        lastRun.DeclinedOwnDrive = ownDrive;
        lastRun.DeclinedNamedDrive = namedDrive;
        return;
    }
    Env->KeepForUser(RemoveDriveVariable, ownDrive);
    lastRun.DeclinedOwnDrive.clear();
    lastRun.DeclinedNamedDrive.clear();
    setWindowTitle(ShownAsWindowTitle(GetTitle()));
}
