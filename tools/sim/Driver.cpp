/*
 * Owns the host, the log and at most one running world, either the game or a stage, and moves them
 * forward a frame at a time. Calls that need a world go through Start, which does nothing while
 * one runs and throws after a quit until a restart, a change of device or a stage clears that.
 * Stop is the one way down: it ends the world, saves the store and clears the wishes. RunFrame
 * ties the parts together: time, autopilot, meter, world, counters, the wish to quit and at last
 * the errors.
 */
#include "sim/Driver.h"

#include "engine/assets/Scenes.h"
#include "engine/render/Graphics.h"
#include "profile/user/User.h"
#include "sim/SavedValues.h"
#include "sim/StateHash.h"

#include <cmath>
#include <fmt/format.h>

namespace grumm::sim {
namespace {

constexpr double kBytesPerMegabyte = 1 << 20;
constexpr int kMainScene = 1;

std::string LogPath(const std::string& home)
{
    return home.empty() ? std::string() : Folders::Under(home).LogFilePath();
}

HeadlessHost MakeHost(const std::string& home)
{
    return home.empty() ? HeadlessHost() : HeadlessHost(home);
}

// A stand-in server is told the virtual date before each transfer. Any other service on this machine just refuses it.
void ShareClockWithServer(HeadlessHost& host)
{
    // The handler keeps a reference to the host, so it must be given the driver's own host, which
    // stays in place as long as its network does. The answer to the clock's request is ignored,
    // and its deadline bounds the wait when nothing replies.
    host.network.AnswerWith([&host](const HttpRequest& request) {
        constexpr double kControlSeconds = 2;
        host.network.Fetch({.url = host.shell.launch.serverUrl + "/control/clock",
                            .body = std::to_string(DateTime::UtcNow().ToEpochMilliseconds()),
                            .deadlineSeconds = kControlSeconds});
        return host.network.Fetch(request);
    });
}

void Configure(HeadlessHost& host, const DriverOptions& options)
{
    const LaunchSettings& settings = options.launch.settings;
    host.clock.SetSeed(options.seed);
    host.clock.SetDate(options.date);
    host.display = options.render.value_or(Display());
    host.device.processorCount = options.processors;
    host.shell.launch.isEditor = settings.isEditor;
    if (!options.launch.data.empty())
        host.SetDataFolder(options.launch.data);
    if (!settings.settingsFile.empty())
        host.shell.launch.settingsFile = settings.settingsFile;
    if (!settings.serverUrl.empty())
        host.SetServer(settings.serverUrl);
    if (IsLoopback(settings.serverUrl))
        ShareClockWithServer(host);
    host.faults.FailWrite(options.failingWrite);
    // The path is copied into the handler because the options belong to the caller and may be gone
    // when the write comes.
    if (options.killingWrite > 0)
        host.faults.KillAtWrite(options.killingWrite, [&host, path = options.lastWordsPath](bool inStore) {
            WriteLastWords(path, *host.store, inStore);
        });
}

Json WholeIfItIs(double number)
{
    // Counters are doubles, yet most of them count things: 12.0 is reported as the integer 12, and
    // 12.5 stays as it is.
    return number == std::trunc(number) ? Json(int64_t(number)) : Json(number);
}

}  // namespace

// The player's seed is the game's with every bit of its 64-bit form flipped: seed 1 becomes
// 0xFFFFFFFFFFFFFFFE. The two sources differ, and both still follow from one number. The log comes
// before the host, so it is there to take what the host logs while it is being made.
Driver::Driver(const DriverOptions& options)
    : m_Errors(LogPath(options.launch.home), options.echoesLog), m_Host(MakeHost(options.launch.home)),
      m_PlayersRandom(~uint64_t{options.seed}), m_DrawsEveryFrame(options.render)
{
    Configure(m_Host, options);
    if (m_DrawsEveryFrame || options.takesShots)
        m_Surface.emplace();
    // Asked after Configure, which may have named a server.
    if (!m_Host.network.IsReachable())
        m_Errors.AllowOfflineErrors();
}

// Members are destroyed in reverse order, so the stage and the game go before the surface, the
// host and the log. Keep those two declared last.
Driver::~Driver() = default;

void Driver::Start()
{
    if (m_HasQuit)
        throw ScriptError("the game has quit");
    if (IsRunning())
        return;
    m_Game.emplace();
    // Distance belongs to one run, so it starts again with the game. The other counters go on over
    // restarts.
    m_Tally = {};
    m_Counters.distance = 0;
}

void Driver::Stop()
{
    // The host outlives the game, so the focus is given back while there is a world to tell, and
    // the next game begins with it. SetFocus calls Start, which returns at once because something
    // still runs.
    if (IsRunning() && !m_Host.HasFocus())
        SetFocus(true);
    m_Game.reset();
    m_Stage.reset();
    // Saved after the game is gone, so that whatever it stores on its way out is kept.
    m_Host.store->Save();
    // A wish to quit that was left standing would end the next game after its first frame.
    m_Host.shell.wishes = {};
}

void Driver::Restart()
{
    Stop();
    m_HasQuit = false;
    Start();
}

void Driver::ChangeDevice()
{
    // The old game must end first, or its last save would land on the new device.
    Stop();
    m_HasQuit = false;
    m_Host.BecomeAnotherDevice();
    Start();
}

void Driver::ShowOnStage(const std::string& asset, float turn)
{
    Stop();
    m_HasQuit = false;
    m_Stage.emplace(asset, turn);
}

// The report comes first: once the game is stopped, its live objects and its state hash would read
// 0.
void Driver::Finish()
{
    m_Report = MakeReport();
    Stop();
}

void Driver::RunFrame()
{
    Start();

    const float seconds = m_FrameSeconds[m_NextFrame];
    // The lengths are taken in a circle: with 0.02 and 0.1 the frames last 0.02, 0.1, 0.02 and so
    // on. The place moves on even when AdvanceTime lets no frame run.
    m_NextFrame = (m_NextFrame + 1) % m_FrameSeconds.size();
    if (m_Host.AdvanceTime(seconds)) {
        if (m_Surface)
            Graphics::SetScreenSkipped(!m_DrawsEveryFrame && !m_IsShooting);
        // The autopilot acts before the meter begins, so its own cost is not counted as the
        // game's.
        m_Autopilot.Act();
        m_Meter.BeginFrame();
        GetWorld().RunFrame(seconds);
        m_Meter.EndFrame();
        ++m_Counters.frames;
        m_Tally.Update(m_Counters);
    }
    if (m_Host.shell.wishes.quit && m_RefusesToQuit) {
        m_Host.shell.wishes.quit = false;
    } else if (m_Host.shell.wishes.quit) {
        // As a desktop's loop ends: the game is taken down after this frame, with its quit hooks and a save.
        Stop();
        // Set only after Stop, which may go through SetFocus to Start, and Start throws once this
        // is true.
        m_HasQuit = true;
    }
    FailOnErrors();
}

void Driver::SetFrameSeconds(std::vector<float> seconds)
{
    // An empty list is ignored, since RunFrame indexes the list and takes a remainder by its size.
    if (!seconds.empty()) {
        m_FrameSeconds = std::move(seconds);
        m_NextFrame = 0;
    }
}

void Driver::RunFor(double seconds, const std::function<bool()>& done)
{
    Start();
    // A frame runs when more than half of it lies within the time, as a count of frames rounds.
    constexpr double kSlack = 1e-9;
    // With frames of 0.5 seconds, 1.25 seconds run three frames and 1.2 run two. `done` is asked
    // before each frame, so none runs if it already holds.
    for (double spent = 0; spent + m_FrameSeconds[m_NextFrame] / 2.0 <= seconds + kSlack && !(done && done());) {
        spent += m_FrameSeconds[m_NextFrame];
        RunFrame();
    }
}

void Driver::FailOnErrors()
{
    if (const std::optional<std::string> error = m_Errors.TakeFailure())
        throw ScriptError(*error);
}

void Driver::Shoot(const std::string& path)
{
    // Lets RunFrame draw this frame even when the driver otherwise skips the screen.
    m_IsShooting = true;
    RunFrame();
    m_IsShooting = false;

    const Image picture = Graphics::Screenshot();
    if (picture.pixels.empty())
        throw ScriptError("nothing has been drawn");
    if (!m_Host.files.Write(path, picture.EncodePng()))
        throw ScriptError("cannot write " + path);
}

void Driver::WriteSetting(const std::string& key, const SettingValue& value)
{
    Start();
    const bool hasRun = Time::FrameCount() > 0;
    if (!User::Instance() && !hasRun)
        Scenes::LoadNow(kMainScene);
    else if (Scenes::IsLoading())
        RunFrame();

    User::Instance()->SetSetting(key, value);
    if (hasRun)
        User::Instance()->OnCloudDataDownloaded.Raise();
}

void Driver::SetFocus(bool focused)
{
    Start();
    m_Host.SetFocus(GetWorld(), focused);
}

void Driver::SetOnline(bool online)
{
    // Checked before anything changes. Going online again does not take back the offline errors
    // once allowed, because the list of allowed texts only grows.
    if (online && m_Host.shell.launch.serverUrl.empty())
        throw ScriptError("there is no network without --server");
    m_Host.network.SetStalled(false);
    m_Host.network.SetOnline(online);
    if (!online)
        m_Errors.AllowOfflineErrors();
}

// The meter and the error count start afresh from here, while the counters and the number of
// writes still cover the whole script.
void Driver::BeginMeasuring()
{
    m_Meter.Reset();
    m_ErrorsBeforeMeasuring = m_Errors.Count();
}

Json Driver::MakeReport() const
{
    Json report = Json::Object();
    for (const auto& [name, counter] : Counters::kAll)
        report.Set(name, WholeIfItIs(m_Counters.*counter));
    m_Meter.AddTo(report);

    const MemoryUse memory = m_Host.shell.MeasureMemory();
    report.Set("errors", m_Errors.Count() - m_ErrorsBeforeMeasuring);
    report.Set("writes", m_Host.faults.Count());
    report.Set("live_objects", IsRunning() ? World::LiveObjectCount() : 0);
    report.Set("rss_mb", double(memory.resident) / kBytesPerMegabyte);
    report.Set("peak_rss_mb", double(memory.peakResident) / kBytesPerMegabyte);
    report.Set("state_hash", fmt::format("{:016x}", IsRunning() ? HashState() : 0));
    return report;
}

}  // namespace grumm::sim
