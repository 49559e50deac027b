/*
 * Runs the repair of missing paths. ActionRelinkExecute expands every stored path and asks
 * PlanRelinks for proposals on the program's own drive. It then hands them to RelinkShortCuts,
 * which lets the user choose in TfrmRelink, stores the chosen paths and refreshes the view.
 */
#include "uRelinkCommand.h"

#include "uCatalogueView.h"
#include "uDataModule.h"
#include "uDriveReference.h"
#include "uEnvironment.h"
#include "uFrmRelink.h"
#include "uMessages.h"
#include "uRelink.h"
#include "uSearchBound.h"

QStringList FileNamesOf(const QList<TQShortCut>& shortCuts)
{
    QStringList fileNames;
    fileNames.reserve(shortCuts.size());
    for (const TQShortCut& shortCut : shortCuts)
        fileNames.append(shortCut.FileName);
    return fileNames;
}

TRelinkCommand::TRelinkCommand(Tdm& catalogue, TEnvironment& environment, TCatalogueView& view,
                               QWidget* window)
    : QObject(window)
    , m_catalogue(catalogue)
    , m_environment(environment)
    , m_view(view)
    , m_window(window)
{
}

QString TRelinkCommand::NotEveryShortCutChecked()
{
    return tr("檢查花費太久，已提前停止：並非每個捷徑都檢查過。");
}

void TRelinkCommand::ActionRelinkExecute()
{
    const QList<TQShortCut> shortCuts = m_catalogue.GetAllShortCuts();
    TSearchBound bound;
    // The bound is fresh for each run. An incomplete plan is still offered, after a note in the
    // status bar.
    const TRelinkPlan plan =
        PlanRelinks(ExpandedStoredPaths(FileNamesOf(shortCuts), m_environment.GetRemoveDrive()),
                    OwnDrive(), bound);
    if (plan.Incomplete)
        emit StatusChanged(NotEveryShortCutChecked());
    // Only when nothing was proposed and nothing skipped does the user get a message instead of
    // the dialog.
    if (plan.Proposed.isEmpty() && plan.Skipped.isEmpty()) {
        ShowMessage(TMessageKind::Information, tr("沒有可在本磁碟找到的遺失程式。"));
        return;
    }
    RelinkShortCuts(shortCuts, plan);
}

void TRelinkCommand::RelinkShortCuts(const QList<TQShortCut>& shortCuts, const TRelinkPlan& plan)
{
    QList<TRelink> accepted;
    {
        // The dialog lives in this block, so it is gone before the catalogue changes.
        TfrmRelink dialog(plan, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return;
        accepted = dialog.Accepted();
    }
    if (accepted.isEmpty())
        return;
    QList<std::pair<TQShortCut, QString>> changes;
    for (const TRelink& relink : std::as_const(accepted))
        changes.append({shortCuts.at(relink.Index), relink.NewFileName});
    m_catalogue.SetShortCutFileNames(changes);
    m_view.RefreshShortCuts();
    // %n picks the plural form for the number of changes.
    emit StatusChanged(tr("已修復%n個捷徑的路徑。", nullptr, int(changes.size())));
}
