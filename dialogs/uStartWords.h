#pragma once

#include "uRunningProgram.h"
#include "uStartFailure.h"

#include <QCoreApplication>
#include <QString>

// The user's words for why a program does not start: VELMO itself from where it was started,
// or a stored program.
class TStartWords {
    Q_DECLARE_TR_FUNCTIONS(TStartWords)

public:
    static QString ProgramFileUnknown(const EProgramFileUnknown& unknown);
    static QString ProgramPathNotText();
    // "Cannot start <file>: <why>".
    static QString CannotStart(const TStartFailure& failure);

private:
    static QString Why(const TStartFailure& failure);
};
