#pragma once

#include <QProcess>
#include <QString>

// A session bus of the test's own (dbus-daemon --session): no test talks to the user's bus.
class TPrivateSessionBus {
public:
    TPrivateSessionBus();
    ~TPrivateSessionBus();
    TPrivateSessionBus(const TPrivateSessionBus&) = delete;
    TPrivateSessionBus& operator=(const TPrivateSessionBus&) = delete;

    QString Address() const { return m_address; } // empty when the bus did not start

private:
    QProcess m_daemon;
    QString m_address;
};

// An X server of the test's own (Xvfb), on the first free display number.
class TPrivateDisplay {
public:
    TPrivateDisplay();
    ~TPrivateDisplay();
    TPrivateDisplay(const TPrivateDisplay&) = delete;
    TPrivateDisplay& operator=(const TPrivateDisplay&) = delete;

    QString Display() const { return m_display; } // ":N"; empty when Xvfb did not start

    // Presses the keys, one after the other, on it as a keyboard would ("super+alt+space
    // Return", as xdotool names them); false when xdotool cannot.
    bool PressKeys(const QString& keys) const;

private:
    QProcess m_server;
    QString m_display;
};

// The environment of the test with the session's bus and display replaced.
QProcessEnvironment SessionEnvironment(const QString& busAddress, const QString& display);
