#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Paths are bytes; VELMO works with them as text. A name is kept only when its text gives back
// the very same bytes: a name that is not UTF-8 would otherwise come back as another name.
std::optional<QString> DecodeExactly(const QByteArray& name);

// True when the text holds a line break, a tab or any other control character: no line-based
// file that VELMO writes for the session or for Windows can carry one.
bool HasControlCharacter(const QString& text);
