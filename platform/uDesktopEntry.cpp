/*
 * Reads a desktop entry's Name, Icon and Exec keys with GLib's key-file parser, and lists the file
 * names an icon may have. Each GLib result that must be freed is held by a unique_ptr with a
 * matching deleter, so it is freed on every return path.
 */
#include "uDesktopEntry.h"

#include <glib.h>

#include <memory>

namespace {

constexpr const char* EntryGroup = "Desktop Entry";
constexpr const char* IconExtensions[] = {".png", ".svg", ".xpm"};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Turns a GLib free function into a unique_ptr deleter.
template <typename T, void (*Free)(T*)> struct TGFree {
    void operator()(T* object) const { Free(object); }
};
using TKeyFile = std::unique_ptr<GKeyFile, TGFree<GKeyFile, g_key_file_free>>;

void FreeText(gchar* text)
{
    g_free(text);
}
using TText = std::unique_ptr<gchar, TGFree<gchar, FreeText>>;

// Takes ownership of GLib's string and frees it. A null result, as for a missing key, gives an
// empty string.
std::string TakeText(gchar* text)
{
    const TText owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

std::string FirstWord(const std::string& command)
{
    gchar** words = nullptr;
    // An Exec text whose shell quoting cannot be split, or an empty one, gives an empty program.
    if (!g_shell_parse_argv(command.c_str(), nullptr, &words, nullptr))
        return {};
    std::string first = words[0] ? words[0] : "";
    g_strfreev(words);
    return first;
}

} // namespace

std::optional<TDesktopEntry> ParseDesktopEntry(std::string_view text)
{
    const TKeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE,
                                   nullptr) ||
        !g_key_file_has_group(file.get(), EntryGroup))
        return {};
    TDesktopEntry entry;
    entry.Name =
        TakeText(g_key_file_get_locale_string(file.get(), EntryGroup, "Name", nullptr, nullptr));
    entry.Icon = TakeText(g_key_file_get_string(file.get(), EntryGroup, "Icon", nullptr));
    entry.Program =
        FirstWord(TakeText(g_key_file_get_string(file.get(), EntryGroup, "Exec", nullptr)));
    return entry;
}

bool IsDesktopEntryName(const std::string& name)
{
    return EndsWith(name, ".desktop");
}

std::vector<std::string> IconFileNames(const std::string& icon)
{
    std::vector<std::string> names;
    // A name with a slash is a path, not a name to look up in a folder.
    if (icon.empty() || icon.find('/') != std::string::npos)
        return names;
    // For example, "app.png" gives "app.png", then "app.png.png", "app.png.svg" and "app.png.xpm".
    // "app" gives only the three names with an extension added.
    for (const char* extension : IconExtensions) {
        if (EndsWith(icon, extension))
            names.push_back(icon);
    }
    for (const char* extension : IconExtensions)
        names.push_back(icon + extension);
    return names;
}
