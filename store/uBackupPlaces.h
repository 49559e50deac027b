#pragma once

#include "uBackupFolder.h"
#include "uResult.h"
#include "uStickIdentity.h"

#include <QDateTime>

#include <QList>
#include <QString>

// The two places that keep backups of a stick's catalogue: data/backups/ beside it on the
// stick, and $XDG_DATA_HOME/velmo/backups/<stick>/ on this computer, which outlives the stick.
enum class TBackupPlace { Stick, Computer };

struct TBackupFolder {
    TBackupPlace Place;
    QString Path;

    bool operator==(const TBackupFolder&) const = default;
};

// The folder that holds this computer's backups of every stick, one folder a stick.
QString ComputerBackupRoot();

// The stick's name in its folder's name there: its filesystem UUID, else its label and size;
// made a safe single path component (no separators, no dots alone, bounded in length).
QString StickFolderName(const TStickIdentity& stick);

// The folder's name there for the catalogue of that identity (uCatalogueIdentity) on the
// stick: the stick's name and a tag of the identity, so that a stick given another's serial
// has a folder of its own.
QString ComputerFolderName(const TStickIdentity& stick, const QString& identity);

// The places for the catalogue of that identity in dataDir, on the stick known by `stick`:
// the stick's own, and this computer's where the catalogue has an identity.
QList<TBackupFolder> BackupFoldersOf(const QString& dataDir, const TStickIdentity& stick,
                                     const QString& identity);

// The same for the catalogue in dataDir on the drive it is mounted on now.
QList<TBackupFolder> BackupFoldersOf(const QString& dataDir);

// This computer's backups of all sticks together take at most the smaller of
// MostComputerBackupBytes and a tenth of the room its drive has for them.
constexpr qint64 MostComputerBackupBytes = 2LL * 1024 * 1024 * 1024;
constexpr int ComputerShareDivisor = 10;

// Writes a backup of the open database into the folder (WriteBackup). On this computer, room
// is made first within the share: older backups of any stick removed, oldest first, but never
// a stick's newest; when that leaves too little room, nothing is written (NoRoomOnComputer).
TResult<QString, TBackupFailure> WriteBackupTo(sqlite3* database, const TBackupFolder& folder,
                                               const QDateTime& now);

// The folders of the other sticks' backups on this computer, each one's name.
QStringList OtherSticksBackupFolders(const QString& ownFolderName);

// A backup as the restore offers it: where it is, and of which stick (its folder's name on this
// computer; empty for the stick the catalogue is on).
struct TPlacedBackup {
    TBackupEntry Entry;
    TBackupPlace Place = TBackupPlace::Stick;
    QString OtherStick;

    bool operator==(const TPlacedBackup&) const = default;
};

// The backups of the catalogue in dataDir, from both places, newest first; on this computer
// only those of the catalogue's own identity. Listed within MostListingTime.
QList<TPlacedBackup> BackupsOfThisStick(const QString& dataDir);
// This computer's backups of every other stick, by stick, each one's newest first; listed
// within MostListingTime.
QList<TPlacedBackup> BackupsOfOtherSticks(const QString& dataDir);
// The newest of this stick's backups that passes the engine's full integrity check.
std::optional<TPlacedBackup> NewestSoundBackup(const QString& dataDir);
