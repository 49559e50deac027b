#pragma once

#include <QString>

// The fonts the portable folder carries in fonts/ beside the program: a CJK font, so that the
// Chinese captions and names read on a desktop that has none. They are added for this process
// only and are not made the default: the desktop's own fonts still draw what they cover, and
// Qt falls back to these for the characters they lack.
void AddBundledFonts(const QString& programFolder);
