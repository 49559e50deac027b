#pragma once

#include "uCatalogueFailure.h"

#include <QCoreApplication>
#include <QString>

class Tdm;

// The user's words for why the catalogue cannot be opened, read or changed.
class TCatalogueWords {
    Q_DECLARE_TR_FUNCTIONS(TCatalogueWords)

public:
    // Names the catalogue's file, folder or drive, or the program whose picture it concerns.
    // An engine failure that means something for the user ends with a few lines of the
    // engine's own words; one that does not is told in the engine's words alone.
    static QString Failure(const TCatalogueFailure& failure);
};
