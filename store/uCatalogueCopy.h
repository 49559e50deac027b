#pragma once

#include "uResult.h"

#include <QString>

struct sqlite3;

// Why a copy of the catalogue could not be made.
enum class TBackupProblem {
    ReadOnly,      // the target's folder cannot be written
    DriveFull,     // the target's drive has no room left
    SourceInUse,   // another connection kept writing to the source for too long
    NotAFolder,    // the target's folder is a link, or not a folder
    Unreadable,    // the source could not be read
    EngineRefused, // anything else; Detail says what
};

struct TBackupFailure {
    TBackupProblem Problem = TBackupProblem::EngineRefused;
    QString Target;
    QString Detail; // the engine's or the system's own words

    bool operator==(const TBackupFailure&) const = default;
};

// Copies an open database to target with the engine's online backup, which reads a consistent
// state however the source is being written: into a scratch file beside target first, synced,
// then renamed into place. So target is the old file or the whole copy, never a part of it.
// With keepReplacedAs, a file already at target is first renamed to that name.
TOutcome<TBackupFailure> CopyDatabase(sqlite3* source, const QString& target,
                                      const QString& keepReplacedAs = {});

// The same from a database file, opened read-only.
TOutcome<TBackupFailure> CopyDatabaseFile(const QString& source, const QString& target,
                                          const QString& keepReplacedAs = {});
