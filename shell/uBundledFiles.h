#pragma once

#include <QString>

// What the portable folder carries beside the program for Qt to use.

// The Qt plugins in plugins/, and no others. qt.conf names them relative to the file the
// process runs, which is the dynamic loader when velmo.sh started VELMO through it: Qt would
// then take the host's plugins. So they are named by VELMO's own folder. Called before the
// application object exists, as Qt loads its platform plugin when that is made.
void AddBundledPlugins(const QString& programFolder);

// The fonts in fonts/: a CJK font, so that the Chinese captions and names read on a desktop
// that has none. They are added for this process only, and only where the desktop has no font
// for Simplified or for Traditional Chinese; they are not made the default: the desktop's own
// fonts still draw what they cover, and Qt falls back to these for the characters they lack.
void AddBundledFonts(const QString& programFolder);
