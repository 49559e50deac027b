#pragma once

#include <QString>
#include <QStringList>

class Tdm;

// What may fail where the user waits for it: when it does, the standard error display says why
// and VELMO goes on.

// Opens the catalogue; without it VELMO still shows its window. A damaged one is offered its
// newest sound backup first.
void OpenCatalogueOrSayWhy(Tdm& catalogue);

// Starts a stored program (RunProgram); false when it did not start.
bool RunProgramOrSayWhy(const QString& fileName, const QString& parameters,
                        const QStringList& environment = {});
