// The cold-start benchmark's stopwatch: starts a program and prints the milliseconds until its
// first window of at least the given width has drawn its first frame (the X server's first
// damage report on it), then, after the given time, ends the program. It times VELMO and the
// plain window alike, from outside, so neither carries a probe.
//
//   bench_first_frame <min-width> <linger-ms> <program> [argument…]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int LongestWaitMs = 60000;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TFreeEvent {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using TEvent = std::unique_ptr<xcb_generic_event_t, TFreeEvent>;

// The next event, or none when the program ended (then `ended`) or nothing came in time.
TEvent NextEvent(xcb_connection_t* connection, pid_t child, double deadline, bool& ended)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return TEvent(event);
        ended = waitpid(child, nullptr, WNOHANG) == child;
        if (ended || xcb_connection_has_error(connection) || NowMs() > deadline)
            return nullptr;
        pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&wait, 1, 50);
    }
}

// Watches every top-level window of at least the width as it is made: a window cannot be
// drawn on before it is mapped, so the first report is the first frame.
void WatchWhenWideEnough(xcb_connection_t* connection, const xcb_create_notify_event_t& created,
                         int minWidth)
{
    if (created.override_redirect || created.width < minWidth)
        return;
    xcb_damage_create(connection, xcb_generate_id(connection), created.window,
                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection);
}

void EndChild(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <min-width> <linger-ms> <program> [argument…]\n", argv[0]);
        return 2;
    }
    const int minWidth = std::atoi(argv[1]);
    const int lingerMs = std::atoi(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server on DISPLAY\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, 0), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const double start = NowMs();
    pid_t child = 0;
    if (posix_spawn(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    const int damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    bool ended = false;
    while (TEvent event = NextEvent(connection, child, start + LongestWaitMs, ended)) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY)
            WatchWhenWideEnough(
                connection, *reinterpret_cast<xcb_create_notify_event_t*>(event.get()), minWidth);
        if (type != damageNotify)
            continue;
        std::printf("%.0f\n", NowMs() - start);
        std::fflush(stdout);
        usleep(static_cast<useconds_t>(lingerMs) * 1000);
        EndChild(child);
        return 0;
    }
    std::fprintf(stderr, "%s showed no window\n", argv[3]);
    if (!ended)
        EndChild(child);
    return 1;
}
