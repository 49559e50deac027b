#pragma once

#include <QByteArray>
#include <QString>

// The Linux desktops' counterpart of autorun.inf: the autostart file for removable media of
// freedesktop.org's Desktop Application Autostart standard, autorun.sh at the drive's root. A
// desktop offers to run it when the drive is mounted and, once the user agrees, runs it with
// /bin/sh from the drive's root (so it needs no execute bit, as on FAT32). It starts velmo.sh in
// the program's folder.

// Its name at the drive's root.
inline const QString AutorunScriptName = "autorun.sh";

// The start script it calls, in the program's folder.
inline const QString StartScriptName = "velmo.sh";

// The script for a program whose folder is programFolder below the drive ("" for the drive's
// root), '/'-separated.
QByteArray AutorunScriptText(const QString& programFolder);
