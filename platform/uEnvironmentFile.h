#pragma once

#include <QString>

#include <optional>

// The user's lasting environment: a file of environment.d(5) read by the session at login.
class TEnvironmentFile {
public:
    explicit TEnvironmentFile(QString filePath);

    static QString UserFilePath();    // $XDG_CONFIG_HOME/environment.d/60-velmo.conf
    static QString MachineFilePath(); // /etc/environment.d/60-velmo.conf

    // False when the folder cannot be made or opened (nothing is written then). Raises
    // "Failed to set data for '<name>'" with the file and the reason when the file itself
    // cannot be read or written (it keeps its old content then), and refuses a value with a line
    // break or another control character (nothing is written then either). The file's other lines
    // stay byte for byte.
    bool Write(const QString& name, const QString& value) const;

    // The value the file gives the variable (its last line for it), read back with the
    // escaping Write uses; nothing when the file or the line is missing.
    std::optional<QString> Read(const QString& name) const;

    // The value as a double-quoted environment.d text; "$$" keeps a "$" from expansion.
    static QString Escape(const QString& value);

private:
    QString m_filePath;
};
