#pragma once

#include "uResult.h"

#include <QString>

struct sqlite3;

// Why a copy of the catalogue was not written.
enum class TExportProblem {
    ReadOnly,      // the folder's drive cannot be written
    Full,          // the drive has no room left
    CannotWrite,   // anything else that kept the copy from being written there; Detail says what
    OpenCatalogue, // the file chosen is the open catalogue itself
};

struct TExportFailure {
    TExportProblem Problem = TExportProblem::CannotWrite;
    QString FilePath;
    QString Detail; // the engine's or the system's own words

    bool operator==(const TExportFailure&) const = default;
};

// Writes a copy of the open database to filePath with the engine's online backup, which copies
// a consistent state of it however it is being used (a copy of its file might catch a change
// half written). The copy is made in a new file beside filePath, which takes that name only
// once it is whole: a failure leaves filePath as it was and nothing beside it.
TOutcome<TExportFailure> ExportDatabase(sqlite3* source, const QString& filePath);
