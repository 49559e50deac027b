#include "uAfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

class TFirstFrameWait : public QObject {
public:
    TFirstFrameWait(QWidget& window, bool shown, std::function<void()> work)
        : QObject(&window)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
        QTimer::singleShot(shown ? LongestWait : std::chrono::milliseconds(0), this,
                           [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { Run(); }); // after the whole frame
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr std::chrono::milliseconds LongestWait{1000};

    void Run()
    {
        if (!m_work)
            return;
        std::exchange(m_work, {})();
        deleteLater();
    }

    std::function<void()> m_work;
};

} // namespace

void AfterFirstFrame(QWidget& window, bool shown, std::function<void()> work)
{
    new TFirstFrameWait(window, shown, std::move(work));
}
