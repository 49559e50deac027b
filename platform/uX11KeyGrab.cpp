/*
 * Grabs one global key combination on the X server's root window through xcb, and calls m_pressed
 * whenever it is pressed. Bind drops any earlier grab, connects on first use (never under Wayland
 * or without DISPLAY), parses the key text with GlobalKeyOf, grabs it, and keeps the outcome in
 * m_bound. Grab looks up the key code and the modifier bits that Super, Alt and NumLock are mapped
 * to, then grabs every combination of the lock keys. A QSocketNotifier on the connection's
 * descriptor runs TakeEvents, which drains queued events and matches key presses by key code.
 */
#include "uX11KeyGrab.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::uint32_t SuperLeft = 0xffeb, SuperRight = 0xffec;
constexpr std::uint32_t AltLeft = 0xffe9, AltRight = 0xffea;
constexpr std::uint32_t NumLock = 0xff7f;

// The keyboard's keysyms, keysymsPerCode to each key code from the first.
struct TKeyboard {
    std::uint8_t FirstCode = 0;
    int KeySymsPerCode = 0;
    QList<std::uint32_t> KeySyms;

    bool Gives(std::uint8_t code, std::uint32_t keySym) const
    {
        // Each code owns a row of KeySymsPerCode entries starting at (code - FirstCode) ×
        // KeySymsPerCode: with FirstCode 8 and 7 per code, code 10 owns entries 14 to 20. The
        // bounds also cover codes below FirstCode and short lists.
        const qsizetype first = qsizetype(code - FirstCode) * KeySymsPerCode;
        for (qsizetype i = first; i >= 0 && i < first + KeySymsPerCode && i < KeySyms.size(); ++i)
            if (KeySyms[i] == keySym)
                return true;
        return false;
    }

    std::optional<std::uint8_t> CodeOf(std::uint32_t keySym) const
    {
        // The lowest code that gives the keysym wins; with KeySymsPerCode 0, as after a failed
        // reply, the loop never runs.
        for (int code = FirstCode;
             KeySymsPerCode > 0 && (code - FirstCode) * KeySymsPerCode < KeySyms.size(); ++code)
            if (Gives(std::uint8_t(code), keySym))
                return std::uint8_t(code);
        return std::nullopt;
    }
};

TKeyboard KeyboardOf(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    TKeyboard keyboard;
    keyboard.FirstCode = setup->min_keycode;
    const auto cookie = xcb_get_keyboard_mapping(
        connection, setup->min_keycode, std::uint8_t(setup->max_keycode - setup->min_keycode + 1));
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(connection, cookie, nullptr);
    // A failed reply leaves an empty keyboard, so CodeOf finds nothing and Grab refuses with
    // KeyUnknown.
    if (!reply)
        return keyboard;
    keyboard.KeySymsPerCode = reply->keysyms_per_keycode;
    const xcb_keysym_t* keySyms = xcb_get_keyboard_mapping_keysyms(reply);
    const int count = xcb_get_keyboard_mapping_keysyms_length(reply);
    keyboard.KeySyms = QList<std::uint32_t>(keySyms, keySyms + count);
    // xcb allocates replies with malloc; the caller frees them.
    std::free(reply);
    return keyboard;
}

// The modifier bits that the keys of each keysym set, as this keyboard maps them: Super and Alt
// are not always Mod4 and Mod1.
struct TModifierBits {
    std::uint16_t Super = 0;
    std::uint16_t Alt = 0;
    std::uint16_t NumLock = 0;
};

TModifierBits ModifierBitsOf(xcb_connection_t* connection, const TKeyboard& keyboard)
{
    TModifierBits bits;
    xcb_get_modifier_mapping_reply_t* reply =
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!reply)
        return bits;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    // The server gives 8 rows (Shift, Lock, Control, Mod1 to Mod5) of perModifier codes each, and
    // a row's index is its mask bit.
    for (int modifier = 0; modifier < 8; ++modifier) {
        const auto bit = std::uint16_t(1u << modifier);
        for (int i = 0; i < perModifier; ++i) {
            const std::uint8_t code = codes[modifier * perModifier + i];
            // Code 0 fills unused slots in a row.
            if (code == 0)
                continue;
            if (keyboard.Gives(code, SuperLeft) || keyboard.Gives(code, SuperRight))
                bits.Super |= bit;
            if (keyboard.Gives(code, AltLeft) || keyboard.Gives(code, AltRight))
                bits.Alt |= bit;
            if (keyboard.Gives(code, NumLock))
                bits.NumLock |= bit;
        }
    }
    std::free(reply);
    return bits;
}

