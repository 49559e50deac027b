#pragma once

#include "uPlatform.h"

#include <QHash>
#include <QSet>

struct xcb_connection_t;

// The freedesktop startup notification on the X display named by DISPLAY: "new:" and "remove:"
// messages on the root window, and DESKTOP_STARTUP_ID for the program, which sends "remove:"
// when its first window is there. Without a display it shows no sign.
class TX11StartupFeedback : public IStartupFeedback {
public:
    TX11StartupFeedback() = default;
    ~TX11StartupFeedback() override;
    TX11StartupFeedback(const TX11StartupFeedback&) = delete;
    TX11StartupFeedback& operator=(const TX11StartupFeedback&) = delete;

    TStartupSign Begin(const QString& name) override;
    bool Ended(const QString& id) override;
    void End(const QString& id) override;

private:
    bool Connected(); // connects at the first start
    void Send(const QByteArray& message);
    void Listen(bool on); // to the messages on the root window
    void ReadMessages();
    void Take(quint32 window, const char* bytes, int size);

    xcb_connection_t* m_connection = nullptr;
    bool m_tried = false;
    quint32 m_root = 0;
    quint32 m_sender = 0; // the window the messages carry
    quint32 m_beginAtom = 0;
    quint32 m_moreAtom = 0;
    int m_count = 0;
    QSet<QString> m_underWay;
    QSet<QString> m_ended;                // of those, the ones the program ended
    QHash<quint32, QByteArray> m_partial; // messages not yet whole, by their window
};
