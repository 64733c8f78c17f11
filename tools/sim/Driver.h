#pragma once

#include "app/Game.h"
#include "app/Options.h"
#include "host/headless/EglSurface.h"
#include "host/headless/HeadlessHost.h"
#include "profile/settings/CloudTypes.h"
#include "sim/Counters.h"
#include "sim/ErrorWatch.h"
#include "sim/FrameMeter.h"
#include "sim/Stage.h"
#include "sim/Tally.h"
#include "sim/autopilot/Autopilot.h"

namespace grumm::sim {

struct DriverOptions {
    LaunchOptions launch;
    uint32_t seed = 1;
    DateTime date = VirtualClock::DefaultDate();
    std::optional<Display> render;  // without it only the frames of shots are drawn
    int processors = 8;             // as the device tells them: the performance rules rate it by them
    bool takesShots = false;
    bool echoesLog = false;
    // Numbers of writes to the disk, counted from 1 (WriteFaults); 0 for none.
    int64_t failingWrite = 0;
    int64_t killingWrite = 0;
    std::string lastWordsPath;  // where a kill leaves what had been saved (SavedValues.h)
};

// The game on the headless host, for a script to play. The game starts when it is first needed, so a script can set
// the scene before. The host, with its clock and its saves, lasts over a restart.
class Driver {
public:
    explicit Driver(const DriverOptions& options);
    ~Driver();

    // Starts the game, unless it runs. Throws ScriptError when the game has quit.
    void Start();
    void Restart();
    // Quits, and starts again as a fresh install on another device. The clock and the server stay.
    void ChangeDevice();
    // Quits the game, and shows one template in its place until the next restart.
    void ShowOnStage(const std::string& asset, float turn);
    // Takes the report, and quits the game.
    void Finish();

    // Both throw ScriptError at an error line that is not allowed, and when the game has quit.
    void RunFrame();
    // The clock's seconds of each frame from now on, taken in turn. Several make a slow and uneven window, whose game
    // time falls behind the clock wherever a frame is longer than the engine's longest step.
    void SetFrameSeconds(std::vector<float> seconds);
    // Runs the frames that fill that many seconds of the clock, or fewer once `done` holds.
    void RunFor(double seconds, const std::function<bool()>& done = {});
    void FailOnErrors();

    // Runs one frame, and writes its picture as a PNG file.
    void Shoot(const std::string& path);

    // Before the game's first frame, it is as if it had been saved. Later, the game is told to read its settings again.
    void WriteSetting(const std::string& key, const SettingValue& value);
    void SetFocus(bool focused);
    void SetOnline(bool online);
    // The game asked to end, and has ended as on a desktop, saving on its way out. Until a restart it cannot be played.
    bool HasQuit() const { return m_HasQuit; }
    // While it does, the game's wish to quit is overruled.
    void SetRefusesToQuit(bool refuses) { m_RefusesToQuit = refuses; }

    void BeginMeasuring();
    // As it stood when Finish was called.
    const Json& Report() const { return m_Report; }

    HeadlessHost& GetHost() { return m_Host; }
    Autopilot& GetAutopilot() { return m_Autopilot; }
    ErrorWatch& Errors() { return m_Errors; }
    const Counters& GetCounters() const { return m_Counters; }
    // For the choices of a scripted player, which must not disturb the game's own.
    RandomSource& PlayersRandom() { return m_PlayersRandom; }

private:
    bool IsRunning() const { return m_Game || m_Stage; }
    World& GetWorld() { return m_Stage ? m_Stage->GetWorld() : m_Game->GetWorld(); }
    void Stop();
    Json MakeReport() const;

    ErrorWatch m_Errors;
    HeadlessHost m_Host;
    Autopilot m_Autopilot{m_Host.input};
    std::optional<EglSurface> m_Surface;
    FrameMeter m_Meter;
    Counters m_Counters;
    Tally m_Tally;
    RandomSource m_PlayersRandom;
    int m_ErrorsBeforeMeasuring = 0;
    std::vector<float> m_FrameSeconds{HeadlessHost::kFrameSeconds};
    size_t m_NextFrame = 0;  // into m_FrameSeconds
    bool m_DrawsEveryFrame;
    bool m_IsShooting = false;
    bool m_RefusesToQuit = false;
    bool m_HasQuit = false;
    Json m_Report;
    std::optional<Game> m_Game;
    std::optional<Stage> m_Stage;
};

}  // namespace grumm::sim
