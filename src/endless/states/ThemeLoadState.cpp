/*
 * Runs a theme change as a state machine inside a tunnel. PushState stores the request, OnPush
 * asks for the first state, and ChangeState enters whatever m_NextState names. After the lead-in
 * piece the state waits until the hero is deep enough in the tunnel, steps the load while
 * EnqueueTracks lays further pieces, then queues the rest of the tunnel with its exit and pops
 * itself. FadeOutToLoad uses the load's timer, so a load must have begun before it runs.
 */
#include "endless/states/ThemeLoadState.h"

#include "base/Signal.h"
#include "bundles/resman/ResMan.h"
#include "endless/states/EndlessState.h"
#include "endless/themes/EndlessThemePackage.h"
#include "engine/gui/Gui.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"
#include "ui/screens/themes/ThemeNamePopup.h"

namespace grumm {

namespace {

EndlessTrackNodeDataPtr TunnelNodeData()
{
    return std::make_shared<EndlessTrackNodeData>(EndlessThemeDescriptor::CreateTransition());
}

bool IsPauseMenuShown()
{
    const Ref<PauseMenu> menu = PauseMenu::Instance();
    return menu && menu->IsScreenActive();
}

}  // namespace

DESCRIBE(ThemeLoadStateData::Tunnel)
{
    FIELD(leadInTrack);
    FIELD(repeatTrack);
    FIELD(exitTrack);
}

DESCRIBE(ThemeLoadStateData)
{
    FIELD(tunnelTrackLeft);
    FIELD(tunnelTrackRight);
    FIELD(fadedOutYieldTime);
    FIELD(realTimeYieldTime);
    FIELD(maxResourcesUnloadPerFrame);
    FIELD(loadTrackDistance);
    FIELD(fadeDistance);
}

DESCRIBE(ThemeLoadState) {}

void ThemeLoadState::Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack,
                                Ref<ThemeLoadStateData> data)
{
    Super::Initialise(std::move(target), std::move(stateStack));
    m_Data = std::move(data);
}

void ThemeLoadState::PushState(float transitionLength, bool useLeftTunnelTrack,
                               const EndlessThemeDescriptor& unloadTheme, const EndlessThemeDescriptor& loadTheme,
                               Vec2 initialTrackOffset)
{
    m_TransitionLength = transitionLength;
    m_UseLeftTunnelTrack = useLeftTunnelTrack;
    m_UnloadTheme = unloadTheme;
    m_LoadTheme = loadTheme;
    m_InitialTrackOffset = initialTrackOffset;
    m_RepeatTrackLengthAdded = 0;
    // Cleared before the push, since OnPush sets m_NextState to the first state and a later reset
    // would wipe that out.
    m_State = m_NextState = State::None;
    m_LoadOperation.reset();
    m_StateStack->PushState(this);
}

void ThemeLoadState::OnPush()
{
    m_FinishLoadAction = nullptr;
    m_RepeatTrackCriteria = nullptr;
    m_IsPauseScreenBlocked = false;
    GameController::Instance()->RegisterGameExitDelegate({this, &ThemeLoadState::OnGameExitStarted});
    m_NextState = State::WaitForPrevThemeFinish;
}

void ThemeLoadState::OnPop()
{
    GameController::Instance()->DeRegisterGameExistDelegate({this, &ThemeLoadState::OnGameExitStarted});
    m_IsPauseScreenBlocked = false;
}

// Only a running load delays the exit. The callback is kept until ChangeState leaves Load, and the
// larger time budget shortens the wait. The timer exists by then, because BeginLoad creates it in
// the same ChangeState call that enters Load.
void ThemeLoadState::OnGameExitStarted(Callback<> onReadyForExit)
{
    if (m_State != State::Load) {
        onReadyForExit();
        return;
    }
    m_FinishLoadAction = std::move(onReadyForExit);
    m_LoadYieldTimer->maxProcessTime = m_Data->fadedOutYieldTime;
}

const ThemeLoadStateData::Tunnel& ThemeLoadState::Tunnel() const
{
    return m_UseLeftTunnelTrack ? m_Data->tunnelTrackLeft : m_Data->tunnelTrackRight;
}

// A state's work comes before the change, so a state entered here does its first waiting or
// loading in a later update.
void ThemeLoadState::UpdateStateForeground()
{
    Super::UpdateStateForeground();
    if (m_State == State::Load)
        ContinueLoad();
    else if (m_State == State::WaitForPrevThemeFinish)
        WaitForPrevTheme();
    ChangeState();
}

void ThemeLoadState::WaitForPrevTheme()
{
    // Once the run is being left nobody would wait for a load, and the menu would find half a theme.
    if (GameController::Instance()->state() == GameController::State::ExitGame)
        return;
    const Ref<TrackNode> node = m_Target->CurrentNode();
    const float travel = node->GetApproximateTravelInTrack(GrummController::Instance()->GetGrummCollisionFront());
    // Measured from the front of the hero's collision: at 18 into the tunnel nothing happens, at
    // 21 the track behind is culled and the load is requested.
    if (IsTransition(*node) && node->GetApproximateLengthFromTravelInTrack(travel) > kTrackVisibleDistanceBehind) {
        m_Target->Builder()->CullBefore(node);
        m_NextState = State::Load;
    }
}

void ThemeLoadState::ContinueLoad()
{
    // The pause menu is tested first, so an open menu holds the load still. Step returns false
    // once the load is done.
    if (!IsPauseMenuShown() && !m_LoadOperation->Step())
        m_NextState = State::AddTunnelTracks;
}

