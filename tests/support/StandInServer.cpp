/*
 * Runs the server as a child process and speaks to it over HTTP. Start forks, waits for the
 * address that the child prints as its first line, and keeps it in m_Url, on which Fetch and
 * Control build their requests. Stop ends the child and waits for it, and Restart joins the two.
 */
#include "support/StandInServer.h"

#include "engine/core/DateTime.h"
#include "host/headless/VirtualClock.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace grumm {

namespace fs = std::filesystem;

namespace {

fs::path MakeTemporaryFolder()
{
    std::string path = fs::temp_directory_path() / "grumm-server-XXXXXX";
    if (!mkdtemp(path.data()))
        throw std::runtime_error("cannot make " + path);
    return path;
}

std::string ReadLine(int descriptor)
{
    std::string line;
    // End of file ends the line as a newline does, so a child that dies silently gives an empty
    // one.
    for (char character; read(descriptor, &character, 1) == 1 && character != '\n';)
        line += character;
    return line;
}

}  // namespace

StandInServer::StandInServer(std::vector<std::string> options)
    : m_Home(MakeTemporaryFolder()), m_Options(std::move(options))
{
    Start("0");
}

StandInServer::~StandInServer()
{
    Stop();
    std::error_code ignored;
    fs::remove_all(m_Home, ignored);
}

void StandInServer::AddFile(const fs::path& name, std::string_view bytes) const
{
    fs::create_directories((m_Home / name).parent_path());
    std::ofstream(m_Home / name, std::ios::binary) << bytes;
}

engine::HttpReply StandInServer::Fetch(const std::string& path, std::optional<std::string> body,
                                       engine::HttpHeaders headers)
{
    return m_Curl.Fetch({.url = m_Url + path, .body = std::move(body), .headers = std::move(headers)});
}

void StandInServer::Restart(const std::function<void()>& meanwhile)
{
    Stop();
    if (meanwhile)
        meanwhile();
    // The old port follows the last colon, so an address that ends in :4321 starts again on 4321.
    Start(m_Url.substr(m_Url.rfind(':') + 1));
}

void StandInServer::Start(const std::string& port)
{
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "../bin/grumm-server";
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0 || (m_Process = fork()) < 0)
        throw std::runtime_error("cannot start a process");
    if (m_Process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes leaves no server behind
        dup2(output[1], STDOUT_FILENO);
        std::vector<std::string> words = {program, "--port", port, "--home", m_Home};
        words.insert(words.end(), m_Options.begin(), m_Options.end());
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(1);
    }
    // While the parent holds a writing end, a read would wait for ever on a dead child.
    close(output[1]);
    m_Url = ReadLine(output[0]);
    close(output[0]);
    if (m_Url.empty())
        throw std::runtime_error(program.string() + " did not start; has it been built?");
    // A restart sets the clock back to the default date too.
    SetClock(engine::VirtualClock::DefaultDate().ToEpochMilliseconds());
}

void StandInServer::Stop()
{
    if (m_Process <= 0)
        return;
    kill(m_Process, SIGTERM);
    // Waiting keeps the old process from overlapping a new one or the removal of its home; the
    // zero makes a second Stop do nothing.
    waitpid(std::exchange(m_Process, 0), nullptr, 0);
}

void StandInServer::Control(const std::string& command, std::string body)
{
    const engine::HttpReply reply = Fetch("/control/" + command, std::move(body));
    if (!reply.error.empty())
        throw std::runtime_error("the stand-in refused " + command + ": " + reply.error);
}

}  // namespace grumm
