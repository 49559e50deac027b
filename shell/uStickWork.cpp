#include "uStickWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

// How long stick work may take before a note shows, and how long past what it needs before the
// note says the stick is not answering.
constexpr auto NoteDelay = 500ms;
constexpr auto StallTime = 2s;
constexpr auto DonePollInterval = 10ms;

} // namespace

bool WaitWhileTheStickWorks(QWidget* parent, const QString& title, const QString& doing,
                            std::chrono::milliseconds needs, const std::function<bool()>& isDone)
{
    QEventLoop loop;
    QTimer donePoll;
    QObject::connect(&donePoll, &QTimer::timeout, &loop, [&isDone, &loop] {
        if (isDone())
            loop.quit();
    });
    donePoll.start(DonePollInterval);
    QTimer::singleShot(NoteDelay, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (isDone())
        return true;
    bool cancelled = false;
    QProgressDialog note(doing, TStickWorkNote::tr("取消"), 0, 0, parent);
    note.setWindowTitle(title);
    note.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&note, &QProgressDialog::canceled, &loop, [&cancelled, &loop] {
        cancelled = true;
        loop.quit();
    });
    QTimer::singleShot(needs + StallTime - NoteDelay, &note,
                       [&note] { note.setLabelText(TStickWorkNote::tr("隨身碟沒有回應。")); });
    note.show();
    loop.exec();
    return !cancelled;
}
