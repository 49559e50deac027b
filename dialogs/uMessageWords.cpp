#include "uMessageWords.h"

QString TMessageWords::Title(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Error:
        return tr("Error");
    case TMessageKind::Warning:
        return tr("Warning");
    case TMessageKind::Information:
        return tr("資訊");
    case TMessageKind::Confirmation:
        return tr("Confirm");
    case TMessageKind::Plain:
        break;
    }
    return ApplicationTitle;
}

QString TMessageWords::StandardError(const QString& text)
{
    //: The standard error display: %1 is the message, without a full stop of its own.
    return tr("%1.").arg(text);
}
