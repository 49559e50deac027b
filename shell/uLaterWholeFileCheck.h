#pragma once

#include <QObject>

#include <atomic>
#include <thread>

class QWidget;
class Tdm;

// The check of the whole catalogue file that a start leaves for later (TWholeFileCheck::Later):
// after the window's first frame, on a thread of its own, so that a large catalogue on a slow
// stick holds neither the window nor the user. What it finds is confirmed on the catalogue; a
// damaged one is then closed and offered its newest sound backup, as at start. It stops when the
// catalogue is closed for its drive's removal, and deletes itself when done (a child of the
// catalogue until then).
class TLaterWholeFileCheck : public QObject {
public:
    static void Begin(Tdm& catalogue, QWidget& window, bool shown);
    ~TLaterWholeFileCheck() override;
    TLaterWholeFileCheck(const TLaterWholeFileCheck&) = delete;
    TLaterWholeFileCheck& operator=(const TLaterWholeFileCheck&) = delete;

    static QString Name() { return "LaterWholeFileCheck"; } // its objectName, for who waits

private:
    explicit TLaterWholeFileCheck(Tdm& catalogue);
    void Start();
    void Looked(bool looksDamaged);
    void Stop();

    Tdm& m_catalogue;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
