#pragma once

#include "uGlobalKey.h"
#include "uPlatform.h"

#include <QObject>

#include <cstdint>
#include <memory>

struct xcb_connection_t;
class QSocketNotifier;

// A global key through the X server: a passive grab of the key on the root window, over a
// connection of its own, whatever the window system Qt draws with. Lock keys (Caps Lock,
// Num Lock) held down do not hide the key.
class TX11KeyGrab : public QObject {
    Q_OBJECT

public:
    TX11KeyGrab();
    ~TX11KeyGrab() override;

    // As IGlobalShortcut's.
    void SetPressed(std::function<void()> pressed) { m_pressed = std::move(pressed); }
    TOutcome<TGlobalKeyRefusal> Bind(const QString& keyText);
    TOutcome<TGlobalKeyRefusal> Bound() const { return m_bound; }

private:
    bool Connect();
    TOutcome<TGlobalKeyRefusal> Grab(const TGlobalKey& key);
    void Ungrab();
    void TakeEvents();

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::unique_ptr<QSocketNotifier> m_events;
    std::uint8_t m_keyCode = 0; // the grabbed key; 0 for none
    std::uint16_t m_modifiers = 0;
    std::function<void()> m_pressed;
    TOutcome<TGlobalKeyRefusal> m_bound = Failed(TGlobalKeyRefusal::NoWay);
};
