#pragma once

#include "uDataModule.h"

// Opens the catalogue a test or benchmark works on. One that cannot be opened raises its reason,
// which ends the test as a failure.
inline void OpenCatalogue(Tdm& data)
{
    if (const TOutcome<TCatalogueFailure> opened = data.DataModuleCreate(); !opened)
        throw ECatalogueFailure(opened.Failure());
}
