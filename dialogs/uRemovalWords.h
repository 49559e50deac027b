#pragma once

#include "uRemovalFolder.h"
#include "uRemovalHandOff.h"
#include "uUdisksStick.h"

#include <QCoreApplication>
#include <QString>

// The user's words for removing the stick and for physical removal of a program's folder.
class TRemovalWords {
    Q_DECLARE_TR_FUNCTIONS(TRemovalWords)

public:
    // The stick may be pulled out.
    static QString StickRemoved();
    // Why a step of removing the stick mounted at mountPoint failed.
    static QString Failure(const TRemovalError& error, const QString& mountPoint);
    // What the system's programs tell once VELMO has handed the removal to them.
    static THandOffTexts HandOff();
    // Why a program's folder may not be deleted, naming it.
    static QString FolderRefusal(const TRemovalFolderRefusal& folder);
};
