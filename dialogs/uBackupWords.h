#pragma once

#include "uBackupPlaces.h"
#include "uCatalogueCopy.h"

#include <QCoreApplication>
#include <QString>

// The user's words for the catalogue's backups: where they are and why one was not made.
class TBackupWords {
    Q_DECLARE_TR_FUNCTIONS(TBackupWords)

public:
    static QString Place(TBackupPlace place);
    // A place skipped by the automatic backups, for the status bar.
    static QString Skipped(TBackupPlace place, const TBackupFailure& failure);
    // A copy that failed, naming the file it was meant for.
    static QString Failure(const TBackupFailure& failure);
};
