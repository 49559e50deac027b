#pragma once

#include "uStickSettings.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The user's words for a program's settings kept on the stick.
class TStickSettingsWords {
    Q_DECLARE_TR_FUNCTIONS(TStickSettingsWords)

public:
    static QString Option();
    // What the option does for a program of the kind (a tooltip); empty for None.
    static QString Explained(TStickSettingsKind kind);
    // "Cannot make the folder <folder>: <why>".
    static QString NotMade(const TSettingsFailure& failure);
    // "Its settings folder <folder> on the stick cannot be used: <why>", part of why a program
    // does not start.
    static QString NotUsed(const TSettingsFailure& failure);
    // The folders stay where they are, and the program keeps using them.
    static QString FoldersKept(const QStringList& folders);

private:
    static QString Why(const TSettingsFailure& failure);
};
