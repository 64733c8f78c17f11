#include "host/desktop/ThisMachine.h"

#include "engine/core/Strings.h"

#include <GLES3/gl3.h>
#include <SDL_cpuinfo.h>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <sys/utsname.h>

namespace engine {
namespace {

constexpr int kLowMemoryMegabytes = 1024;

// What follows `label` on the first line that begins with it.
std::string ReadFact(const char* path, std::string_view label = {})
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line.starts_with(label))
            return Trim(line.substr(label.size()), " \t:");
    return "Unknown";
}

// "pt_BR.UTF-8@euro" gives "pt_BR".
std::string WithoutCodeset(std::string_view locale)
{
    return SplitAny(locale, ".@").front();
}

// The machine's own identifier is not for programs to pass on, so this is a digest that only this game would make.
std::string UniqueIdentifier()
{
    return fmt::format("{:016x}", std::hash<std::string>()("Grumm" + ReadFact("/etc/machine-id")));
}

std::string GraphicsFact(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "Unknown";
}

}  // namespace

std::string MessagesLocale(const std::function<const char*(const char*)>& variable)
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = variable(name); value && *value) {
            locale = WithoutCodeset(value);
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    if (const char* preferred = variable("LANGUAGE"); preferred && *preferred)
        for (const std::string& entry : SplitAny(preferred, ":", EmptyParts::Drop))
            if (const std::string language = WithoutCodeset(entry); !language.empty())
                return language;
    return locale;
}

DeviceInfo DescribeThisMachine()
{
    utsname system{};
    uname(&system);
    const int memory = SDL_GetSystemRAM();
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    return {.platform = Platform::Linux,
            .operatingSystem = fmt::format("{} {} {}", system.sysname, system.release, system.machine),
            .locale = MessagesLocale(),
            .name = system.nodename,
            .model = ReadFact("/sys/class/dmi/id/product_name"),
            .board = ReadFact("/sys/class/dmi/id/board_name"),
            .uniqueIdentifier = UniqueIdentifier(),
            .processorType = ReadFact("/proc/cpuinfo", "model name"),
            .processorCount = SDL_GetCPUCount(),
            .memoryMegabytes = memory,
            .isLowOnMemory = memory <= kLowMemoryMegabytes,
            .graphicsName = GraphicsFact(GL_RENDERER),
            .graphicsVendor = GraphicsFact(GL_VENDOR),
            .graphicsVersion = GraphicsFact(GL_VERSION),
            // OpenGL ES does not tell. This is what a graphics chip that shares the memory may count on.
            .graphicsMemoryMegabytes = memory / 4,
            .maxTextureSize = maxTextureSize};
}

}  // namespace engine
