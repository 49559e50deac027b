#include "uSayWhy.h"

#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uMessages.h"
#include "uRunProgram.h"
#include "uStartWords.h"

void OpenCatalogueOrSayWhy(Tdm& catalogue)
{
    if (const TOutcome<TCatalogueFailure> opened = catalogue.DataModuleCreate(); !opened)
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
