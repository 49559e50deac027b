#pragma once

#include "uMessages.h"

#include <QCoreApplication>
#include <QString>

// The user's words that frame every message box: its title and the standard error display.
class TMessageWords {
    Q_DECLARE_TR_FUNCTIONS(TMessageWords)

public:
    // "Error", "Warning", "Confirm" or "資訊" after the kind; the application's title for a
    // plain box.
    static QString Title(TMessageKind kind);
    // The text of the standard error display: the message and a full stop.
    static QString StandardError(const QString& text);
};
