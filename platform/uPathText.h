#pragma once

#include <QString>

// True when the text holds a line break, a tab or any other control character: no line-based
// file that VELMO writes for the session or for Windows can carry one.
bool HasControlCharacter(const QString& text);
