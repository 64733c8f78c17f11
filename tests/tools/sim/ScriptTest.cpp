/*
 * Plays short scripts through a real Driver and checks the text of their failures, the device
 * store and the report. Witness and Bell are the game's side: they turn frames, clicks, pauses and
 * quits into keys of the store, which the scripts read back with "expect pref". Play builds a new
 * Driver for each script and turns a ScriptError into text, so the tests compare strings. The
 * Report tests use the same path but look at the hash and the counts of work.
 */
#include "sim/Script.h"
#include "debugconsole/Starwick.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "kits/widgets/input/PointerListener.h"
#include "sim/Driver.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

namespace grumm::sim {
namespace {

using testing::HasSubstr;

// Stands in for the game: it wanders at random, and notes in the device store what happens to it.
class Witness : public Component {
    TYPE(Witness, Component);

    // Relies on a missing key, or one that holds text, reading as 0: after pref Starts "41" and a
    // restart, the script expects Starts to be 1, not 42.
    static void Count(const char* key) { Prefs::SetInt(key, Prefs::GetInt(key) + 1); }

    void OnCreated() override { Count("Starts"); }
    void OnQuit() override { Count("Quits"); }
    void OnPause(bool paused) override { Prefs::SetInt("Paused", paused); }

    void OnFrame() override
    {
        if (m_Wanders)
            GetTransform().SetPosition(GetTransform().Position() + Random::InsideUnitSphere());
        // Written on each frame, so a script must let a frame pass before it reads the key. With
        // the clock moved by 86400 seconds, one day, the script expects 2, so the driver's default
        // date has to be the first of a month.
        Prefs::SetInt("Day", DateTime::UtcNow().Day());
        // The press is looked at before the release, so if both fall in one frame, Rise is still
        // measured from this press and not from the one before.
        if (Input::WasPressed(MouseButton::Left))
            m_PressedAt = Input::MousePosition();
        if (Input::WasReleased(MouseButton::Left))
            Prefs::SetFloat("Rise", Input::MousePosition().y - m_PressedAt.y);
        if (Input::WasReleased(Key::Escape))
            Application::Quit();
        // Logs on each frame for as long as the key exists, whatever its value.
        if (Prefs::Has("Complain"))
            Starwick::LogError("The roof leaks");
        // One allocation per frame. The assignment frees the previous one, so the count per frame
        // is 1 while the memory held does not grow.
        if (Prefs::Has("Hoard"))
            m_Hoard = std::make_unique<int>();
    }

    bool m_Wanders = true;
    Vec2 m_PressedAt{0};
    std::unique_ptr<int> m_Hoard;
};

DESCRIBE(Witness)
{
    FIELD(m_Wanders);
}

// Notes in the device store that it was clicked.
class Bell : public Component, public PointerListener {
    TYPE(Bell, Component);

    // Stores the path and not a mere flag, so that a script can tell the Bell under Front from the
    // one under Back.
    void OnClick() override { Prefs::SetString("Rang", GetObject().Path()); }
};

DESCRIBE(Bell) {}

// An empty failure means that the script ran to its end. After a failure the report is left as a
// default Json.
struct Outcome {
    std::string failure;
    Json report;
};

// The path need not exist: it is the name that failures begin with, as in "test:2:", and its
// folder is where includes are looked for.
Outcome Play(std::string_view text, uint32_t seed = 1, const std::string& path = "test")
{
    DriverOptions options{.seed = seed};
    options.launch.data = Folders::OfUser().data + "/../test-data/Driver";
    Driver driver(options);
    // Only a ScriptError becomes an Outcome. The Driver is built outside the try, so an error in
    // building it reaches the test itself.
    try {
        Script(text, path).Run(driver);
        return {.report = driver.Report()};
    } catch (const ScriptError& error) {
        return {.failure = error.what()};
    }
}

TEST(Script, CommandsDoWhatTheySay)
{
    // The numbers rest on 60 frames a second: wait 0.5 gives 30. The last word of until is its
    // limit in seconds, and it stops on the first frame that fits, hence exactly 7. The store
    // outlives a restart, which is why Starts reaches 2.
    for (const char* script : {
             "# a comment\n\nwait 0.5  # another\nexpect total_frames == 30",
             "until total_frames >= 7 1\nexpect total_frames == 7",
             "expect scene Bench\nexpect object Room/Witness\nexpect not object Hidden",
             "swipe up\nexpect pref Rise >= 100\nswipe down\nexpect pref Rise <= -100",
             "key back\nexpect quit\nexpect pref Quits == 1\nrestart\nwait 1\nexpect pref Starts == 2",
             "pref Starts 41\nexpect pref Starts == 42\npref Starts \"41\"\nrestart\nexpect pref Starts == 1",
             "focus off\nwait 1\nexpect total_frames == 0\nexpect pref Paused == 1\nfocus on\nexpect pref Paused == 0",
             "clock +86400\nrestart\nwait 0.1\nexpect pref Day == 2\nexpect pref Nothing != 2",
             "allow-error roof leaks\npref Complain 1\nwait 0.1",
             "stage Doors\nwait 0.1\ntap Bell\nexpect pref Rang == Doors(Clone)/Front/Bell",
             "stage Doors\nwait 0.1\nmonkey 30\nexpect pref Rang == Doors(Clone)/Front/Bell",
             "stage Doors\nwait 0.1\ndrag Front/Bell Back/Bell\nexpect pref Rise >= 239\nexpect pref Rise <= 241",
             "monkey 300\nexpect not quit\nexpect pref Paused == 0",
         })
        EXPECT_EQ(Play(script).failure, "") << script;
}

TEST(Script, AFailureNamesItsLineAndItsCause)
{
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\nexpect total_frames <= 3", "test:2: expect total_frames <= 3: not so; found 60"},
        {"until object Hidden 0.5", "test:1: until object Hidden 0.5: not so"},
        {"allow-error the cellar\npref Complain 1\nwait 1", "test:3: wait 1: Error: The roof leaks"},
        {"key back\nwait 1", "the game has quit"},
        {"key back\ntap Bell", "the game has quit"},
        {"stage Doors\ntap Back/Bell", "reaches Doors(Clone)/Curtain"},
        {"stage Doors\ntap Cellar", "Cellar is not on the screen"},
        {"stage Nothing", "no template"},
        {"network on", "--server"},
        {"expect total_frames == 1\njump", "test:2: jump: \"jump\" is none of: wait"},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "\"soon\" is not a number"},
        {"wait -1", "negative"},
        {"restart now", "one word too many"},
        {"expect runs > 1", "none of: == != >= <="},
        {"pref Name \"open", "quote"},
        {"include missing.play", "cannot read missing.play"},
    };
    for (const auto& [script, failure] : cases)
        EXPECT_THAT(Play(script).failure, HasSubstr(failure));
}

