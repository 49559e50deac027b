#pragma once

#include "uPlatform.h"
#include "uPortalShortcut.h"
#include "uX11KeyGrab.h"

// The global key on Linux: through the desktop's portal where it offers global shortcuts (KDE),
// else grabbed on the X server where the session is X11.
class TGlobalShortcut : public IGlobalShortcut {
public:
    void SetPressed(const QString& description, std::function<void()> pressed) override;
    TOutcome<TGlobalKeyRefusal> Bind(const QString& keyText) override;
    TOutcome<TGlobalKeyRefusal> Bound() const override;

private:
    TPortalShortcut m_portal;
    TX11KeyGrab m_grab;
    bool m_throughPortal = false;
};
