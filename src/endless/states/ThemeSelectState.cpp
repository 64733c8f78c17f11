/*
 * Offers the hero a fork and acts on the choice. PushState draws a theme for each tunnel from a
 * queue shared between runs, OnPush connects the triggers and the entrance models, and
 * EnqueueTracks lays the fork when track runs short. A tunnel's trigger then queues the world's
 * bends, reports the theme and hands over to ThemeLoadState, while the boss's trigger only sets a
 * flag that a foreground update turns into the fight.
 */
#include "endless/states/ThemeSelectState.h"

#include "base/random/RandomUtils.h"
#include "bundles/resman/ResMan.h"
#include "endless/EndlessTrackController.h"
#include "endless/states/ThemeLoadState.h"
#include "endless/themes/EndlessThemePackage.h"
#include "endless/themes/ThemeTunnels.h"
#include "engine/device/Prefs.h"
#include "game/GameController.h"
#include "game/boss/Morwen.h"
#include "game/dailyword/LetterPickupManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {

namespace {

using BendPlane = TrackCurveAnimator::BendPlane;

// Forgets each of them, in the profile or, before there is one, in the device store.
template <class... T>
void Forget(const Setting<T>&... settings)
{
    const Ref<User> user = User::Instance();
    ((user ? user->Delete(settings) : Prefs::Delete(settings)), ...);
}

Static<std::vector<EndlessThemeDescriptor>> s_GlobalThemeQueue;
Static<size_t> s_GlobalThemeQueueRequests;  // since the last shuffle

bool IsBossUnlocked()
{
    return Morwen::IsUnlocked();
}

}  // namespace

DESCRIBE(ThemeSelectStateData)
{
    // Indexed by tunnel id through at(), so it needs an entry for 0 and one for 1.
    FIELD(entryTrackOutputOffsets);
    FIELD(maxBendXZ);
    FIELD(entranceModelPath);
    FIELD(entryTrackTransitionOnly);
    FIELD(entryTrackBoss);
    FIELD(entryTrackBossUnlocked);
}

DESCRIBE(ThemeSelectState) {}

// The boss is offered only while unlocked and not yet played in this run. With day 41 stored and a
// word day of 42 the result is BossUnlocked; once SaveShownBossDay has stored 42, it is
// BossNormal.
ThemeSelectState::Mode ThemeSelectState::GetPendingMode()
{
    if (!IsBossUnlocked() || GameController::Instance()->BossPlayCounterThisRun > 0)
        return Mode::ThemeTransition;
    const int lastShownDay = User::Instance()->Get(keys::kLastBossUnlockedDay);
    return lastShownDay == LetterPickupManager::Instance()->WordDayOfYear() ? Mode::BossNormal : Mode::BossUnlocked;
}

// Runs when the hero enters a tunnel or starts the boss, not when the fork is laid, so a fork that
// was not reached leaves the day unsaved. So does a forced mode.
void ThemeSelectState::SaveShownBossDay() const
{
    if (m_ForceMode == Mode::None && m_Mode == Mode::BossUnlocked)
        User::Instance()->Set(keys::kLastBossUnlockedDay, LetterPickupManager::Instance()->WordDayOfYear());
}

void ThemeSelectState::ResetLetterPickups()
{
    Forget(keys::kDailyWordDay, keys::kDailyWordProgress, keys::kLastBossUnlockedDay, keys::kDailyWordLastComplete,
           keys::kBossUnlocked);
}

void ThemeSelectState::InitialiseGlobalThemeQueue(const EndlessThemePackage& package)
{
    // An empty package leaves the queue empty, and GetNextThemeFromGlobalQueue then falls back to
    // the current theme.
    if (!s_GlobalThemeQueue->empty())
        return;
    *s_GlobalThemeQueue = package.GetAllDescriptors();
    Random_Shuffle::Shuffle(*s_GlobalThemeQueue);
}

