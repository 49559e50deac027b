/*
 * Checks each character for the Unicode control category (Cc).
 */
#include "uPathText.h"

#include <algorithm>

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}
