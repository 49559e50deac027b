#include "uLinuxPlatform.h"

#include "uAutostart.h"
#include "uDetachedProcess.h"
#include "uGlobalShortcut.h"
#include "uMachineSettings.h"
#include "uPath.h"
#include "uProcFile.h"
#include "uRunningProgram.h"
#include "uUdisks.h"
#include "uX11StartupFeedback.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QVariantMap>

QList<TMountEntry> TLinuxMountTable::Entries() const
{
    return ParseMountInfo(ReadProcFile("/proc/self/mountinfo"));
}

QString TLinuxProgramLocation::FilePath() const
{
    // The program cannot move while it runs: its file is found once.
    if (m_path)
        return *m_path;
    const QByteArray bytes = RunningProgramFile();
    if (bytes.isEmpty())
        return QCoreApplication::applicationFilePath();
    // Qt's own answer is already text, so a path that is not UTF-8 would come back as another
    // path: the path's bytes are kept only when they are text.
    m_path = TPath::FromBytes(bytes).value_or(TPath()).Text();
    return *m_path;
}

TOutcome<TLaunchFailure> TLinuxLauncher::StartDetached(const TLaunchOrder& order)
{
    return StartDetachedProcess(order);
}

void TLinuxSessionBus::AnnounceEnvironment(const QString& name, const QString& value)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    constexpr int timeoutMs = 500;
    QDBusMessage systemd =
        QDBusMessage::createMethodCall("org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                       "org.freedesktop.systemd1.Manager", "SetEnvironment");
    systemd << QStringList{name + '=' + value};
    bus.call(systemd, QDBus::Block, timeoutMs);

    QDBusMessage activation =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "UpdateActivationEnvironment");
    // The bus takes a{ss}: the map type must be known to Qt DBus before it is sent.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> variables{{name, value}};
    activation << QVariant::fromValue(variables);
    bus.call(activation, QDBus::Block, timeoutMs);
}

namespace {

TPlatform LinuxPlatform()
{
    TPlatform platform;
    platform.Mounts = std::make_unique<TLinuxMountTable>();
    platform.Program = std::make_unique<TLinuxProgramLocation>();
    platform.Launcher = std::make_unique<TLinuxLauncher>();
    platform.SessionBus = std::make_unique<TLinuxSessionBus>();
    platform.Udisks = std::make_unique<TUdisks>();
    platform.Settings = std::make_unique<TMachineSettings>();
    platform.Autostart = std::make_unique<TAutostartEntry>();
    platform.GlobalShortcut = std::make_unique<TGlobalShortcut>();
    platform.Startup = std::make_unique<TX11StartupFeedback>();
    return platform;
}

TPlatform& Current()
{
    static TPlatform platform = LinuxPlatform();
    return platform;
}

} // namespace

TPlatform& Platform()
{
    return Current();
}

void ResetPlatform()
{
    Current() = LinuxPlatform();
}
