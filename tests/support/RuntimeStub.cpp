// A stand-in for a program a stick carries, and for an AppImage's runtime: it writes how it
// was started (its argv, its working folder and TARGET_APPIMAGE) to the file named by
// VELMO_STUB_RECORD, one item a line, so a test can check a real start.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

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
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "argv[%d]=%s\n", i, argv[i]);
    return std::fclose(out) == 0 ? 0 : 4;
}