void ThemeLoadState::ChangeState()
{
    if (m_NextState == State::None)
        return;
    if (m_State == State::Load) {
        m_LoadOperation.reset();
        m_FinishLoadAction();
    }
    m_State = std::exchange(m_NextState, State::None);
    if (m_State == State::WaitForPrevThemeFinish)
        AddLeadInTrack();
    else if (m_State == State::Load)
        BeginLoad();
    else if (m_State == State::AddTunnelTracks)
        AddTunnelTracks();
}

void ThemeLoadState::AddLeadInTrack()
{
    // The offset is meant for the piece just queued, which is at the back only if the count is
    // above 0.
    if (m_Target->EnqueueOneTrack(TunnelNodeData(), Tunnel().leadInTrack).count > 0)
        m_Target->PeekBackTrackInQueue()->trackOffset = Vec3(m_InitialTrackOffset, 0);
    else
        Log::Error(Format("[ThemeLoadState] Did not find any track for ThemeLoadStateData leading track {0} Data:{1}",
                          m_UseLeftTunnelTrack ? "Left" : "Right", m_Data->Name()),
                   m_Data.Get());
}

void ThemeLoadState::BeginLoad()
{
    EndlessState::SaveTheme(m_LoadTheme);
    m_LoadYieldTimer = YieldTimer::Create(m_Data->realTimeYieldTime);
    m_LoadOperation.emplace(m_UnloadTheme, m_LoadTheme, m_Target->ThemePackage(), m_Target, m_LoadYieldTimer,
                            Callback<>(this, &ThemeLoadState::OnJudderFinished), m_Data->maxResourcesUnloadPerFrame);
    // Points into m_Data, which must outlive it. Lead-in pieces are repeated until the operation
    // calls OnJudderFinished, which switches to repeatTrack.
    m_RepeatTrackCriteria = &Tunnel().leadInTrack;
}

void ThemeLoadState::AddTunnelTracks()
{
    // Pieces laid during the load count towards the length, the first lead-in piece does not. For
    // a transition of 100, 70 laid leaves 30 to add, and 130 laid leaves nothing.
    if (const float rest = m_TransitionLength - m_RepeatTrackLengthAdded; rest > 0)
        m_Target->EnqueueTrack(TunnelNodeData(), Tunnel().repeatTrack, rest, EndlessTrackController::kNoLimit);
    const std::string& effectsName = m_LoadTheme.GetEffectsName(m_Target->ThemePackage());
    m_Target->EnqueueOneTrack(std::make_shared<EndlessTrackNodeData>(m_LoadTheme, effectsName), Tunnel().exitTrack);
}

bool ThemeLoadState::EnqueueTracks()
{
    if (m_State == State::AddTunnelTracks) {
        m_StateStack->PopState();
        return false;
    }
    // Lays a single piece, and only when at most one layer is ahead, so the tunnel grows with the
    // hero's progress and not with the number of calls.
    if (m_State == State::Load && m_Target->Builder()->FindLayersAhead() <= 1)
        m_RepeatTrackLengthAdded += m_Target->EnqueueOneTrack(TunnelNodeData(), *m_RepeatTrackCriteria).length;
    return true;
}

Routine ThemeLoadState::FadeOutToLoad()
{
    m_IsPauseScreenBlocked = true;
    UI::Instance()->GetHUDEndlessPage()->HideMenu();
    ThemeNamePopup::Instance()->Setup(m_LoadTheme);
    ThemeNamePopup::Instance()->ShowMenu();

    Signal faded;
    // The time to cover fadeDistance at the current speed: 15 at speed 10 gives 1.5 seconds. The
    // floor of 1 prevents a division by zero and limits that fade to 15 seconds.
    const float seconds = m_Data->fadeDistance / std::max(GrummController::Instance()->CurrentVelocity(), 1.0f);
    UI::Instance()->m_MainFade->FadeScreen(true, Color::Black(), faded.Raiser(), 0, seconds);
    while (!faded.WasRaised()) {
        m_LoadYieldTimer->ForceYield();
        co_yield Wait::Frame();
    }
    // Follows the completed fade, so the hero's jump and the halt stay unseen. Only then is the
    // load given the larger time budget.
    ParkHeroInTunnel();
    Time::SetScale(0);
    m_LoadYieldTimer->maxProcessTime = m_Data->fadedOutYieldTime;
}

// Puts the hero as far into the track as WaitForPrevTheme asks for before a load, which keeps the
// previous theme out of sight.
void ThemeLoadState::ParkHeroInTunnel()
{
    TrackBuilder& builder = *m_Target->Builder();
    if (IsTransition(*builder.Current()))
        builder.CullBefore(builder.Current());
    else
        builder.SetCurrentNode(m_Target->GetNextTrackNode(), 0);
    GrummController::Instance()->ResetCamera();
    GameController::Instance()->SetGrummToEndlessCurrentNode(kTrackVisibleDistanceBehind);
}

void ThemeLoadState::DrawMiniOverview(Gui& gui) const
{
    gui.Label("ThemeLoadState: " + EnumName(m_State));
    // The operation exists from BeginLoad until Load is left, and the criteria are null from
    // OnPush until BeginLoad, so both need a test.
    if (m_LoadOperation)
        gui.Label("Load Job:" + m_LoadOperation->PeekTopJobDescription());
    gui.Label("Repeat Tracks: " + (m_RepeatTrackCriteria
                                       ? ResMan::PrettyAssetName(m_RepeatTrackCriteria->laneItemPathContains)
                                       : "(none)"));
}

}  // namespace grumm
