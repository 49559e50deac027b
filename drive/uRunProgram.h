#pragma once

#include "uResult.h"
#include "uStartFailure.h"

#include <QString>
#include <QStringList>

// Starts a stored program on its own, in the program's folder: the file and the parameters
// have a leading %NAME% expanded first, the parameters are split into arguments by shell word
// rules (no shell ever runs them). What a file is, its content decides, never its execute
// bit: an ELF file or a script starting with "#!" is started directly, or, when its file may
// not be executed, as StartWithoutExecuteBit says; Windows programs (.exe, .bat, .com) go
// through wine, other files and folders to the desktop's "open". Gives why the program cannot
// be started, or why the system did not start it. The environment ("NAME=value") is given to
// the program on top of VELMO's own and of the folders that keep its settings on the stick
// (see uStickSettings.h).
TOutcome<TStartFailure> RunProgram(const QString& fileName, const QString& parameters,
                                   const QStringList& environment = {});
