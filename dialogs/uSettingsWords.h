#pragma once

#include "uPlatform.h"

#include <QCoreApplication>
#include <QString>

// The user's words for settings of this machine and of the session that cannot be stored.
class TSettingsWords {
    Q_DECLARE_TR_FUNCTIONS(TSettingsWords)

public:
    // Why the choice to start in the tray was not kept.
    static QString MachineSettingsFailure(TMachineSettingsFailure failure);
    // Why VELMO will not be started with the session.
    static QString AutostartFailure(const TAutostartFailure& failure);
};
