#pragma once

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

class QWidget;

// Waits, with the window answering, until isDone says so: at first without taking the user's
// input; after a moment a note with 取消, titled as the command, shows `doing`, and once the
// stick has not answered for a while past what the work needs (its own waiting), it says so.
// False when the user cancelled.
bool WaitWhileTheStickWorks(QWidget* parent, const QString& title, const QString& doing,
                            std::chrono::milliseconds needs, const std::function<bool()>& isDone);

// The words of that note.
class TStickWorkNote {
    Q_DECLARE_TR_FUNCTIONS(TStickWorkNote)
};

// What a worker hands back: kept alive by the worker as long as it runs, which may be after the
// window stopped waiting for it.
template <typename Result> struct TStickWork {
    std::mutex Lock;
    std::optional<Result> Done;

    bool IsDone()
    {
        const std::lock_guard lock(Lock);
        return Done.has_value();
    }
};

// Runs work that touches the stick on a thread of its own: a stick that stops answering stalls
// that thread, never the window. Nothing when the user cancelled: the work then ends on its own
// and what it made is dropped.
template <typename Work>
std::optional<std::invoke_result_t<Work>>
WaitForStickWork(QWidget* parent, const QString& title, const QString& doing,
                 std::chrono::milliseconds needs, Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto shared = std::make_shared<TStickWork<Result>>();
    std::thread([shared, work = std::move(work)]() mutable {
        Result result = work();
        const std::lock_guard lock(shared->Lock);
        shared->Done = std::move(result);
    }).detach();
    if (!WaitWhileTheStickWorks(parent, title, doing, needs,
                                [&shared] { return shared->IsDone(); }))
        return std::nullopt;
    const std::lock_guard lock(shared->Lock);
    return std::move(shared->Done);
}
