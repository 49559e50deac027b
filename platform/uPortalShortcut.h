#pragma once

#include "uPlatform.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

// A global key through the desktop's GlobalShortcuts portal (org.freedesktop.portal.Desktop on
// the session bus), where the desktop offers one: VELMO proposes the key, the desktop may ask
// the user to confirm or change it, and tells VELMO when it is pressed.
class TPortalShortcut : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    // Whether the session's portal offers global shortcuts.
    static bool Offered();

    void SetPressed(const QString& description, std::function<void()> pressed);
    // Proposes the key; the desktop's answer comes later, and Bound follows it.
    TOutcome<TGlobalKeyRefusal> Bind(const QString& keyText);
    TOutcome<TGlobalKeyRefusal> Bound() const { return m_bound; }

private slots:
    // The portal's answer to the request awaited: the session made, or the key bound.
    void Answered(uint response, const QVariantMap& results);
    void Activated(const QDBusMessage& activation); // a press of a key bound through the portal

private:
    // Makes the call after listening for the answer to it, which the token names.
    void Request(const QDBusMessage& call, const QString& token);
    void CloseSession();
    void BindShortcuts();

    QString m_description;
    std::function<void()> m_pressed;
    QString m_trigger;        // the key as the desktop names it ("LOGO+ALT+space")
    QString m_session;        // the portal's session object; empty before it answers
    QString m_request;        // the request whose answer is awaited
    bool m_listening = false; // for the presses
    TOutcome<TGlobalKeyRefusal> m_bound = Failed(TGlobalKeyRefusal::NoWay);
};
