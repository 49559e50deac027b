#pragma once

#include "uResult.h"

#include <QString>

#include <limits>

class QRegularExpression;
struct sqlite3;

// Why a copy of the catalogue could not be made.
enum class TBackupProblem {
    ReadOnly,         // the target's drive is mounted read-only
    NotAllowed,       // the target's folder may not be written: its permissions forbid it
    DriveFull,        // the target's drive has no room left
    SourceInUse,      // another connection kept writing to the source for too long
    NotAFolder,       // the target's folder is a link where one is refused, or not a folder
    OntoSource,       // the target is the source's own file (by its identity, through any link)
    Unreadable,       // the source could not be read
    TooLarge,         // the source is larger than any catalogue VELMO writes: not backed up
    NoRoomOnComputer, // this computer's share for backups cannot take it: kept on the stick only
    EngineRefused,    // anything else; Detail says what
};

struct TBackupFailure {
    TBackupProblem Problem = TBackupProblem::EngineRefused;
    QString Target;
    QString Detail; // the engine's or the system's own words

    bool operator==(const TBackupFailure&) const = default;
};

// What a link standing at the target's folder means: in VELMO's own folders (backups, the
// catalogue's) it is refused, since it could lead the copy anywhere; a folder the user picked
// in a file chooser is taken as the user reached it, through links as well.
enum class TFolderLink { Refused, Followed };

// Copies an open database to target with the engine's online backup, which reads a consistent
// state however the source is being written: into a new hidden scratch file beside target
// first (created by a random name that no existing file or link takes), synced, then renamed
// into place. So target is the old file or the whole copy, never a part of it, and a failure
// leaves nothing beside it. A target that is the source itself is refused.
// With keepReplacedAs (a path beside target, not yet taken), a file already at target is kept
// by that name before the copy takes its place: as a second name of it, or where the drive
// has none (FAT), as a copy of it. At every moment target names the old file or the copy.
// A source whose pages take more than mostBytes is not copied (TooLarge).
TOutcome<TBackupFailure> CopyDatabase(sqlite3* source, const QString& target,
                                      TFolderLink folderLink, const QString& keepReplacedAs = {},
                                      qint64 mostBytes = std::numeric_limits<qint64>::max());

// The size of the open database's file; 0 when it cannot be told.
qint64 DatabaseFileBytes(sqlite3* database);

// The same from a database file, opened read-only.
TOutcome<TBackupFailure> CopyDatabaseFile(const QString& source, const QString& target,
                                          TFolderLink folderLink,
                                          const QString& keepReplacedAs = {});

// Removes the scratch files that copies to targets named like targetNames left in folder when
// they were cut short (a kill, a pulled stick). Only for VELMO's own folders: in a folder of
// the user's, a file by such a name might be the user's.
void RemoveCutShortCopies(const QString& folder, const QRegularExpression& targetNames);
