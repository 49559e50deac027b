#pragma once

#include "uResult.h"

#include <QString>
#include <QStringList>

// A program's own settings kept on the stick, in folders beside its file named after it, as
// AppImages do: a Linux program (an AppImage, another ELF program, a script) keeps its home
// folder in "<program>.home" and its settings in "<program>.config"; a Windows program keeps
// its Wine prefix in "<program>.wine". A folder counts when it is a folder on the program's own
// drive, reached through links or not, made by VELMO or by hand; a link leading off the drive
// does not count.
enum class TStickSettingsKind {
    None,  // a document, a folder, a missing file: nothing is started with settings
    Linux, // <program>.home and <program>.config
    Wine,  // <program>.wine
};
TStickSettingsKind StickSettingsKindOf(const QString& program);

// The folders the program's kind keeps its settings in, whether they exist or not.
QStringList StickSettingsFolders(const QString& program);

// Whether any of the program's settings folders counts.
bool KeepsSettingsOnStick(const QString& program);

// Why the settings folders could not be made or used.
enum class TSettingsProblem {
    NoSettings,  // the file is no program that keeps settings
    ReadOnly,    // the drive is read-only
    Full,        // the drive is full
    NameTooLong, // the folder's name is longer than the drive allows
    InTheWay,    // something that is no folder on the drive has the folder's name
    NoLinks,     // the drive cannot hold symbolic links, which a Wine prefix needs
    NotMade,     // another error (Error)
    // A folder that counts, and is not used:
    LeadsOffTheDrive, // its entry (Entry), links resolved, is not on the drive, or leads nowhere
    TooManyEntries,   // it holds more entries than SettingsEntriesLookedAt
};

struct TSettingsFailure {
    TSettingsProblem Problem = TSettingsProblem::NotMade;
    QString Folder; // the folder that could not be made or used
    int Error = 0;  // the system's error number
    QString Entry;  // the entry of the folder that leads off the drive

    bool operator==(const TSettingsFailure&) const = default;
};

// A settings folder is used only when each entry at its top, links resolved, is on the drive
// too: a link from it to the user's own folders (".config" in "<program>.home" leading to the
// user's real one) would let the program write to them, their autostart among them. Entries
// deeper in are the program's own. A folder holding more entries than these is not looked
// through, and not used: no settings folder a program makes holds as many at its top.
constexpr int SettingsEntriesLookedAt = 4096;

// What the program is started with on top of VELMO's own environment ("NAME=value"): HOME
// (with XDG_DATA_HOME and XDG_CACHE_HOME inside it) when "<program>.home" counts,
// XDG_CONFIG_HOME when "<program>.config" counts, WINEPREFIX when "<program>.wine" counts.
// An AppImage's runtime sets HOME and XDG_CONFIG_HOME itself to the same folders. Fails when a
// folder that counts is not to be used.
TResult<QStringList, TSettingsFailure> StickSettingsEnvironment(const QString& program);

// Makes the program's settings folders that do not exist yet; those that do are left as they
// are. For a Wine prefix, first checks that the drive can hold symbolic links by making one.
TOutcome<TSettingsFailure> MakeStickSettings(const QString& program);
