/*
 * Starts a private dbus-daemon and a private Xvfb as child processes and learns the bus address
 * and the display number from the first line each prints. Each is stopped when its object goes.
 * PressKeys drives xdotool against that display. SessionEnvironment gives a child process the
 * private bus together with either that display or Qt's offscreen platform.
 */
#include "PrivateSession.h"

namespace {

constexpr int StartWaitMs = 10000;

void Stop(QProcess& process)
{
    // SIGTERM comes first and SIGKILL after 3 seconds; the last wait uses QProcess's default
    // 30-second timeout.
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
    }
}

// The first line a started helper prints, trimmed; empty when it prints none in time.
QString FirstLine(QProcess& process)
{
    // Empty if the program does not start, or if any wait for more output passes 10 seconds before
    // a whole line arrives.
    if (!process.waitForStarted(StartWaitMs))
        return {};
    while (!process.canReadLine())
        if (!process.waitForReadyRead(StartWaitMs))
            return {};
    return QString::fromUtf8(process.readLine().trimmed());
}

} // namespace

TPrivateSessionBus::TPrivateSessionBus()
{
    // --print-address=1 writes the address to standard output, where FirstLine reads it. --nofork
    // keeps the daemon as this QProcess's own child, so Stop ends it.
    m_daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    m_address = FirstLine(m_daemon);
}

TPrivateSessionBus::~TPrivateSessionBus()
{
    Stop(m_daemon);
}

TPrivateDisplay::TPrivateDisplay()
{
    // Xvfb picks a free display number and writes it to the descriptor given: here its output.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    const QString number = FirstLine(m_server);
    // The display stays empty, never a bare ":", when no number arrives.
    if (!number.isEmpty())
        m_display = ':' + number;
}

TPrivateDisplay::~TPrivateDisplay()
{
    Stop(m_server);
}

bool TPrivateDisplay::PressKeys(const QString& keys) const
{
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    xdotool.setProcessEnvironment(environment);
    // Each space-separated word becomes its own key argument to xdotool.
    xdotool.start("xdotool", QStringList{"key", "--clearmodifiers"} + keys.split(' '));
    return xdotool.waitForFinished(StartWaitMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

QProcessEnvironment SessionEnvironment(const QString& busAddress, const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    // With no display Qt draws offscreen; otherwise it uses xcb on the given display.
    if (display.isEmpty()) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
    }
    return environment;
}
