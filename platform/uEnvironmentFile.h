#pragma once

#include "uResult.h"

#include <QString>

#include <optional>

// Why the environment file did not take a variable.
enum class TEnvironmentRefusal {
    ControlCharacter, // the value holds a line break or another control character
    FolderNotMade,    // the file's folder cannot be made or opened
    NotRead,          // the file is there but cannot be read
    NotWritten,       // the file cannot be written (Error: the system's error number)
};

struct TEnvironmentFailure {
    TEnvironmentRefusal Refusal = TEnvironmentRefusal::NotWritten;
    QString Name;
    QString Value;
    QString FilePath;
    int Error = 0;

    bool operator==(const TEnvironmentFailure&) const = default;
};

// The user's lasting environment: a file of environment.d(5) read by the session at login.
class TEnvironmentFile {
public:
    explicit TEnvironmentFile(QString filePath);

    static QString UserFilePath();    // $XDG_CONFIG_HOME/environment.d/60-velmo.conf
    static QString MachineFilePath(); // /etc/environment.d/60-velmo.conf

    // Sets the variable's line; the file's other lines stay byte for byte. A value with a line
    // break or another control character is refused, and a file that cannot be read or written
    // keeps its old content.
    TOutcome<TEnvironmentFailure> Write(const QString& name, const QString& value) const;

    // The value the file gives the variable (its last line for it), read back with the
    // escaping Write uses; nothing when the file or the line is missing.
    std::optional<QString> Read(const QString& name) const;

    // The value as a double-quoted environment.d text; "$$" keeps a "$" from expansion.
    static QString Escape(const QString& value);

private:
    QString m_filePath;
};
