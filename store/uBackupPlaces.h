#pragma once

#include "uBackupFolder.h"
#include "uStickIdentity.h"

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

// The stick's folder name there: its filesystem UUID, else its label and size; made a safe
// single path component (no separators, no dots alone, bounded in length).
QString StickFolderName(const TStickIdentity& stick);

// Both places for the catalogue in dataDir, on the stick known by `stick`.
QList<TBackupFolder> BackupFoldersOf(const QString& dataDir, const TStickIdentity& stick);

// The same for the catalogue in dataDir on the drive it is mounted on now.
QList<TBackupFolder> BackupFoldersOf(const QString& dataDir);
QString StickFolderNameOf(const QString& dataDir);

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

// The backups of the catalogue in dataDir, from both places, newest first.
QList<TPlacedBackup> BackupsOfThisStick(const QString& dataDir);
// This computer's backups of every other stick, by stick, each one's newest first.
QList<TPlacedBackup> BackupsOfOtherSticks(const QString& dataDir);
// The newest of this stick's backups that passes the engine's full integrity check.
std::optional<TPlacedBackup> NewestSoundBackup(const QString& dataDir);
