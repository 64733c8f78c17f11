#include "engine/device/Application.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

Shell& TheShell()
{
    return Host::Get<Shell>();
}

// Addresses can come from the back end, and the system would open a file or start a program just as willingly.
bool IsSafeToOpen(std::string_view url)
{
    const std::string scheme = ToLower(url.substr(0, url.find(':') + 1));
    return (scheme == "http:" || scheme == "https:" || scheme == "mailto:") &&
           std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c); });
}

}  // namespace

std::string_view Application::Version()
{
    return GRUMM_VERSION;
}

const LaunchSettings& Application::Launch()
{
    return TheShell().launch;
}

void Application::Quit()
{
    TheShell().wishes.quit = true;
}

void Application::Minimise()
{
    TheShell().Minimise();
}

bool Application::OpenUrl(std::string_view url)
{
    if (IsSafeToOpen(url))
        return TheShell().OpenUrl(std::string(url));
    Log::Warning("Refused to open the address " + std::string(url));
    return false;
}

void Application::CopyToClipboard(std::string_view text)
{
    TheShell().CopyToClipboard(std::string(text));
}

int Application::SleepTimeout()
{
    return TheShell().wishes.sleepTimeout;
}

void Application::SetSleepTimeout(int timeout)
{
    TheShell().wishes.sleepTimeout = timeout;
}

int Application::TargetFrameRate()
{
    return TheShell().wishes.targetFrameRate;
}

void Application::SetTargetFrameRate(int rate)
{
    TheShell().wishes.targetFrameRate = rate;
}

std::vector<uint8_t> Application::RandomBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    TheShell().FillWithRandomBytes(bytes);
    return bytes;
}

MemoryUse Application::MeasureMemory()
{
    return TheShell().MeasureMemory();
}

}  // namespace engine
