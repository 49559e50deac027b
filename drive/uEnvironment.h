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

// Every %NAME% of a variable the process defines replaced by its value (names without regard
// to case); undefined references stay as they are and values are not expanded again.
QString ExpandedString(const QString& text);

// A stored path as the file it names now: only a reference at its very start is expanded.
QString ExpandedPath(const QString& storedPath);

// The portable drive's variable: what it names, and keeping a value for the user's sessions.
// The program owns one and hands it to what needs it.
class TEnvironment {
public:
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