EndlessThemeDescriptor ThemeSelectState::GetNextThemeFromGlobalQueue(const EndlessThemeDescriptor& currentTheme)
{
    std::vector<EndlessThemeDescriptor>& queue = *s_GlobalThemeQueue;
    // The current sub-theme is passed over unless it is the sole entry in the queue.
    const auto found = std::ranges::find_if(queue, [&](const EndlessThemeDescriptor& theme) {
        return ThemeManager::Instance()->IsThemeDescriptorAvailable(theme) &&
               (queue.size() == 1 || !theme.IsSameSubTheme(currentTheme));
    });
    if (found == queue.end())
        return currentTheme;

    // Copied before the rotation, which moves the entry to the back and keeps the others in order.
    // With A B C available and A current, the first call yields B and leaves A C B, and the second
    // yields C.
    const EndlessThemeDescriptor next = *found;
    std::rotate(found, found + 1, queue.end());
    // Reshuffles after as many successful draws as there are themes; a fallback to the current
    // theme is not counted.
    if (++*s_GlobalThemeQueueRequests >= queue.size()) {
        Random_Shuffle::Shuffle(queue);
        *s_GlobalThemeQueueRequests = 0;
    }
    return next;
}

void ThemeSelectState::Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack,
                                  Ref<ThemeSelectStateData> data)
{
    Super::Initialise(std::move(target), std::move(stateStack));
    m_Data = std::move(data);
    InitialiseGlobalThemeQueue(m_Target->ThemePackage());
    if (m_Target->ThemePackage().GetAllDescriptors().empty())
        Log::Error("expected at least 1 theme", this);
}

void ThemeSelectState::PushState(float transitionLength, const EndlessThemeDescriptor& startTheme,
                                 ThemeSelected onThemeSelected, Mode forceMode)
{
    m_TransitionLength = transitionLength;
    m_StartTheme = startTheme;
    // Filled before the push, because the entrance function that OnPush installs reads these
    // entries.
    for (TunnelData& tunnel : m_ChosenTunnelData)
        tunnel = GetTunnelDataForDescriptor(GetNextThemeFromGlobalQueue(startTheme));
    m_ForceMode = forceMode;
    m_ThemeSelectedAction = std::move(onThemeSelected);
    m_StateStack->PushState(this);
}

ThemeSelectState::TunnelData
ThemeSelectState::GetTunnelDataForDescriptor(const EndlessThemeDescriptor& descriptor) const
{
    const auto main = EndlessThemeDescriptor::CreateTheme(descriptor.ThemeIndex(), descriptor.SubThemeIndex(), false);
    return {main, main.GetThemeContext(m_Target->ThemePackage())};
}

void ThemeSelectState::OnPush()
{
    m_State = eState::DequeueingTrack;
    m_BossStartPending = false;
    m_Mode = Mode::None;
    ThemeSelectTrigger::OnThemeSelected().Subscribe(this, &ThemeSelectState::OnTunnelEntered);
    ThemeSelectTrigger::OnBossSelected().Subscribe(this, &ThemeSelectState::OnBossSelected);
    ThemeTunnelPlaceholder::GetTunnelEntranceModelTemplateFunc() = [self = Ref<ThemeSelectState>(this)](int tunnelId) {
        return self ? self->GetTunnelEntranceModelTemplate(tunnelId) : nullptr;
    };
}

void ThemeSelectState::OnPop()
{
    ThemeSelectTrigger::OnThemeSelected().UnsubscribeAll(this);
    ThemeSelectTrigger::OnBossSelected().UnsubscribeAll(this);
    ThemeTunnelPlaceholder::GetTunnelEntranceModelTemplateFunc() = nullptr;
    m_ThemeSelectedAction = nullptr;
}

void ThemeSelectState::UpdateStateForeground()
{
    Super::UpdateStateForeground();
    // Clearing the flag as it is read makes one selection start one fight, and keeps the pop out
    // of the trigger's event.
    if (std::exchange(m_BossStartPending, false))
        StartBoss();
}

void ThemeSelectState::StartBoss()
{
    SaveShownBossDay();
    GameController::Instance()->StartBoss();
    WorldBend().EnqueueBend(BendPlane::xz, 0);
    m_StateStack->PopState();
}

