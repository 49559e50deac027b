/*
 * Lets the copy of VELMO that runs offer a Show method on the session bus, and a later copy ask it
 * to show itself. Offer exports this object's scriptable slots, then claims the service name. Show
 * only emits ShowAsked with the text. AskRunningCopyToShow calls Show and retries while the bus
 * answers that no one owns the name yet.
 */
#include "uSummonBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

namespace {

const QString ServiceName = "org.velmo.Velmo";
const QString ObjectPath = "/org/velmo/Velmo";
const QString InterfaceName = "org.velmo.Velmo";

// The copy that runs takes the lock before it offers Show: between the two, it is not there yet.
constexpr int StartingCopyWaitMs = 10000;
constexpr int RetryPauseMs = 100;

bool IsNotThereYet(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == "org.freedesktop.DBus.Error.ServiceUnknown" ||
            reply.errorName() == "org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

bool TSummonService::Offer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (bus.registerService(ServiceName))
        return true;
    // Without the name, the exported object is withdrawn again, and the caller learns that this
    // copy serves nothing.
    bus.unregisterObject(ObjectPath);
    return false;
}

void TSummonService::Show(const QString& findText)
{
    emit ShowAsked(findText);
}

bool AskRunningCopyToShow(const QString& findText)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage show =
        QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, "Show");
    show << findText;
    const QDeadlineTimer deadline(StartingCopyWaitMs);
    for (;;) {
        // Each call may itself block for up to StartingCopyWaitMs. The deadline is checked only
        // after a call fails, so the whole wait can exceed it.
        const QDBusMessage reply = bus.call(show, QDBus::Block, StartingCopyWaitMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        if (!IsNotThereYet(reply) || deadline.hasExpired())
            return false;
        QThread::msleep(RetryPauseMs);
    }
}
