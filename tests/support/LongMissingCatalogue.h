#pragma once

#include "LongMissingPaths.h"
#include "uSqlite.h"

// Stores the paths as shortcuts (without pictures) of one category straight into the catalogue
// in the data folder, in one transaction: as fast as a catalogue of thousands can be made.
inline void StoreShortCuts(const QString& dataDir, const QString& category,
                           const QStringList& fileNames)
{
    TSqliteDatabase db(dataDir + "/velmo.db");
    db.InTransaction([&] {
        TSqliteStatement(db.Handle(), "INSERT OR IGNORE INTO t_scg VALUES (1, ?, 0)")
            .Bind(1, category)
            .Run();
        for (const QString& fileName : fileNames) {
            TSqliteStatement(db.Handle(), "INSERT INTO t_sc VALUES (?, ?, ?, '', NULL)")
                .Bind(1, category)
                .Bind(2, fileName.section('/', -2, -2))
                .Bind(3, fileName)
                .Run();
        }
    });
}
