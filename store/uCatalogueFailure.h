#pragma once

#include "uCataloguePlace.h"
#include "uSqlite.h"

#include <QString>

// Where the catalogue lives, in the terms the user knows it by: the file, its folder and the
// drive (mount point) that held it when it was opened.
struct TCatalogueLocation {
    QString FilePath;
    QString DataDir;
    QString Drive;
};

// The one place that tells the user what an engine failure means for them: the catalogue is
// read-only, its drive is full or gone, the file is damaged or in use. The engine's own text
// follows, cut to a few lines. A failure none of these explains keeps the engine's text alone.
QString CatalogueFailureText(const ESqliteError& error, const TCatalogueLocation& where);

// Why VELMO does not use the catalogue's place, naming what the user would move away. VELMO
// then runs without a catalogue, as it does with a damaged one, and writes nothing there.
QString CataloguePlaceText(TCataloguePlace place, const TCatalogueLocation& where);