bool ThemeSelectState::EnqueueTracks()
{
    // Lays one fork per push: in TunnelSelect the state just waits. Before that it holds back
    // while pieces are still queued or no track is missing ahead.
    if (m_State == eState::TunnelSelect || m_Target->TrackQueueCount() > 0 || GetTrackShortageAhead() <= 0)
        return true;
    AddTransitionEntryTracks();
    return false;
}

void ThemeSelectState::AddTransitionEntryTracks()
{
    // Decided as the fork is laid and not at the push, so a boss unlocked or fought in between is
    // taken into account.
    m_Mode = m_ForceMode == Mode::None ? GetPendingMode() : m_ForceMode;
    const EndlessTrackCriteriaData& criteria = m_Mode == Mode::BossUnlocked ? m_Data->entryTrackBossUnlocked
                                               : m_Mode == Mode::BossNormal ? m_Data->entryTrackBoss
                                                                            : m_Data->entryTrackTransitionOnly;
    const std::string& effectsName = m_Target->ThemePackage().Transition().EffectsName();
    m_Target->EnqueueOneTrack(std::make_shared<EndlessTrackNodeData>(m_StartTheme, effectsName), criteria);
    m_State = eState::TunnelSelect;
}

Ref<SceneObject> ThemeSelectState::GetTunnelEntranceModelTemplate(int tunnelId) const
{
    // Both tunnels use the same path; the theme context decides which model is loaded. A failed
    // load is logged and gives null.
    const Context& context = GetChosenTunnel(tunnelId).themeContext;
    const std::string& path = m_Data->entranceModelPath;
    const Ref<SceneObject> entrance = ResMan::Instance()->LoadObjectWithContext<SceneObject>(context, path);
    if (!entrance)
        Log::Error(Format("Expected Theme Tunnel entrance in theme {0} at path: {1}", context, path));
    return entrance;
}

void ThemeSelectState::OnTunnelEntered(int tunnelId)
{
    SaveShownBossDay();
    const EndlessThemeDescriptor chosen = GetChosenTunnel(tunnelId).themeDescriptor;
    const Vec2 offset = m_Data->entryTrackOutputOffsets.at(tunnelId);
    // An unset length is only logged. Passed on as -1, it makes ThemeLoadState add no repeat
    // pieces after the load.
    if (m_TransitionLength == -1)
        Log::Error("[Track] transitionLength has not been set. It should be set when pushed.", this);

    EnqueueTunnelBends(tunnelId);
    // OnPop clears m_ThemeSelectedAction, so the callback has to run before the pop. The pop in
    // turn precedes the next push, so that it removes this state and not the load state.
    m_ThemeSelectedAction(chosen);
    m_StateStack->PopState();
    m_Target->GetThemeLoadState()->PushState(m_TransitionLength, tunnelId == 0, m_StartTheme, chosen, offset);
}

// The tunnel swings away from the side on which the next theme rests, and then back.
void ThemeSelectState::EnqueueTunnelBends(int tunnelId) const
{
    const EndlessSubTheme& next = GetChosenTunnel(tunnelId).themeDescriptor.GetSubTheme(m_Target->ThemePackage());
    const EndlessThemeTransition& transition = m_Target->ThemePackage().Transition();
    // With limits of 3 and -3, a next theme resting at 2 gives the bends -3, 3, 2; one resting at
    // -2 gives 3, -3, -2.
    std::array swings{transition.CurveBendXZMax(), transition.CurveBendXZMin()};
    if (next.CurvedWorldBendXZ() > 0)
        std::ranges::reverse(swings);

    // The left tunnel takes the negative bend, for which GetBendExcludeCategories rules out pieces
    // that require a bend to the right.
    WorldBend().EnqueueBend(BendPlane::yz, tunnelId == 0 ? -next.MaxCurvedWorldBendYZ() : next.MaxCurvedWorldBendYZ());
    for (const float bend : {swings[0], swings[1], next.CurvedWorldBendXZ()})
        WorldBend().EnqueueBend(BendPlane::xz, bend);
}

}  // namespace grumm
