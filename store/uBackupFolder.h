#pragma once

#include "uCatalogueCopy.h"
#include "uResult.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <chrono>

struct sqlite3;

// The largest catalogue VELMO backs up, and reads as a backup: many times what 100,000
// shortcuts with their pictures take. A larger one is no catalogue VELMO wrote.
constexpr qint64 LargestBackupBytes = 256LL * 1024 * 1024;

// A folder of catalogue backups, each a whole catalogue named by the time it was made (UTC):
// velmo-20261213-170405.db. The folder may be on a stick: what is read from it is untrusted,
// and only files by that name are ever read or removed.

QString BackupFileName(const QDateTime& madeAt);
// The time a backup's name gives; invalid for any other name.
QDateTime BackupTimeOf(const QString& fileName);

// A backup as listed: its time, and what it holds when it is a catalogue the engine can read.
struct TBackupEntry {
    QString FilePath;
    QDateTime MadeAt;
    bool Readable = false; // a catalogue with both tables, read within the bounds below
    qint64 Categories = 0;
    qint64 ShortCuts = 0;
    QString Identity; // of the catalogue it was made of (uCatalogueIdentity); empty for none

    bool operator==(const TBackupEntry&) const = default;
};

// The folder's backups, newest first: at most MostListedBackups of them. A link, a folder or
// an overlarge file by a backup's name is left out; a file that is no catalogue (or holds
// statements of its own, uCataloguePlace) is listed as not readable, and so is every file
// still unread at the deadline.
constexpr int MostListedBackups = 200;
constexpr std::chrono::seconds MostListingTime{4};
QList<TBackupEntry> ListBackups(const QString& folder,
                                QDeadlineTimer deadline = QDeadlineTimer(MostListingTime));

// The files by a backup's name in the folder, newest first, at most MostListedBackups; read
// from a bounded number of names.
QList<QFileInfo> BackupFiles(const QString& folder);

// Whether the file is a catalogue that passes the engine's full integrity check, read within
// the same bounds.
bool PassesIntegrityCheck(const QString& filePath);

// Of backups made at the given times, those to remove at `now`: all but the newest
// KeptNewest, and the newest of each day (local time) of the last KeptDays days.
constexpr int KeptNewest = 10;
constexpr int KeptDays = 30;
QList<QDateTime> BackupsToRemove(QList<QDateTime> madeAt, const QDateTime& now);

// Makes the folder (and its parents) where it is missing, writes a backup of the open database
// into it made at `now`, then removes the backups the rotation no longer keeps. Gives the new
// backup's path. A database larger than LargestBackupBytes is not backed up (TooLarge).
TResult<QString, TBackupFailure> WriteBackup(sqlite3* database, const QString& folder,
                                             const QDateTime& now);
