#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A key with its modifiers that the desktop passes on to VELMO wherever the focus is.
struct TGlobalKey {
    bool Control = false;
    bool Alt = false;
    bool Shift = false;
    bool Super = false;       // the key with the Windows logo, Qt's "Meta"
    std::uint32_t KeySym = 0; // the X11 keysym of the key itself (0x20 for the space bar)

    bool operator==(const TGlobalKey&) const = default;
};

// From Qt's portable text of a key sequence ("Meta+Alt+Space", "Ctrl+Shift+F12"); none for an
// empty text, a sequence of several keys, a key without a modifier or one it does not know.
std::optional<TGlobalKey> GlobalKeyOf(const QString& portableText);

// As the desktops' shortcut settings name it: "LOGO+ALT+space".
QString PortalTriggerOf(const TGlobalKey& key);
