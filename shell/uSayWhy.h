#pragma once

#include <QString>

class Tdm;

// What may fail where the user waits for it: when it does, the standard error display says why
// and VELMO goes on.

// Opens the catalogue; without it VELMO still shows its window.
void OpenCatalogueOrSayWhy(Tdm& catalogue);

// Starts a stored program (RunProgram); true when it started.
bool RunProgramOrSayWhy(const QString& fileName, const QString& parameters);

// Starts a shortcut's program and, once it started, records the start in the catalogue for the
// most used. A catalogue that cannot keep it (read-only, pulled) loses only that start: the
// program runs, and the catalogue's trouble is told by the next change the user makes.
void StartShortCutOrSayWhy(Tdm& catalogue, const QString& fileName, const QString& parameters);
