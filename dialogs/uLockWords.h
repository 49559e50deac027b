#pragma once

#include "uSingleInstance.h"

#include <QCoreApplication>
#include <QString>

// The user's words for the one-copy lock that cannot be taken.
class TLockWords {
    Q_DECLARE_TR_FUNCTIONS(TLockWords)

public:
    static QString Failure(const TLockFailure& failure);
};
