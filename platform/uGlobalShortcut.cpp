#include "uGlobalShortcut.h"

void TGlobalShortcut::SetPressed(const QString& description, std::function<void()> pressed)
{
    m_portal.SetPressed(description, pressed);
    m_grab.SetPressed(std::move(pressed));
}

TOutcome<TGlobalKeyRefusal> TGlobalShortcut::Bind(const QString& keyText)
{
    // One way at a time: the key bound the other way before is given back.
    m_throughPortal = TPortalShortcut::Offered();
    if (m_throughPortal) {
        static_cast<void>(m_grab.Bind({}));
        return m_portal.Bind(keyText);
    }
    static_cast<void>(m_portal.Bind({}));
    return m_grab.Bind(keyText);
}

TOutcome<TGlobalKeyRefusal> TGlobalShortcut::Bound() const
{
    return m_throughPortal ? m_portal.Bound() : m_grab.Bound();
}
