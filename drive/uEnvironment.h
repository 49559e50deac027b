#pragma once

#include "uEnvironmentFile.h"

#include <QString>

#include <exception>

// What GetRemoveDrive raises, once, when removedrive becomes the program's drive for this run
// only: the user's environment file did not take it.
struct ERemoveDriveNotKept : std::exception {
    ERemoveDriveNotKept(QString drive, TEnvironmentFailure failure)
        : Drive(std::move(drive))
        , Failure(std::move(failure))
    {
    }
    const char* what() const noexcept override { return "removedrive is not kept"; }

    QString Drive;
    TEnvironmentFailure Failure;
};

// The portable drive's variable and the expansion of stored paths.
class TEnvironment {
public:
    // Every %NAME% of a defined variable replaced by its value (names without regard to
    // case); undefined references stay as they are and values are not expanded again.
    QString ExpandString(const QString& text) const;

    // Only a reference at the very start of the path is expanded.
    QString ExpandPath(const QString& storedPath) const;

    // The value of removedrive: from the process environment, else as kept for the user's
    // sessions (which then defines it in the process too). Undefined in both, it becomes the
    // program's drive, defined in the process and kept for the user; when it cannot be kept,
    // this raises ERemoveDriveNotKept once, and the value stands for this run.
    QString GetRemoveDrive();

    // Keeps the variable in the lasting environment, then sets it in the process and tells the
    // session; nothing of that when it cannot be kept.
    TOutcome<TEnvironmentFailure> SetVariable(const QString& name, const QString& value,
                                              bool userScope);

    // SetVariable in the user scope.
    TOutcome<TEnvironmentFailure> KeepForUser(const QString& name, const QString& value);

private:
    void DefineRemoveDrive(const QString& drive);
};

// The one environment service; the main window creates it first and frees it last.
extern TEnvironment* Env;
