#pragma once

#include "uCatalogueCopy.h"
#include "uResult.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct sqlite3;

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

    bool operator==(const TBackupEntry&) const = default;
};

// The folder's backups, newest first: at most MostListedBackups of them. A link, a folder or
// an overlarge file by a backup's name is left out; a file that is no catalogue is listed as
// not readable.
constexpr int MostListedBackups = 200;
QList<TBackupEntry> ListBackups(const QString& folder);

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
// backup's path.
TResult<QString, TBackupFailure> WriteBackup(sqlite3* database, const QString& folder,
                                             const QDateTime& now);
