// A stand-in for a program a stick carries, and for an AppImage's runtime: it writes how it
// was started (its argv, its working folder, TARGET_APPIMAGE, and DESKTOP_STARTUP_ID when it
// was given one) to the file named by VELMO_STUB_RECORD, one item a line, so a test can check a
// real start. When VELMO_STUB_STARTS names a file, it adds a line to it: one line a copy.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool CountStart()
{
    const char* starts = std::getenv("VELMO_STUB_STARTS");
    if (!starts)
        return true;
    FILE* out = std::fopen(starts, "a");
    return out && std::fprintf(out, "%d\n", int(getpid())) > 0 && std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* record = std::getenv("VELMO_STUB_RECORD");
    if (!record)
        return 2;
    FILE* out = std::fopen(record, "w");
    if (!out)
        return 3;
    char folder[4096] = {};
    const char* target = std::getenv("TARGET_APPIMAGE");
    std::fprintf(out, "cwd=%s\n", getcwd(folder, sizeof folder) ? folder : "");
    std::fprintf(out, "TARGET_APPIMAGE=%s\n", target ? target : "");
    if (const char* startupId = std::getenv("DESKTOP_STARTUP_ID"))
        std::fprintf(out, "DESKTOP_STARTUP_ID=%s\n", startupId);
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "argv[%d]=%s\n", i, argv[i]);
    return std::fclose(out) == 0 && CountStart() ? 0 : 4;
}
