#pragma once

#include "uCatalogueWords.h"

#include <QString>
#include <functional>

// "done", or the user's words for why the catalogue operation failed.
inline QString Outcome(const std::function<void()>& operation)
{
    try {
        operation();
        return "done";
    } catch (const ECatalogueFailure& failure) {
        return TCatalogueWords::Failure(failure.Reason());
    }
}
