#pragma once

#include "uPlatform.h"

#include <QString>

// Start with the session: the XDG autostart entry $XDG_CONFIG_HOME/autostart/velmo.desktop.
class TAutostartEntry : public IAutostart {
public:
    static QString FilePath();

    bool Exists() const override;

    // The link in the user's data folder that the entry starts instead of a program whose path
    // the session's starters would misread.
    static QString LinkPath();

    // Refuses a path with a line break or another control character, which no entry can carry.
    // Rewriting replaces the link, or removes it when the entry names the program itself.
    TOutcome<TAutostartFailure> Write(const QString& programPath) const override;

    // Removes the link too.
    void Remove() const override;

    // The program path as an Exec= value: quoted, then escaped as a string value.
    static QString ExecValue(const QString& programPath);
};
