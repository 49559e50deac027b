#pragma once

#include <QStringList>

#include <optional>

// Splits a parameter text into arguments by the word rules of a POSIX shell, and by nothing
// else: blanks, tabs and newlines part words; 'single quotes' keep everything between them;
// "double quotes" keep everything but a backslash before ", \, $, ` or a newline; outside
// quotes a backslash keeps the next character (a backslash before a newline joins the lines).
// "" and '' give an empty argument. No expansion of any kind: $, `, ~, * and ; are text.
// Nothing when a quote is never closed.
std::optional<QStringList> SplitShellWords(const QString& text);
