/*
 * Reports, through the standard error display, why the catalogue did not open or why a program did
 * not start, and lets the caller go on. A damaged catalogue goes to the restore offer first, and
 * that offer tells its own outcome when the user takes it.
 */
#include "uSayWhy.h"

#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uMessages.h"
#include "uRestoreCommand.h"
#include "uRunProgram.h"
#include "uStartWords.h"

void OpenCatalogueOrSayWhy(Tdm& catalogue, TWholeFileCheck check)
{
    if (const TOutcome<TCatalogueFailure> opened = catalogue.DataModuleCreate(check); !opened)
        SayWhyNotOpened(catalogue, opened.Failure());
}

void SayWhyNotOpened(Tdm& catalogue, const TCatalogueFailure& failure)
{
    // A damaged catalogue with a sound backup may be restored at once.
    if (failure.Problem == TCatalogueProblem::Damaged &&
        TRestoreCommand::OfferForDamaged(catalogue))
        return;
    // Also reached when the offer finds no backup or the user declines it.
    ShowStandardError(TCatalogueWords::Failure(failure));
}

bool RunProgramOrSayWhy(const QString& fileName, const QString& parameters,
                        const QStringList& environment)
{
    const auto started = RunProgram(fileName, parameters, environment);
    if (!started)
        ShowStandardError(TStartWords::CannotStart(started.Failure()));
    return bool(started);
}
