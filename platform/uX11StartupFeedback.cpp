#include "uX11StartupFeedback.h"

#include "uStartupMessage.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Each client message carries this many bytes of a message; a nul byte ends the message.
constexpr int PieceSize = 20;
// A message longer than this is no one's startup message: it is dropped. So are the unfinished
// ones of more senders than this at once.
constexpr qsizetype LongestMessage = 4096;
constexpr qsizetype MostSenders = 64;

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
        xcb_screen_next(&screen);
    return screen.rem > 0 ? screen.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

TX11StartupFeedback::~TX11StartupFeedback()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool TX11StartupFeedback::Connected()
{
    if (m_tried)
        return m_connection != nullptr;
    m_tried = true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    m_root = RootOf(m_connection, screenNumber);
    if (xcb_connection_has_error(m_connection) || m_root == XCB_WINDOW_NONE) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return false;
    }
    m_beginAtom = AtomOf(m_connection, "_NET_STARTUP_INFO_BEGIN");
    m_moreAtom = AtomOf(m_connection, "_NET_STARTUP_INFO");
    m_sender = xcb_generate_id(m_connection);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_sender, m_root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                      &overrideRedirect);
    return true;
}

TStartupSign TX11StartupFeedback::Begin(const QString& name)
{
    if (!Connected())
        return {};
    const QString id = QString("velmo-%1-%2-%3")
                           .arg(QSysInfo::machineHostName())
                           .arg(QCoreApplication::applicationPid())
                           .arg(++m_count);
    if (m_underWay.isEmpty())
        Listen(true);
    m_underWay.insert(id);
    Send(StartupMessage("new", {{"ID", id}, {"NAME", name}, {"SCREEN", "0"}}));
    return {id, {"DESKTOP_STARTUP_ID=" + id}};
}

bool TX11StartupFeedback::Ended(const QString& id)
{
    if (!m_connection)
        return false;
    ReadMessages();
    return m_ended.contains(id);
}

void TX11StartupFeedback::End(const QString& id)
{
    if (id.isEmpty() || !Connected())
        return;
    Send(StartupMessage("remove", {{"ID", id}}));
    m_underWay.remove(id);
    m_ended.remove(id);
    if (m_underWay.isEmpty()) {
        Listen(false);
        m_partial.clear();
    }
}

// In pieces of 20 bytes, the first marked as the beginning, to every client that listens to
// the root window's properties.
void TX11StartupFeedback::Send(const QByteArray& message)
{
    const QByteArray whole = message + '\0';
    for (qsizetype at = 0; at < whole.size(); at += PieceSize) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = m_sender;
        event.type = at == 0 ? m_beginAtom : m_moreAtom;
        const QByteArray piece = whole.mid(at, PieceSize);
        std::memcpy(event.data.data8, piece.constData(), size_t(piece.size()));
        xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(m_connection);
}

// Only while a start is under way, so no events wait unread in between.
void TX11StartupFeedback::Listen(bool on)
{
    const std::uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

void TX11StartupFeedback::ReadMessages()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->format == 8 && message->type == m_beginAtom)
                m_partial.remove(message->window);
            if (message->format == 8 &&
                (message->type == m_beginAtom || message->type == m_moreAtom))
                Take(message->window, reinterpret_cast<const char*>(message->data.data8),
                     PieceSize);
        }
        std::free(event);
    }
}

void TX11StartupFeedback::Take(quint32 window, const char* bytes, int size)
{
    const int length = int(strnlen(bytes, size_t(size)));
    if (m_partial.size() >= MostSenders && !m_partial.contains(window))
        m_partial.clear();
    QByteArray& text = m_partial[window];
    text.append(bytes, length);
    if (text.size() > LongestMessage) {
        m_partial.remove(window);
        return;
    }
    if (length == size)
        return; // more to come
    const TParsedStartupMessage message = ParseStartupMessage(text);
    m_partial.remove(window);
    const QString id = message.Field("ID");
    if (message.Kind == "remove" && m_underWay.contains(id))
        m_ended.insert(id);
}
