#pragma once

#include "uFileReplace.h"

#include <QString>

// What VELMO remembers of its last run, in a small file in the catalogue's folder (not in the
// catalogue's tables): the drive it ran from, and the drive-mismatch question the user last
// answered No to. A file that is missing, damaged or too large is read as remembering nothing.
class TLastRun {
public:
    explicit TLastRun(const QString& dataDir);

    static QString FileName() { return "lastrun.json"; }

    QString Drive;
    // The own drive and the drive removedrive named when the user declined to change it.
    QString DeclinedOwnDrive;
    QString DeclinedNamedDrive;

    // Writes the file only when something changed.
    TOutcome<TReplaceFailure> Save() const;
    const QString& FilePath() const { return m_filePath; }

private:
    QString m_filePath;
    QByteArray m_read;
};
