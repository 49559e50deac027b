#include "uPathText.h"

#include <QFile>

#include <algorithm>

std::optional<QString> DecodeExactly(const QByteArray& name)
{
    QString text = QFile::decodeName(name);
    if (QFile::encodeName(text) != name)
        return std::nullopt;
    return text;
}

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}
