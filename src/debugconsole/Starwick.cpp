/*
 * Collects log lines in a console model and draws the console's window over the game. Lines come
 * from the engine's log event or from the static logging calls, and both ways end in
 * EngineLogCallback, which filters, stores and may raise an alert. One component serves as the
 * shared instance, set up by its own creation or by the first call that needs it. Two frame tasks
 * draw the window and time the rendering while that component is active.
 */
#include "debugconsole/Starwick.h"

#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "engine/core/FrameTask.h"
#include "engine/gui/GuiSkin.h"

namespace grumm {

namespace {

// Before all else, so that no line of the scene's start is missed.
constexpr int kOrder = -10'000;

Static<Ref<Starwick>> s_Instance;

// Reads the stored instance directly and not through Instance(), so a frame without a console
// doesn't search the scene.
Starwick* RunningConsole()
{
    Starwick* console = s_Instance->Get();
    return console && console->IsActiveAndEnabled() ? console : nullptr;
}

void BeforeRender()
{
    if (Starwick* console = RunningConsole()) {
        Guarded(console, [console] { console->Window().Draw(); });
        // Stamped after the window's Draw, so that call is not part of the measured time.
        console->Model().profiler.StampRenderStart();
    }
}

void AfterRender()
{
    if (Starwick* console = RunningConsole())
        console->Model().profiler.SampleRender();
}

// The minus sign turns -10,000 into 10,000, the opposite end from the component's own order.
const FrameTask kBeforeRender("Console window", FrameTask::Phase::Layout, &BeforeRender, -kOrder);
const FrameTask kAfterRender("Console profiler", FrameTask::Phase::End, &AfterRender);

}  // namespace

DESCRIBE(Starwick)
{
    ORDER(kOrder);
    FIELD(m_State);
    FIELD(m_MaxLogs);
    FIELD(m_ForceToConsole);
    FIELD(m_Skin);
    FIELD(m_LogPassage);
    FIELD(m_DefaultEmailAddress);
    FIELD(m_DefaultSubject);
    FIELD(m_FPS);
    FIELD(m_TimeControls);
    FIELD(m_GameTime);
    FIELD(m_Memory);
    FIELD(m_Position);
    FIELD(m_Timer);
    FIELD(m_Custom);
    FIELD(m_Screenshot);
}

// The window keeps to the model made here, so m_Model has to be declared before m_Window: members
// are initialised in order of declaration.
Starwick::Starwick()
    : m_Model(std::make_unique<ConsoleModel>()), m_Window(std::make_unique<ConsoleWindow>(*m_Model, *this))
{
}

Starwick::~Starwick() = default;

Ref<Starwick> Starwick::Instance()
{
    if (!*s_Instance) {
        // A line may be logged before the component's OnCreated, so the first caller finds the
        // component and sets it up. The result is null if the scene has none.
        if (const Ref<Starwick> found = World::FindComponent<Starwick>())
            found->InitStarwick();
    }
    return *s_Instance;
}

void Starwick::InitStarwick()
{
    *s_Instance = this;
    // The instance is registered even when off, which spares later calls the search, but no log is
    // opened and no lines are subscribed to.
    if (m_State == eBehaviors::Off)
        return;
    m_Model->applicationPages = {};
    m_Model->log.Open(m_MaxLogs);
    // Removing any earlier subscription first keeps a repeated set-up from recording each engine
    // line twice.
    engine::Log::Written().UnsubscribeAll(this);
    engine::Log::Written().Subscribe(this, &Starwick::OnEngineLine);
}

void Starwick::OnCreated()
{
    // A second console leaves the first in place, and its own OnFrame then returns at once.
    if (!*s_Instance)
        InitStarwick();
}

// A window that opened before this, for an error of the scene's start or on the game's asking, stays open, where
// Init_Inital would close it unseen.
void Starwick::OnFirstFrame()
{
    if (m_State == eBehaviors::On)
        m_Window->ArmGesture();
    m_Window->FixTouchThreshold();
}

void Starwick::OnFrame()
{
    if (*s_Instance != this)
        return;
    m_Window->Update();
    m_Model->profiler.SampleFrame(Time::Delta());
}

void Starwick::Log(std::string_view message, bool toEngineLog)
{
    Write(LogType::Log, message, toEngineLog);
}

void Starwick::LogWarning(std::string_view message, bool toEngineLog)
{
    Write(LogType::Warning, message, toEngineLog);
}

void Starwick::LogError(std::string_view message, bool toEngineLog)
{
    Write(LogType::Error, message, toEngineLog);
}

void Starwick::LogException(const std::exception& fault, bool toEngineLog)
{
    if (const Ref<Starwick> console = Recorder(toEngineLog))
        console->EngineLogCallback(fault.what(), {}, LogType::Exception);
    else
        engine::Log::Exception(fault);
}

void Starwick::Write(LogType type, std::string_view message, bool toEngineLog)
{
    // A line takes one way only. Sent to the engine's log, it can still reach the console through
    // OnEngineLine; doing both here would record it twice.
    if (const Ref<Starwick> console = Recorder(toEngineLog))
        console->EngineLogCallback(message, {}, type);
    else
        engine::Log::Write(type, message);
}

// Null means that the line goes to the engine's log: there is no console, m_ForceToConsole is set,
// or the caller asked for it.
Ref<Starwick> Starwick::Recorder(bool toEngineLog)
{
    const Ref<Starwick> console = Instance();
    return console && !console->m_ForceToConsole && !toEngineLog ? console : nullptr;
}

// The engine has no stack to give. The path of the object that the line is about takes its place.
void Starwick::OnEngineLine(const LogLine& line)
{
    EngineLogCallback(line.text, line.where, line.type);
}

void Starwick::EngineLogCallback(std::string_view condition, std::string_view stackTrace, LogType type)
{
    if (m_State == eBehaviors::Off || m_Model->pauseLog)
        return;
    // The cast relies on both LogType enumerations using the same numeric values.
    ConsoleLog entry(condition, stackTrace, static_cast<ConsoleLog::LogType>(type), m_Model->log.PageMaskOf(condition));
    const bool alerts = m_ExceptionPopup && entry.IsFailure();
    // The entry is shown before it is moved into the log; afterwards its contents could no longer
    // be relied on.
    if (alerts)
        m_Window->ShowError(entry);
    m_Model->log.Add(std::move(entry));
    // Thrown last, so the failing line is already stored. It needs the popup too:
    // ExceptionPopup(false, true) never halts.
    if (alerts && m_ExceptionHalt)
        throw std::runtime_error("");
}

void Starwick::State(eBehaviors state)
{
    const Ref<Starwick> console = Instance();
    // Only a passive console can be switched: after Passive to On, a later call with Off changes
    // nothing.
    if (!console || console->m_State != eBehaviors::Passive)
        return;
    console->m_State = state;
    if (state == eBehaviors::On) {
        console->m_Window->Init_Inital();
    } else if (state == eBehaviors::Off) {
        console->m_Model->log.Discard();
        console->m_Model->user.DiscardAllButVariables();
    }
}

void Starwick::ExceptionPopup(bool show, bool halt)
{
    if (const Ref<Starwick> console = Instance()) {
        console->m_ExceptionPopup = show;
        console->m_ExceptionHalt = halt;
    }
}

}  // namespace grumm
