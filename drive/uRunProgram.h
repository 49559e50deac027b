#pragma once

#include "uPlatform.h"

#include <QString>

#include <exception>

// What RunProgram raises when the system did not start the program it was ordered to start.
struct ELaunchFailed : std::exception {
    ELaunchFailed(QString file, TLaunchFailure failure)
        : File(std::move(file))
        , Failure(std::move(failure))
    {
    }
    const char* what() const noexcept override { return "the program did not start"; }

    QString File; // the stored program's file, expanded
    TLaunchFailure Failure;
};

// Starts a stored program on its own, in the program's folder: the file and the parameters
// have a leading %NAME% expanded first, the parameters are split into arguments by shell word
// rules (no shell ever runs them). What a file is, its content decides, never its execute
// bit: an ELF file or a script starting with "#!" is started directly, or, when its file may
// not be executed, as StartWithoutExecuteBit says; Windows programs (.exe, .bat, .com) go
// through wine, other files and folders to the desktop's "open". Raises EVelmoError
// "Cannot start <path>: <reason>" when the program cannot be started, and ELaunchFailed when
// the system did not start it.
void RunProgram(const QString& fileName, const QString& parameters);
