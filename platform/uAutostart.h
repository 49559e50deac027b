#pragma once

#include <QString>

// Start with the session: the XDG autostart entry $XDG_CONFIG_HOME/autostart/velmo.desktop.
class TAutostartEntry {
public:
    static QString FilePath();

    bool Exists() const;

    // The link in the user's data folder that the entry starts instead of a program whose path
    // the session's starters would misread.
    static QString LinkPath();

    // Raises "Failed to set data for 'velmo'" when the entry or its link cannot be written;
    // refuses a path with a line break or another control character, which no entry can carry.
    // Rewriting replaces the link, or removes it when the entry names the program itself.
    void Write(const QString& programPath) const;

    // Removes the link too. An entry that is already absent is no error.
    void Remove() const;

    // The program path as an Exec= value: quoted, then escaped as a string value.
    static QString ExecValue(const QString& programPath);
};
