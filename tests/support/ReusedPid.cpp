// A holder of the stick that ends while the holders dialog is shown, its process id then given
// to a new program that holds the stick too:
//   reusedpid <stick folder> <holdstick>
// In a pid namespace of its own (with a /proc of its own) it starts holdstick on the stick,
// finds the holders, ends that holdstick, starts another one under the same process id
// (through /proc/sys/kernel/ns_last_pid), then ends the holders found before. Exits 0 when the
// new one survived, 1 when it was ended, 77 when this cannot be done here (needs root and pid
// namespaces) and 2 on any other failure, with the reason on stderr.
#include "uStickHolders.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Survived = 0;
constexpr int Ended = 1;
constexpr int Failed = 2;
constexpr int NotHere = 77;

int Fail(int code, const char* what)
{
    std::fprintf(stderr, "reusedpid: %s\n", what);
    return code;
}

int SystemFail(int code, const char* what)
{
    std::fprintf(stderr, "reusedpid: %s: %s\n", what, std::strerror(errno));
    return code;
}

// Starts holdstick with the stick as working folder; returns its process id once it is ready.
pid_t StartHolder(const char* holdstick, const char* stick)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ready[1], STDOUT_FILENO);
        execl(holdstick, "holdstick", "cwd", stick, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char answer[6] = {};
    const bool started = read(ready[0], answer, sizeof answer) == 6;
    close(ready[0]);
    return started && std::memcmp(answer, "ready\n", 6) == 0 ? pid : -1;
}

void EndAndCollect(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The next process started here gets the given process id.
bool NextPidIs(pid_t pid)
{
    QFile lastPid("/proc/sys/kernel/ns_last_pid");
    return lastPid.open(QIODevice::WriteOnly) && lastPid.write(QByteArray::number(pid - 1)) > 0 &&
           lastPid.flush();
}

// As the first process of the new pid namespace.
int ReuseAListedHoldersPid(const char* stickFolder, const char* holdstick)
{
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("proc", "/proc", "proc", 0, nullptr) != 0)
        return SystemFail(NotHere, "no /proc of its own");
    const TMountEntry stick{QFile::decodeName(stickFolder), "tmpfs", "velmo-test-stick"};
    const pid_t listed = StartHolder(holdstick, stickFolder);
    if (listed < 0)
        return Fail(Failed, "holdstick does not start");
    const TStickHolders holders = FindStickHolders(stick);
    if (holders.size() != 1 || holders.front().Pid != listed)
        return Fail(Failed, "the holder is not found");
    EndAndCollect(listed);
    if (!NextPidIs(listed))
        return SystemFail(NotHere, "cannot set ns_last_pid");
    const pid_t successor = StartHolder(holdstick, stickFolder);
    if (successor != listed) {
        if (successor > 0)
            EndAndCollect(successor);
        return Fail(Failed, "the process id is not given again");
    }
    EndStickHolders(holders, stick, std::chrono::milliseconds(300));
    const bool survived = waitpid(successor, nullptr, WNOHANG) == 0;
    EndAndCollect(successor);
    return survived ? Survived : Ended;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Failed;
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0)
        return SystemFail(NotHere, "no pid namespace of its own");
    const pid_t first = fork();
    if (first < 0)
        return SystemFail(Failed, "fork");
    if (first == 0)
        _exit(ReuseAListedHoldersPid(argv[1], argv[2]));
    int status = 0;
    if (waitpid(first, &status, 0) != first || !WIFEXITED(status))
        return Failed;
    return WEXITSTATUS(status);
}
