// An AppImage runtime for tests, made of Debian's tools alone: it finds its SquashFS image where
// its own ELF file ends (the end of its section header table, 64-bit little-endian), unpacks
// it with unsquashfs into a new folder under $TMPDIR and runs the AppRun there, given its
// arguments. Started from a copy in memory, it finds its image through TARGET_APPIMAGE. As
// AppImage runtimes do, it sets HOME to "<image>.home" and XDG_CONFIG_HOME to
// "<image>.config" when those folders are beside the image.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ImageFile()
{
    if (const char* target = std::getenv("TARGET_APPIMAGE"))
        return target;
    char path[4096] = {};
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
    return size > 0 ? std::string(path, std::size_t(size)) : std::string();
}

std::uint64_t ImageOffset(const std::string& file)
{
    unsigned char header[64] = {};
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return 0;
    const bool read = std::fread(header, 1, sizeof header, in) == sizeof header;
    std::fclose(in);
    if (!read)
        return 0;
    std::uint64_t tableOffset = 0;
    std::uint16_t entrySize = 0;
    std::uint16_t entries = 0;
    std::memcpy(&tableOffset, header + 0x28, sizeof tableOffset);
    std::memcpy(&entrySize, header + 0x3a, sizeof entrySize);
    std::memcpy(&entries, header + 0x3c, sizeof entries);
    return tableOffset + std::uint64_t(entrySize) * entries;
}

bool Unpacked(const std::string& image, std::uint64_t offset, const std::string& folder)
{
    const pid_t child = fork();
    if (child == 0) {
        // Its report would go wherever the runtime's output goes, a closed pipe too.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        const std::string skip = std::to_string(offset);
        execlp("unsquashfs", "unsquashfs", "-no-progress", "-offset", skip.c_str(), "-dest",
               folder.c_str(), image.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void UseFolderBeside(const std::string& image, const char* suffix, const char* variable)
{
    const std::string folder = image + suffix;
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        setenv(variable, folder.c_str(), 1);
}

} // namespace

int main(int, char** argv)
{
    const std::string image = ImageFile();
    const std::uint64_t offset = ImageOffset(image);
    const char* temporary = std::getenv("TMPDIR");
    std::string root = std::string(temporary ? temporary : "/tmp") + "/appimage-XXXXXX";
    if (offset == 0 || !mkdtemp(root.data()))
        return 2;
    const std::string appDir = root + "/AppDir";
    if (!Unpacked(image, offset, appDir))
        return 3;
    UseFolderBeside(image, ".home", "HOME");
    UseFolderBeside(image, ".config", "XDG_CONFIG_HOME");
    setenv("APPIMAGE", image.c_str(), 1);
    setenv("APPDIR", appDir.c_str(), 1);
    std::string appRun = appDir + "/AppRun";
    argv[0] = appRun.data();
    execv(appRun.c_str(), argv);
    return 4;
}
