#pragma once

#include "uDescriptor.h"
#include "uPlatform.h"
#include "uStartFailure.h"

#include <QString>
#include <QStringList>

// How a native program whose file may not be executed (a FAT32 drive mounted with
// "showexec", a copy that lost its modes) is started anyway, with nothing run by a shell:
// - an AppImage: its runtime alone, copied into memory, told the image's file by
//   TARGET_APPIMAGE;
// - a script: the program its "#!" line names, given the script, as the kernel would;
// - an ELF program: its dynamic loader, given the program; a static one from a copy in memory.
// Every program keeps the path on the drive as its own name. A drive mounted "noexec" has
// asked that nothing on it runs, and nothing does.
struct TProgramStart {
    TLaunchOrder Order; // its working folder is left to the caller
    TDescriptor Image;  // the copy in memory that Order.ImageFd runs, if any
};

// What to start, or why it cannot be started (the failure's File is left to the caller).
using TStartResult = TResult<TProgramStart, TStartFailure>;

TStartResult StartWithoutExecuteBit(const QString& file, const QStringList& arguments);
