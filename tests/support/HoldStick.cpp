// A process that holds a file or folder in one way, for the tests that look for what holds a
// stick: holdstick cwd|open|map|stubborn <path>, or holdstick fuse <folder> <block device>.
// Prints "ready" once it holds it, then waits to be ended. "stubborn" keeps the folder as
// working folder and ignores SIGTERM; "fuse" does so with /dev/fuse and the block device open,
// as the FUSE daemon that serves a stick holds them. Started by root with HOLDSTICK_AS_UID set,
// it becomes that user (and group) once it holds the path: another user's process.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool Hold(const char* how, const char* path, const char* device)
{
    if (std::strcmp(how, "fuse") == 0)
        return device != nullptr && open("/dev/fuse", O_RDWR) >= 0 && open(device, O_RDONLY) >= 0 &&
               chdir(path) == 0;
    if (std::strcmp(how, "cwd") == 0)
        return chdir(path) == 0;
    if (std::strcmp(how, "stubborn") == 0)
        return std::signal(SIGTERM, SIG_IGN) != SIG_ERR && chdir(path) == 0;
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return false;
    if (std::strcmp(how, "open") == 0)
        return true;
    // Mapped only: the descriptor is closed, the mapping alone keeps the file.
    const bool mapped = mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, fd, 0) != MAP_FAILED;
    close(fd);
    return std::strcmp(how, "map") == 0 && mapped;
}

bool BecomeUserAsked()
{
    const char* uid = std::getenv("HOLDSTICK_AS_UID");
    if (uid == nullptr)
        return true;
    const auto id = static_cast<unsigned>(std::strtoul(uid, nullptr, 10));
    return setgroups(0, nullptr) == 0 && setgid(id) == 0 && setuid(id) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || !Hold(argv[1], argv[2], argc == 4 ? argv[3] : nullptr) ||
        !BecomeUserAsked()) {
        std::fprintf(stderr, "holdstick: cannot hold %s\n", argc >= 3 ? argv[2] : "(nothing)");
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        pause();
}
