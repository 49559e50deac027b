#include "uSayWhy.h"

#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uMessages.h"
#include "uRunProgram.h"
#include "uStartWords.h"

#include <QDateTime>

void OpenCatalogueOrSayWhy(Tdm& catalogue)
{
    if (const TOutcome<TCatalogueFailure> opened = catalogue.DataModuleCreate(); !opened)
        ShowStandardError(TCatalogueWords::Failure(opened.Failure()));
}

bool RunProgramOrSayWhy(const QString& fileName, const QString& parameters)
{
    const auto started = RunProgram(fileName, parameters);
    if (!started)
        ShowStandardError(TStartWords::CannotStart(started.Failure()));
    return bool(started);
}

void StartShortCutOrSayWhy(Tdm& catalogue, const QString& fileName, const QString& parameters)
{
    if (!RunProgramOrSayWhy(fileName, parameters))
        return;
    try {
        catalogue.RecordStart(fileName, QDateTime::currentSecsSinceEpoch());
    } catch (const ECatalogueFailure&) {
        // The start is what the user asked for, and it happened.
    }
}
