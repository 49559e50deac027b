#pragma once

#include "uOtherCatalogue.h"
#include "uShortCut.h"
#include "uSqlite.h"

#include <QList>
#include <QSet>
#include <QString>

// What a merge adds, read whole before anything is written, so that a merge past its bounds
// leaves the catalogue as it was: the rows new to it, each picture that could not be shown left
// out. Its rows are bounded as the other catalogue is read (uOtherCatalogue); the bytes they take
// in the file (Tdm::StoredBytes) are at most what the largest file merged holds, and no more than
// leaves the catalogue small enough to be backed up (LargestBackupBytes), its bytes being what a
// copy of it weighs.
class TMergeRows {
public:
    TMergeRows(TSqliteDatabase& database, const QString& otherPath);

    // Raises EOtherCatalogueRefused for a failure of the other file, or as soon as what it
    // adds does not fit.
    void Read(TOtherCatalogue& other);
    void Add() const; // inside a transaction
    TMergeSummary Summary() const;

private:
    // Whether the key is neither here nor read already: a key read twice is there the second
    // time.
    bool IsNew(QSet<QString>& keys, const char* sql, const QString& key);
    // A row to add takes its room; one that finds none refuses the whole merge.
    void Take(qint64 bytes);

    TSqliteDatabase& m_database;
    QString m_otherPath;
    qint64 m_bytesLeft;
    QSet<QString> m_categoryNames;
    QSet<QString> m_fileNames;
    QList<TQShortCutGroup> m_categories;
    QList<TQShortCut> m_shortCuts;
    TMergeSummary m_summary;
};
