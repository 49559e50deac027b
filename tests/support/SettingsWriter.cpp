// A program that keeps settings: writes where its home, settings, data and cache folders are
// ("NAME=value", one a line) to the file "written" in its home folder and in its settings
// folder.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool WriteTo(const std::string& folder, const std::string& text)
{
    FILE* out = std::fopen((folder + "/written").c_str(), "w");
    return out && std::fputs(text.c_str(), out) >= 0 && std::fclose(out) == 0;
}

} // namespace

int main()
{
    std::string text;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        text += std::string(name) + "=" + Variable(name) + "\n";
    return WriteTo(Variable("HOME"), text) && WriteTo(Variable("XDG_CONFIG_HOME"), text) ? 0 : 1;
}
