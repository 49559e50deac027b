#pragma once

#include "uEnvironment.h"
#include "uEnvironmentFile.h"
#include "uFileReplace.h"
#include "uPlatform.h"

#include <QCoreApplication>
#include <QString>

// The user's words for settings of this machine and of the session that cannot be stored.
class TSettingsWords {
    Q_DECLARE_TR_FUNCTIONS(TSettingsWords)

public:
    // Why the choice to start in the tray was not kept.
    static QString MachineSettingsFailure(TMachineSettingsFailure failure);
    // Why the chosen language was not kept.
    static QString LanguageNotKept(TMachineSettingsFailure failure);
    // Why the key that brings VELMO forward was not kept.
    static QString SummonKeyNotKept(TMachineSettingsFailure failure);
    // Why that key does not bring VELMO forward, and what the user can do instead: bind the
    // command that does (the program at the path with --show) in the desktop's own settings.
    static QString SummonKeyRefused(TGlobalKeyRefusal refusal, const QString& programPath);
    // Why VELMO will not be started with the session.
    static QString AutostartFailure(const TAutostartFailure& failure);
    // Why a variable was not kept for the user's sessions.
    static QString EnvironmentFailure(const TEnvironmentFailure& failure);
    // That the drive of this run was not remembered in the file, and why.
    static QString LastRunNotKept(const QString& filePath, const TReplaceFailure& failure);
    // That removedrive names the program's drive for this run only, and why.
    static QString RemoveDriveNotKept(const ERemoveDriveNotKept& notKept);
};