TEST(Script, IncludesAreFoundBesideTheScriptAndCannotCircle)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("grumm-scripts-{}", getpid());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "second.play") << "wait 1\n";
    std::ofstream(folder / "circle.play") << "include circle.play\n";

    // Including one file twice in a row is no circle: each pass waits 60 frames, 120 in all.
    EXPECT_EQ(Play("include second.play\ninclude second.play\nexpect total_frames == 120", 1, folder / "main").failure,
              "");
    EXPECT_THAT(Play("include circle.play", 1, folder / "main").failure, HasSubstr("circle.play:1: "));
    std::filesystem::remove_all(folder);
}

TEST(Script, AnIncludePlaysATableRowByRow)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("grumm-rows-{}", getpid());
    std::filesystem::create_directories(folder);
    // A dollar sign in a comment, at the start of a line or after a command, must not be taken for
    // a value that is missing.
    std::ofstream(folder / "row.play")
        << "# costs $5, in a comment\nwait $seconds  # $none\nexpect total_frames == $frames\n";
    // Hands on seconds but not frames, to show that a nested include sees only the values given to
    // it by name.
    std::ofstream(folder / "nested.play") << "include row.play seconds=$seconds\n";

    // total_frames runs on across rows: 30 after the first, 30 + 60 = 90 after the second, so 91
    // must fail. That failure lists the row's values in order of name, and quotes the line with
    // $frames as written.
    const std::pair<const char*, const char*> cases[] = {
        {"include row.play seconds=0.5 frames=30\ninclude row.play seconds=1 frames=90", ""},
        {"include row.play seconds=0.5 frames=30\ninclude row.play seconds=1 frames=91",
         "row.play(frames=91 seconds=1):3: expect total_frames == $frames: not so; found 90"},
        {"include row.play seconds=1", "$frames has no value here"},
        {"include nested.play seconds=1 frames=60", "$frames has no value here"},
        {"include row.play 0.5", "\"0.5\" is not NAME=VALUE"},
        {"include row.play =0.5", "\"=0.5\" is not NAME=VALUE"},
        {"wait $seconds", "main:1: wait $seconds: $seconds has no value here"},
    };
    for (const auto& [script, failure] : cases) {
        const std::string found = Play(script, 1, folder / "main").failure;
        // An empty expectation needs a comparison of its own, since each string contains the empty
        // one.
        if (*failure)
            EXPECT_THAT(found, HasSubstr(failure)) << script;
        else
            EXPECT_EQ(found, "") << script;
    }
    std::filesystem::remove_all(folder);
}

TEST(Report, OneSeedGivesOneResult)
{
    const auto hashOf = [](uint32_t seed) { return Play("monkey 50", seed).report["state_hash"].AsString(); };
    EXPECT_EQ(hashOf(5), hashOf(5));
    EXPECT_NE(hashOf(5), hashOf(6));

    // So does a monkey with a seed of its own.
    const auto handOf = [](const char* script, uint32_t seed) {
        return Play(script, seed).report["state_hash"].AsString();
    };
    EXPECT_EQ(handOf("monkey 50 7", 5), handOf("monkey 50 7", 5));
    EXPECT_NE(handOf("monkey 50 7", 5), handOf("monkey 50 8", 5));
}

TEST(Report, CountsOnlyTheGamesWorkSinceMeasure)
{
    // The first swipe and wait must end at frame 65 for these numbers to hold: 185 - 65 = 120
    // frames, which is 2 seconds. No allocation is expected even though a swipe falls inside the
    // measured part, so the driver's own work must stay out of the count.
    const Json calm = Play("swipe up\nwait 1\nmeasure\nswipe up\nuntil total_frames >= 185 9").report;
    EXPECT_EQ(calm["frames"], 120);
    EXPECT_EQ(calm["game_seconds"], 2);
    EXPECT_EQ(calm["allocations"]["max"], 0);

    // Measures 60 calm frames and then 30 with one allocation each. A third of 90 is too few to
    // move the median from 0, but enough to put the 99th percentile at 1.
    const Json hoarding = Play("wait 1\nmeasure\nwait 1\npref Hoard 1\nwait 0.5").report;
    EXPECT_EQ(hoarding["allocations"]["p50"], 0);
    EXPECT_EQ(hoarding["allocations"]["p99"], 1);
}

}  // namespace
}  // namespace grumm::sim
