/*
 * Checks how a web address is handed to the desktop's opener, with a shell script in its place.
 * SetUp leaves a folder of the test's own as the whole PATH, WriteOpener puts the script there,
 * and Read gives back what the script wrote.
 */
#include "host/desktop/Browser.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in for the desktop's opener, written as a shell script, alone on the PATH.
class Browser : public testing::Test {
protected:
    void SetUp() override
    {
        m_Folder = fs::temp_directory_path() / ("grumm-browser-" + std::to_string(getpid()));
        fs::create_directories(m_Folder);
        m_Path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", m_Folder.c_str(), 1);
    }

    void TearDown() override
    {
        // PATH belongs to the whole process, so the old value is put back for the tests that
        // follow.
        setenv("PATH", m_Path.c_str(), 1);
        fs::remove_all(m_Folder);
    }

    void WriteOpener(const std::string& body)
    {
        const fs::path opener = m_Folder / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(opener, fs::perms::owner_all);
    }

    std::string Read(const std::string& name) const
    {
        std::stringstream text;
        text << std::ifstream(m_Folder / name).rdbuf();
        return text.str();
    }

    fs::path m_Folder;
    std::string m_Path;
};

TEST_F(Browser, TheAddressIsTheOpenersOneArgumentAndNoShellReadsIt)
{
    const std::string folder = m_Folder.string();
    WriteOpener("printf '%s|%s' \"$#\" \"$1\" > " + folder + "/asked");
    const std::string url = "https://grumm.example/a b;touch " + folder + "/pwned;'$(touch " + folder + "/pwned)'";
    EXPECT_TRUE(OpenInBrowser(url));
    // The count is 1 and the first argument is the whole address, so its spaces, semicolons and
    // quotes reached the opener as plain text.
    EXPECT_EQ(Read("asked"), "1|" + url);
    EXPECT_FALSE(fs::exists(m_Folder / "pwned"));
}

TEST_F(Browser, AnOpenerThatIsMissingOrFailsIsNoSuccess)
{
    // No script is written yet and the PATH holds nothing else, so there is no opener to find.
    EXPECT_FALSE(OpenInBrowser("https://grumm.example/privacy"));
    WriteOpener("exit 3");
    EXPECT_FALSE(OpenInBrowser("https://grumm.example/privacy"));
}

// Some openers stay until the browser is closed. That is success, and the game does not wait for it.
TEST_F(Browser, AnOpenerThatStaysWithTheBrowserIsASuccessAtOnce)
{
    // The full path is needed, as the PATH no longer leads to sleep.
    WriteOpener("/bin/sleep 5");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(OpenInBrowser("https://grumm.example/privacy"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace engine
