#pragma once

#include "uPlatform.h"
#include "uResult.h"
#include "uSealedCopy.h"
#include "uStickSettings.h"

#include <QString>

#include <cstdint>

// Why a stored program cannot be started.
enum class TStartProblem {
    FileMissing,
    UnclosedQuote,    // in the parameters
    NoFolderOpener,   // xdg-open is not installed
    NoDocumentOpener, // xdg-open is not installed
    NoWine,           // a Windows program, and no Wine
    SettingsNotUsed,  // a settings folder of its own on the stick may not be used (Settings)
    // A program whose file may not be executed:
    Noexec,                // its drive is mounted "noexec"
    Unreadable,            // not a file that can be read
    FirstLineTooLong,      // a script's "#!" line is longer than Limit bytes
    FirstLineNamesNothing, // a script's "#!" line names no program
    FirstLineNotText,      // a script's "#!" line is not text
    InterpreterMissing,    // the program a script's "#!" line names (Detail) cannot be run
    TooLargeToCopy,        // more than Limit MiB to run from a copy in memory
    CannotCopy,            // no copy in memory could be made (Copy)
    OldAppImage,           // an ISO 9660 AppImage
    DamagedAppImage,       // its image does not start where its runtime ends
    NotRunnable,           // damaged, or no program for this computer
    LoaderMissing,         // the loader it needs (Detail) is not on this computer
    // The system did not start it:
    LaunchFailed, // (Launch)
};

struct TStartFailure {
    TStartProblem Problem = TStartProblem::FileMissing;
    QString File;              // the program's file, expanded
    QString Detail;            // the program a script or a program needs
    std::uint64_t Limit = 0;   // the bound that was passed
    TCopyFailure Copy;         // why no copy in memory could be made
    TLaunchFailure Launch;     // why the system did not start it
    TSettingsFailure Settings; // why its settings folder may not be used

    bool operator==(const TStartFailure&) const = default;
};

// A start refused for a reason that needs no more than the program it names or its bound.
inline TFailed<TStartFailure> StartRefused(TStartProblem problem, QString detail = {},
                                           std::uint64_t limit = 0)
{
    TStartFailure failure;
    failure.Problem = problem;
    failure.Detail = std::move(detail);
    failure.Limit = limit;
    return Failed(failure);
}
