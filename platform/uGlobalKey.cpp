#include "uGlobalKey.h"

#include <QHash>
#include <QStringList>

namespace {

// The keys Qt names by a word, with their X11 keysyms; other keys are one printable character.
const QHash<QString, std::uint32_t>& NamedKeys()
{
    static const QHash<QString, std::uint32_t> keys = [] {
        QHash<QString, std::uint32_t> named{
            {"Space", 0x0020},  {"Esc", 0xff1b},    {"Tab", 0xff09},   {"Backspace", 0xff08},
            {"Return", 0xff0d}, {"Enter", 0xff8d},  {"Ins", 0xff63},   {"Del", 0xffff},
            {"Pause", 0xff13},  {"Print", 0xff61},  {"Home", 0xff50},  {"End", 0xff57},
            {"Left", 0xff51},   {"Up", 0xff52},     {"Right", 0xff53}, {"Down", 0xff54},
            {"PgUp", 0xff55},   {"PgDown", 0xff56}, {"Menu", 0xff67},
        };
        constexpr std::uint32_t f1 = 0xffbe;
        for (std::uint32_t n = 1; n <= 35; ++n)
            named.insert("F" + QString::number(n), f1 + n - 1);
        return named;
    }();
    return keys;
}

// Printable Latin-1 characters are their own keysyms; letters by their small form.
std::optional<std::uint32_t> KeySymOf(const QString& name)
{
    if (const auto named = NamedKeys().constFind(name); named != NamedKeys().constEnd())
        return *named;
    if (name.size() != 1)
        return std::nullopt;
    const char16_t character = name.at(0).toLower().unicode();
    if (character <= 0x20 || (character >= 0x7f && character <= 0xa0) || character > 0xff)
        return std::nullopt;
    return character;
}

} // namespace

std::optional<TGlobalKey> GlobalKeyOf(const QString& portableText)
{
    if (portableText.contains(','))
        return std::nullopt; // several keys in a row; a desktop binds one
    // "Ctrl++" names the plus key: the last part is the key, whatever it holds.
    QStringList parts = portableText.split('+');
    QString keyName = parts.takeLast();
    if (keyName.isEmpty() && !parts.isEmpty() && parts.last().isEmpty()) {
        parts.removeLast();
        keyName = "+";
    }
    TGlobalKey key;
    for (const QString& modifier : std::as_const(parts)) {
        if (modifier == "Ctrl")
            key.Control = true;
        else if (modifier == "Alt")
            key.Alt = true;
        else if (modifier == "Shift")
            key.Shift = true;
        else if (modifier == "Meta")
            key.Super = true;
        else
            return std::nullopt;
    }
    const std::optional<std::uint32_t> keySym = KeySymOf(keyName);
    if (!keySym || parts.isEmpty())
        return std::nullopt;
    key.KeySym = *keySym;
    return key;
}
