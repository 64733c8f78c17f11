#pragma once

#include "app/Game.h"
#include "app/Options.h"
#include "host/headless/HeadlessHost.h"
#include "sim/Counters.h"
#include "sim/ErrorWatch.h"
#include "sim/FrameMeter.h"

namespace grumm::sim {

struct DriverOptions {
    LaunchOptions launch;
    uint32_t seed = 1;
    DateTime date = VirtualClock::DefaultDate();
    std::optional<Display> render;  // without it nothing is drawn
    bool echoesLog = false;
};

// The game on the headless host, for a script to play. The game starts when it is first needed, so a script can set
// the scene before. The host, with its clock and its saves, lasts over a restart.
class Driver {
public:
    explicit Driver(const DriverOptions& options);
    ~Driver();

    static int64_t FramesIn(double seconds);

    // Starts the game, unless it runs.
    void Start();
    void Restart();
    // Takes the report, and quits the game.
    void Finish();

    // Both throw ScriptError at an error line that is not allowed, and when the game has quit.
    void RunFrame();
    void RunFor(double seconds);
    void FailOnErrors();

    void SetFocus(bool focused);
    void SetOnline(bool online);
    bool HasQuit() const { return m_Host.shell.wishes.quit; }
    // While it does, the game's wish to quit is overruled.
    void SetRefusesToQuit(bool refuses) { m_RefusesToQuit = refuses; }

    void BeginMeasuring();
    // As it stood when Finish was called.
    const Json& Report() const { return m_Report; }

    HeadlessHost& GetHost() { return m_Host; }
    ErrorWatch& Errors() { return m_Errors; }
    const Counters& GetCounters() const { return m_Counters; }
    // For the choices of a scripted player, which must not disturb the game's own.
    RandomSource& PlayersRandom() { return m_PlayersRandom; }

private:
    void Stop();
    Json MakeReport() const;

    ErrorWatch m_Errors;
    HeadlessHost m_Host;
    FrameMeter m_Meter;
    Counters m_Counters;
    RandomSource m_PlayersRandom;
    int m_ErrorsBeforeMeasuring = 0;
    bool m_RefusesToQuit = false;
    Json m_Report;
    std::optional<Game> m_Game;
};

}  // namespace grumm::sim
