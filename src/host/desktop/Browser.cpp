#include "host/desktop/Browser.h"

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// How long the opener is given to fail. It either hands the page on and ends, or stays while the browser runs.
constexpr auto kVerdictTime = std::chrono::milliseconds(500);
constexpr auto kPollTime = std::chrono::milliseconds(10);

}  // namespace

bool OpenInBrowser(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t opener = 0;
    if (posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kVerdictTime;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended == opener)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0)
            return true;
        std::this_thread::sleep_for(kPollTime);
    }
    // Still running: the browser has it. Someone must collect the opener when it ends.
    std::thread([opener] {
        int status = 0;
        waitpid(opener, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
