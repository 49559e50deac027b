#pragma once

// The few keys of a desktop entry (a ".desktop" file) that tell a program's name and icon.
// Plain C++ with no Qt, so that the AppImage reader that uses it can be fuzzed on its own.
// GLib's key-file reader does the parsing: groups, escapes, comments and localised keys.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TDesktopEntry {
    std::string Name;    // Name=, in the user's language where the entry has it
    std::string Icon;    // Icon=: an icon's name, or a file name
    std::string Program; // the first word of Exec=, as its shell quoting gives it
};

// The group "Desktop Entry" of the text; nothing when the text is no key file or lacks it.
std::optional<TDesktopEntry> ParseDesktopEntry(std::string_view text);

// A file name ending in ".desktop".
bool IsDesktopEntryName(const std::string& name);

// The file names an icon called `icon` (an entry's Icon=, or a program's own name) may have in
// the folder it is looked for in: the name itself when it ends in an image file's extension
// (".png", ".svg", ".xpm"), then the name with each of those added. None for an empty name or
// one with a folder in it.
std::vector<std::string> IconFileNames(const std::string& icon);
