#pragma once

#include "uRunningProgram.h"

#include <QCoreApplication>
#include <QString>

// The user's words for why VELMO cannot run from where it was started.
class TStartWords {
    Q_DECLARE_TR_FUNCTIONS(TStartWords)

public:
    static QString ProgramFileUnknown(const EProgramFileUnknown& unknown);
};
