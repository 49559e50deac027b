/*
 * Binds VELMO's global key through the desktop portal's GlobalShortcuts interface, in steps that
 * answer asynchronously. Bind closes any earlier session, turns the key text into the portal's
 * trigger and asks for a new session. Answered takes the session handle from that reply and calls
 * BindShortcuts, whose reply ends the exchange. Each answer arrives on its own request object,
 * which is listened on before the call is sent. Activated then runs the pressed callback for
 * presses of this session's shortcut.
 */
#include "uPortalShortcut.h"

#include "uGlobalKey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QRandomGenerator>

namespace {

const QString PortalService = "org.freedesktop.portal.Desktop";
const QString PortalPath = "/org/freedesktop/portal/desktop";
const QString ShortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";
const QString RequestInterface = "org.freedesktop.portal.Request";
const QString ShortcutId = "summon";
constexpr int PortalTimeoutMs = 1000;

// One shortcut as the portal takes it: (sa{sv}).
struct TPortalShortcutEntry {
    QString Id;
    QVariantMap Options;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TPortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument << entry.Id << entry.Options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TPortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument >> entry.Id >> entry.Options;
    argument.endStructure();
    return argument;
}

QDBusMessage PortalCall(const QString& method)
{
    return QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface, method);
}

QString NewToken()
{
    // A random number after a fixed prefix, so successive requests get distinct request paths.
    return "velmo" + QString::number(QRandomGenerator::global()->generate());
}

// Where the portal answers a request made with the token: known before the call, so the
// answer cannot come before VELMO listens for it.
QString RequestPath(const QDBusConnection& bus, const QString& token)
{
    // This is the unique bus name without its colon and with dots as underscores: ":1.42" and
    // token "velmo7" give .../request/1_42/velmo7.
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    return PortalPath + "/request/" + sender + '/' + token;
}

} // namespace

Q_DECLARE_METATYPE(TPortalShortcutEntry)

bool TPortalShortcut::Offered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << ShortcutsInterface << QString("version");
    // Any reply counts as offered; an error reply, no portal or a timeout gives false.
    return bus.call(get, QDBus::Block, PortalTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void TPortalShortcut::SetPressed(const QString& description, std::function<void()> pressed)
{
    m_description = description;
    m_pressed = std::move(pressed);
}

TOutcome<TGlobalKeyRefusal> TPortalShortcut::Bind(const QString& keyText)
{
    // Closing first means an empty key text leaves no key bound, and a new key never adds to an
    // old session.
    CloseSession();
    if (keyText.isEmpty())
        return m_bound = TDone{};
    const std::optional<TGlobalKey> key = GlobalKeyOf(keyText);
    if (!key)
        return m_bound = Failed(TGlobalKeyRefusal::KeyUnknown);
    m_trigger = PortalTriggerOf(*key);
    // The entry type and its list must be known to Qt's D-Bus marshalling before BindShortcuts
    // sends them.
    qDBusRegisterMetaType<TPortalShortcutEntry>();
    qDBusRegisterMetaType<QList<TPortalShortcutEntry>>();
    // Presses are listened for once per object, however often Bind runs.
    if (!m_listening)
        m_listening =
            QDBusConnection::sessionBus().connect(PortalService, PortalPath, ShortcutsInterface,
                                                  "Activated", this, SLOT(Activated(QDBusMessage)));
    const QString token = NewToken();
    QDBusMessage create = PortalCall("CreateSession");
    create << QVariantMap{{"handle_token", token}, {"session_handle_token", token}};
    Request(create, token);
    return m_bound = TDone{}; // until the portal says otherwise
}

void TPortalShortcut::Request(const QDBusMessage& call, const QString& token)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString response = "Response";
    // Only the newest request is listened for; dropping the old connection keeps a stale answer
    // from arriving here.
    if (!m_request.isEmpty())
        bus.disconnect(PortalService, m_request, RequestInterface, response, this,
                       SLOT(Answered(uint, QVariantMap)));
    m_request = RequestPath(bus, token);
    bus.connect(PortalService, m_request, RequestInterface, response, this,
                SLOT(Answered(uint, QVariantMap)));
    // The call goes out only after the connection is made, so an early answer is not lost.
    bus.asyncCall(call);
}

void TPortalShortcut::Answered(uint response, const QVariantMap& results)
{
    if (message().path() != m_request)
        return; // the answer to a request since replaced
    constexpr uint success = 0;
    // A refusal before any session means the portal gave no way; after one, the binding itself was
    // refused.
    if (response != success) {
        m_bound =
            Failed(m_session.isEmpty() ? TGlobalKeyRefusal::NoWay : TGlobalKeyRefusal::Declined);
        return;
    }
    if (!m_session.isEmpty())
        return; // the key is bound
    const QVariant session = results.value("session_handle");
    // The handle may arrive as an object path or as a plain string; either gives its path text.
    m_session = session.canConvert<QDBusObjectPath>() ? session.value<QDBusObjectPath>().path()
                                                      : session.toString();
    BindShortcuts();
}

void TPortalShortcut::BindShortcuts()
{
    const QList<TPortalShortcutEntry> shortcuts{
        {ShortcutId, {{"description", m_description}, {"preferred_trigger", m_trigger}}}};
    const QString token = NewToken();
    QDBusMessage bind = PortalCall("BindShortcuts");
    bind << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{"handle_token", token}};
    Request(bind, token);
}

// Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options).
void TPortalShortcut::Activated(const QDBusMessage& activation)
{
    const QList<QVariant> arguments = activation.arguments();
    // Without a handler from SetPressed there is nothing to call, and short signals are ignored
    // rather than indexed.
    if (arguments.size() < 2 || !m_pressed)
        return;
    // Presses of another session or another shortcut id are not VELMO's key.
    if (arguments[0].value<QDBusObjectPath>().path() == m_session &&
        arguments[1].toString() == ShortcutId)
        m_pressed();
}

void TPortalShortcut::CloseSession()
{
    if (!m_session.isEmpty())
        QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
            PortalService, m_session, "org.freedesktop.portal.Session", "Close"));
    // Cleared even when no session existed, so Answered treats the next success as a new session.
    m_session.clear();
}
