/*
 * Turns Qt's portable shortcut text, such as "Ctrl+Shift+F5", into modifiers and an X11 keysym,
 * and writes a key back as a portal trigger, such as "CTRL+SHIFT+F5". NamedKeys is one table,
 * built once, that maps Qt's word names to XKB names and keysyms in both directions. Any other key
 * is a single Latin-1 character whose keysym is its own code.
 */
#include "uGlobalKey.h"

#include <QList>
#include <QStringList>

namespace {

// A key Qt names by a word, as X11 and the desktops' shortcut settings name it.
struct TNamedKey {
    const char* QtName;
    const char* XkbName;
    std::uint32_t KeySym;
};

// The keys Qt names by a word; other keys are one printable character.
const QList<TNamedKey>& NamedKeys()
{
    static const QList<TNamedKey> keys = [] {
        QList<TNamedKey> named{
            {"Space", "space", 0x0020},   {"Esc", "Escape", 0xff1b},
            {"Tab", "Tab", 0xff09},       {"Backspace", "BackSpace", 0xff08},
            {"Return", "Return", 0xff0d}, {"Enter", "KP_Enter", 0xff8d},
            {"Ins", "Insert", 0xff63},    {"Del", "Delete", 0xffff},
            {"Pause", "Pause", 0xff13},   {"Print", "Print", 0xff61},
            {"Home", "Home", 0xff50},     {"End", "End", 0xff57},
            {"Left", "Left", 0xff51},     {"Up", "Up", 0xff52},
            {"Right", "Right", 0xff53},   {"Down", "Down", 0xff54},
            {"PgUp", "Prior", 0xff55},    {"PgDown", "Next", 0xff56},
            {"Menu", "Menu", 0xff67},
        };
        // Static, so the const char* pointers stored in the table stay valid after this lambda
        // returns.
        static const QList<QByteArray> functionKeys = [] {
            QList<QByteArray> names;
            for (int n = 1; n <= 35; ++n)
                names.append("F" + QByteArray::number(n));
            return names;
        }();
        // F1 to F35 have consecutive keysyms, so F5 is 0xffbe + 4 = 0xffc2.
        constexpr std::uint32_t f1 = 0xffbe;
        for (qsizetype n = 0; n < functionKeys.size(); ++n)
            named.append(
                {functionKeys[n].constData(), functionKeys[n].constData(), f1 + std::uint32_t(n)});
        return named;
    }();
    return keys;
}

// Printable Latin-1 characters are their own keysyms; letters by their small form.
std::optional<std::uint32_t> KeySymOf(const QString& name)
{
    for (const TNamedKey& key : NamedKeys())
        if (name == QLatin1String(key.QtName))
            return key.KeySym;
    if (name.size() != 1)
        return std::nullopt;
    // Lower-cased, so "A" and "a" both give the keysym 0x61.
    const char16_t character = name.at(0).toLower().unicode();
    // Control characters, space, DEL, the C1 range, no-break space and anything beyond Latin-1 are
    // refused. Space is reached only by its word, "Space".
    if (character <= 0x20 || (character >= 0x7f && character <= 0xa0) || character > 0xff)
        return std::nullopt;
    return character;
}

QString XkbNameOf(std::uint32_t keySym)
{
    for (const TNamedKey& key : NamedKeys())
        if (key.KeySym == keySym)
            return QLatin1String(key.XkbName);
    // Keysyms that are not in the table are written as the Latin-1 character with that code.
    return QString(QChar(char16_t(keySym)));
}

} // namespace

std::optional<TGlobalKey> GlobalKeyOf(const QString& portableText)
{
    if (portableText.contains(','))
        return std::nullopt; // several keys in a row; a desktop binds one
    // "Ctrl++" names the plus key: the last part is the key, whatever it holds.
    QStringList parts = portableText.split('+');
    // For example, "Ctrl++" splits into "Ctrl", "" and "", and the two empty parts are turned back
    // into the plus key.
    QString keyName = parts.takeLast();
    if (keyName.isEmpty() && !parts.isEmpty() && parts.last().isEmpty()) {
        parts.removeLast();
        keyName = "+";
    }
    TGlobalKey key;
    // Each modifier word must match exactly. An unknown word, or an empty part as in "Ctrl++A",
    // fails the whole text.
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
    // A key with no modifier is refused, so a bare "A" never becomes a global shortcut.
    if (!keySym || parts.isEmpty())
        return std::nullopt;
    key.KeySym = *keySym;
    return key;
}

QString PortalTriggerOf(const TGlobalKey& key)
{
    QStringList parts;
    if (key.Control)
        parts.append("CTRL");
    if (key.Alt)
        parts.append("ALT");
    if (key.Shift)
        parts.append("SHIFT");
    if (key.Super)
        parts.append("LOGO");
    parts.append(XkbNameOf(key.KeySym));
    // The modifiers always come in this fixed order, whatever order the text gave them in.
    return parts.join('+');
}
