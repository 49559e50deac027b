#pragma once

#include "uPlatform.h"

#include <QCoreApplication>
#include <QString>

// The user's words for a program that did not start.
class TLaunchWords {
    Q_DECLARE_TR_FUNCTIONS(TLaunchWords)

public:
    // Why the program did not start.
    static QString Failure(const TLaunchFailure& failure);
};
