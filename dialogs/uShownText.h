#pragma once

#include <QString>

// Names (categories, programs, drive labels) show exactly as stored. Some places read a few
// characters of their text as marks; these put such a text in the form that shows it as it is.
// Message boxes and labels that show names take plain text instead.

// A caption of a menu item, tab or button, where "&" would mark an accelerator key.
QString ShownAsCaption(QString text);

// A window title, where "[*]" would stand for the window's unsaved-changes mark.
QString ShownAsWindowTitle(QString text);
