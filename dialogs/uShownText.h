#pragma once

#include <QFontMetrics>
#include <QString>

// Names (categories, programs, drive labels) show exactly as stored. Some places read a few
// characters of their text as marks; these put such a text in the form that shows it as it is.
// Message boxes and labels that show names take plain text instead.

// A caption of a menu item, tab or button, where "&" would mark an accelerator key.
QString ShownAsCaption(QString text);

// The same, cut short with "…" to at most the width (pixels, in the metrics' font), so a long
// name cannot make its menu or window wider than the screen. Wherever a caption is cut short,
// the full name belongs in the tooltip and the name a screen reader reads.
QString ShownAsShortCaption(const QString& text, const QFontMetrics& metrics, int width);

// A window title, where "[*]" would stand for the window's unsaved-changes mark.
QString ShownAsWindowTitle(QString text);

// A name or path from a stick quoted in a question or message: its line breaks, other control
// characters and format characters (bidirectional controls, zero-width spaces and joiners, and
// the like) show as \uXXXX, so the text reads in the order of its characters, cannot begin a
// line of its own, and a name differing from another only in characters drawn as nothing does
// not look the same as it.
QString ShownAsQuotedName(const QString& text);

// The whole text of a message box: format characters show as \uXXXX, so a name quoted in it
// cannot reverse the rest nor hide characters in it. VELMO's own texts hold none; its line
// breaks stay.
QString ShownWithVisibleFormatCharacters(const QString& text);