// Control and Shift have fixed bits; Alt and Super take whatever bits the mapping gave them.
std::uint16_t ModifiersOf(const TGlobalKey& key, const TModifierBits& bits)
{
    std::uint16_t modifiers = 0;
    if (key.Control)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (key.Shift)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (key.Alt)
        modifiers |= bits.Alt;
    if (key.Super)
        modifiers |= bits.Super;
    return modifiers;
}

// The key with every combination of the lock keys, which the server counts as modifiers.
QList<std::uint16_t> WithLocks(std::uint16_t modifiers, std::uint16_t numLock)
{
    QList<std::uint16_t> all;
    // At most 4 combinations; with NumLock unmapped (0), duplicates drop out and only plain and
    // Caps Lock remain.
    for (const std::uint16_t locks : {std::uint16_t(0), std::uint16_t(XCB_MOD_MASK_LOCK), numLock,
                                      std::uint16_t(XCB_MOD_MASK_LOCK | numLock)})
        if (!all.contains(modifiers | locks))
            all.append(modifiers | locks);
    return all;
}

bool IsWaylandSession()
{
    // On Wayland the X server sees keys only while one of its own windows has the focus.
    return qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
}

} // namespace

TX11KeyGrab::TX11KeyGrab() = default;

TX11KeyGrab::~TX11KeyGrab()
{
    // The notifier goes before the descriptor it watches is closed.
    m_events.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool TX11KeyGrab::Connect()
{
    if (m_connection)
        return true;
    if (IsWaylandSession() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    int screenNumber = 0;
    // A null display name means xcb reads DISPLAY; screenNumber gets that display's default
    // screen.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even on failure, and it must still be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Walks to the default screen, whose root window receives the grabs.
    for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
        xcb_screen_next(&screen);
    m_connection = connection;
    m_root = screen.data->root;
    m_events = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                 QSocketNotifier::Read);
    connect(m_events.get(), &QSocketNotifier::activated, this, &TX11KeyGrab::TakeEvents);
    return true;
}

TOutcome<TGlobalKeyRefusal> TX11KeyGrab::Bind(const QString& keyText)
{
    // Any earlier grab goes first, so a failed Bind leaves no key grabbed.
    if (m_connection)
        Ungrab();
    if (!Connect())
        m_bound = Failed(TGlobalKeyRefusal::NoWay);
    else if (keyText.isEmpty())
        m_bound = TDone{};
    else if (const std::optional<TGlobalKey> key = GlobalKeyOf(keyText))
        m_bound = Grab(*key);
    else
        m_bound = Failed(TGlobalKeyRefusal::KeyUnknown);
    return m_bound;
}

TOutcome<TGlobalKeyRefusal> TX11KeyGrab::Grab(const TGlobalKey& key)
{
    const TKeyboard keyboard = KeyboardOf(m_connection);
    const std::optional<std::uint8_t> code = keyboard.CodeOf(key.KeySym);
    const TModifierBits bits = ModifierBitsOf(m_connection, keyboard);
    // A request for Super or Alt that no modifier row gives cannot be grabbed.
    if (!code || (key.Super && bits.Super == 0) || (key.Alt && bits.Alt == 0))
        return Failed(TGlobalKeyRefusal::KeyUnknown);
    m_keyCode = *code;
    m_modifiers = ModifiersOf(key, bits);
    bool taken = false;
    for (const std::uint16_t modifiers : WithLocks(m_modifiers, bits.NumLock)) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, modifiers, m_keyCode, XCB_GRAB_MODE_ASYNC,
                                 XCB_GRAB_MODE_ASYNC);
        // Waits for each grab's answer; an error marks the key as held by another client, but
        // every combination is still tried.
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            taken = true;
            std::free(error);
        }
    }
    TakeEvents(); // checking the grabs may have read events the notifier will not announce
    if (!taken)
        return TDone{};
    // XCB_MOD_MASK_ANY in Ungrab also releases the combinations that did succeed.
    Ungrab();
    return Failed(TGlobalKeyRefusal::KeyTaken);
}

void TX11KeyGrab::Ungrab()
{
    // m_keyCode 0 means nothing is grabbed.
    if (m_keyCode != 0)
        xcb_ungrab_key(m_connection, m_keyCode, m_root, XCB_MOD_MASK_ANY);
    xcb_flush(m_connection);
    m_keyCode = 0;
}

void TX11KeyGrab::TakeEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // Masking the high bit also matches key presses that another client sent.
        const bool ours = (event->response_type & 0x7f) == XCB_KEY_PRESS &&
                          reinterpret_cast<xcb_key_press_event_t*>(event)->detail == m_keyCode;
        std::free(event);
        if (ours && m_pressed)
            m_pressed();
    }
}
