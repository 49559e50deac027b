#include "uSayWhy.h"

#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uMessages.h"
#include "uRestoreCommand.h"
#include "uRunProgram.h"
#include "uStartWords.h"

void OpenCatalogueOrSayWhy(Tdm& catalogue)
{
    const TOutcome<TCatalogueFailure> opened = catalogue.DataModuleCreate();
    if (opened)
        return;
    // A damaged catalogue with a sound backup may be restored at once.
    if (opened.Failure().Problem == TCatalogueProblem::Damaged &&
        TRestoreCommand::OfferForDamaged(catalogue))
        return;
    ShowStandardError(TCatalogueWords::Failure(opened.Failure()));
}

bool RunProgramOrSayWhy(const QString& fileName, const QString& parameters,
                        const QStringList& environment)
{
    const auto started = RunProgram(fileName, parameters, environment);
    if (!started)
        ShowStandardError(TStartWords::CannotStart(started.Failure()));
    return bool(started);
}
