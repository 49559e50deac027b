#include "uStartCheck.h"

#include "uAfterFirstFrame.h"
#include "uDataModule.h"
#include "uDriveReference.h"
#include "uDriveSearch.h"
#include "uEnvironment.h"
#include "uError.h"
#include "uMessages.h"
#include "uRelink.h"
#include "uRelinkCommand.h"
#include "uSearchBound.h"
#include "uSettingsWords.h"
#include "uShownText.h"
#include "uStatusPane.h"
#include "uStoredPath.h"

#include <QAction>

namespace {

QString CheckingNote()
{
    return TStartCheck::tr("正在檢查隨身碟上的捷徑…");
}

} // namespace

TStartCheck::TStartCheck(Tdm& catalogue, TEnvironment& environment, const TWindowParts& window)
    : QObject(&window.Window)
    , m_catalogue(catalogue)
    , m_environment(environment)
    , m_window(window)
    , m_lastRun(catalogue.DataDir)
{
    m_facts.OwnDrive = OwnDrive();
    m_facts.LastDrive = std::exchange(m_lastRun.Drive, m_facts.OwnDrive);
    m_facts.NamedDrive = m_environment.GetRemoveDrive();
    m_facts.DeclinedOwnDrive = m_lastRun.DeclinedOwnDrive;
    m_facts.DeclinedNamedDrive = m_lastRun.DeclinedNamedDrive;
    m_due = StartQuestionsDue(m_facts);
}

void TStartCheck::Begin(Tdm& catalogue, TEnvironment& environment, const TWindowParts& window)
{
    std::unique_ptr<TStartCheck> check(new TStartCheck(catalogue, environment, window));
    if (!check->m_due.Any()) {
        // A start from the drive of the last run, with removedrive naming it, costs nothing
        // that grows with the catalogue.
        check->SaveLastRun();
        return;
    }
    window.Status.Show(CheckingNote());
    window.Relink.setEnabled(false); // the check offers the repair itself
    // It reads the whole catalogue: not before the window is there.
    AfterFirstFrame(window.Window, window.Shown, [running = check.release()] {
        Guarded([running] { running->ReadCatalogue(); });
    });
}

void TStartCheck::ReadCatalogue()
{
    m_shortCuts = m_catalogue.GetAllShortCuts();
    m_fileNames = FileNamesOf(m_shortCuts);
    if (m_due.AskToUseOwnDrive)
        AskAboutRemoveDrive();
    else
        OfferRelink();
}

void TStartCheck::AskAboutRemoveDrive()
{
    auto moreOnOwnDrive = std::make_shared<bool>(false);
    const auto search = [fileNames = m_fileNames, ownDrive = m_facts.OwnDrive,
                         namedDrive = m_facts.NamedDrive, moreOnOwnDrive](TSearchBound& bound) {
        *moreOnOwnDrive = ReferencePathsFoundOn(fileNames, ownDrive, bound) >
                          ReferencePathsFoundOn(fileNames, namedDrive, bound);
    };
    const auto ask = [this, moreOnOwnDrive] {
        Guarded([&] {
            if (*moreOnOwnDrive)
                AskToUseOwnDrive();
            OfferRelink();
        });
    };
    new TDriveSearch(search, ask, this);
}

void TStartCheck::AskToUseOwnDrive()
{
    //: %1 is the drive VELMO runs from, %2 the drive the variable %removedrive% names now.
    const QString question =
        tr("本程式在 %1 執行，但 %removedrive% 指向 %2。要改用 %1 嗎？")
            .arg(ShownAsQuotedName(m_facts.OwnDrive), ShownAsQuotedName(m_facts.NamedDrive));
    if (!ShowMessage(TMessageKind::Confirmation, question)) {
        m_lastRun.DeclinedOwnDrive = m_facts.OwnDrive;
        m_lastRun.DeclinedNamedDrive = m_facts.NamedDrive;
        return;
    }
    // Told where the check's errors are told; the check stops here.
    if (const auto kept = m_environment.KeepForUser(DriveVariable, m_facts.OwnDrive); !kept)
        throw EVelmoError(TSettingsWords::EnvironmentFailure(kept.Failure()));
    m_lastRun.DeclinedOwnDrive.clear();
    m_lastRun.DeclinedNamedDrive.clear();
    m_window.RemoveDriveChanged();
}

void TStartCheck::OfferRelink()
{
    if (!m_due.OfferRelink) {
        End();
        return;
    }
    // Expanded here, after the question: its answer may change what removedrive names.
    auto plan = std::make_shared<TRelinkPlan>();
    const auto search = [stored = ExpandedStoredPaths(m_fileNames, m_environment.GetRemoveDrive()),
                         ownDrive = m_facts.OwnDrive, plan](TSearchBound& bound) {
        *plan = PlanRelinks(stored, ownDrive, bound);
    };
    const auto offer = [this, plan] {
        Guarded([&] {
            End();
            Offer(*plan);
        });
    };
    new TDriveSearch(search, offer, this);
}

void TStartCheck::Offer(const TRelinkPlan& plan)
{
    if (plan.Proposed.isEmpty()) {
        if (plan.Incomplete)
            m_window.Status.Show(TRelinkCommand::NotEveryShortCutChecked());
        return;
    }
    //: %1 is the drive VELMO ran from last time, %2 the drive it runs from now.
    QString offerText =
        tr("VELMO 上次從 %1 執行，這次從 %2 執行。有 %n "
           "個捷徑的程式在本磁碟的其他位置找到了，要修復遺失的路徑嗎？",
           nullptr, int(plan.Proposed.size()))
            .arg(ShownAsQuotedName(m_facts.LastDrive), ShownAsQuotedName(m_facts.OwnDrive));
    if (plan.Incomplete)
        offerText += '\n' + TRelinkCommand::NotEveryShortCutChecked();
    if (ShowMessage(TMessageKind::Confirmation, offerText))
        m_window.Relinker.RelinkShortCuts(m_shortCuts, plan);
}

// Remembers this run, takes the check's note off the status bar and gives the repair command
// back; the check then goes.
void TStartCheck::End()
{
    m_window.Status.EndNote(CheckingNote());
    m_window.Relink.setEnabled(true);
    deleteLater();
    SaveLastRun();
}

void TStartCheck::SaveLastRun()
{
    if (const auto saved = m_lastRun.Save(); !saved)
        ShowStandardError(TSettingsWords::LastRunNotKept(m_lastRun.FilePath(), saved.Failure()));
}
