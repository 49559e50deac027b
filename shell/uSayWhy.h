#pragma once

#include "uDataModule.h"

#include <QString>
#include <QStringList>

// What may fail where the user waits for it: when it does, the standard error display says why
// and VELMO goes on.

// Opens the catalogue; without it VELMO still shows its window. A damaged one is offered its
// newest sound backup first.
void OpenCatalogueOrSayWhy(Tdm& catalogue, TWholeFileCheck check = TWholeFileCheck::AtOpen);
// Why the catalogue is not open, after an offer of its newest sound backup when it is damaged.
void SayWhyNotOpened(Tdm& catalogue, const TCatalogueFailure& failure);

// Starts a stored program (RunProgram); false when it did not start.
bool RunProgramOrSayWhy(const QString& fileName, const QString& parameters,
                        const QStringList& environment = {});
