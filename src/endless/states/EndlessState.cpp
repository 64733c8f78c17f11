/*
 * Runs the ordinary stretches of the endless track and hands over to the theme selection when a
 * transition is due. The base class calls EnqueueTracks before it lays a piece. With the queue
 * empty, that either queues another zone or, when a transition is pending or forced, calls
 * BeginTransition, which pushes ThemeSelectState and hands it SetTheme as a callback. OnPush
 * resets the indices and distances that this cycle advances. A completed daily word can cut the
 * cycle short by clearing the queue.
 */
#include "endless/states/EndlessState.h"

#include "debugconsole/Starwick.h"
#include "endless/themes/EndlessThemePackage.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/pickups/PickupManager.h"
#include "presentation/effects/EffectsManager.h"
#include "track/effects/TrackTintMgr.h"
#include "track/objects/pickups/PlaceholderPickupMgr.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {

namespace {

using Mode = ThemeSelectState::Mode;

constexpr float kTestTransitionInterval = 300 + 400;
constexpr float kNoFlightAfterTransition = 100;  // metres

}  // namespace

DESCRIBE(EndlessState) {}

void EndlessState::Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack,
                              Ref<EndlessStateData> data)
{
    Super::Initialise(std::move(target), std::move(stateStack));
    m_Data = std::move(data);
}

void EndlessState::PushState(const EndlessThemeDescriptor& theme)
{
    SetTheme(theme);
    m_StateStack->PushState(this);
}

void EndlessState::SetTheme(const EndlessThemeDescriptor& theme)
{
    m_CurrentTheme = theme;
    // A new object, not a change to the old one, so pieces that share the old data keep their
    // theme.
    m_CachedNodeData = std::make_shared<EndlessTrackNodeData>(theme);
}

void EndlessState::OnPush()
{
    ResetZonesAndTransitions();
    m_NextThemeTransitionDistance = m_LastThemeTransitionDistance = 0;

    const EndlessSubTheme& subTheme = m_CurrentTheme.GetSubTheme(m_Target->ThemePackage());
    WorldBend().SetBend(TrackCurveAnimator::BendPlane::yz, -subTheme.MaxCurvedWorldBendYZ());
    WorldBend().SetBend(TrackCurveAnimator::BendPlane::xz, subTheme.CurvedWorldBendXZ());
    SetupTheme();
    LetterPickupManager::Instance()->OnWordComplete.Subscribe(this, &EndlessState::OnDailyWordComplete);
}

void EndlessState::OnPop()
{
    ResetDistanceInTheme();
    LetterPickupManager::Instance()->OnWordComplete.Unsubscribe(this, &EndlessState::OnDailyWordComplete);
    m_PendingDailyWordCheck = false;
}

void EndlessState::SetupTheme()
{
    EndlessSubTheme& subTheme = m_CurrentTheme.GetSubTheme(m_Target->ThemePackage());
    subTheme.ApplyTextureReplacementsImmediately();
    // A theme without an effects state keeps the light and tint that are already in place.
    if (const EffectsState* effects = EffectsManager::Instance()->FindEffectsState(subTheme.EffectsName())) {
        EffectsManager::Instance()->DoEffect(*effects, {}, false, 0, 0);
        TrackTintMgr::Instance()->SetColor(effects->characterTint, 0);
    }
}

void EndlessState::ResetDistanceInTheme()
{
    // With the distance at this maximum, AddStartingTracks skips no transition, as the first is
    // not below it.
    GameController::Instance()->stats.distanceInTheme = m_Data->intialTransitionDistanceMax;
}

// The indices are -1 until this runs, and at() throws on that, so the Peek methods need a push
// before them.
void EndlessState::ResetZonesAndTransitions()
{
    // A player who has outgrown every zone starts from the first.
    m_ZoneDimIdx = std::max(NextZoneDimension(-1), 0);
    m_ZoneDimIdxPrev = -1;
    m_TransitionOrderIdx = m_TransitionCount = m_TransitionDimIdx = 0;
}

void EndlessState::UpdateStateForeground()
{
    Super::UpdateStateForeground();
    // The request is cleared whatever the mode is, and the mode is read again because it may have
    // changed since the word was completed. The base update has already run, so the emptied queue
    // takes effect in the next one.
    if (std::exchange(m_PendingDailyWordCheck, false) && ThemeSelectState::GetPendingMode() == Mode::BossUnlocked)
        ForceThemeTransitionASAP();
}

void EndlessState::OnDailyWordComplete()
{
    // The subscription lasts while another state covers this one, so only a note is made here. It
    // is acted on once this state is on top and updated.
    if (ThemeSelectState::GetPendingMode() == Mode::BossUnlocked)
        m_PendingDailyWordCheck = true;
}

void EndlessState::ForceThemeTransitionASAP()
{
    if (m_Target->TrackQueueCount() > 0)
        Starwick::Log(Format("[Track] Forcing Boss. Clearing {0} tracks from the queue", m_Target->TrackQueueCount()));
    m_Target->ClearQueue();
    m_PendingThemeLoadState = true;
}

bool EndlessState::EnqueueTracks()
{
    // What is left of a zone is laid one piece per update, since false ends the base's loop after
    // one more.
    if (m_Target->TrackQueueCount() > 0)
        return false;
    const bool isForced = m_ForceThemeTransition != Mode::None;
    if (!isForced && !m_PendingThemeLoadState) {
        EnqueueZone();
        return true;
    }
    if (!isForced)
        EnqueueTransitionIntroTrack(PeekTransitionDimensions());
    BeginTransition();
    return false;
}

const TransitionDimensions& EndlessState::PeekTransitionDimensions() const
{
    return m_Data->transitionDimensions.at(m_TransitionDimIdx);
}

const EndlessStateData::TransitionData& EndlessState::PeekTransitionOrder() const
{
    return m_Data->transitionOrder.at(m_TransitionOrderIdx);
}

void EndlessState::EnqueueTransitionIntroTrack(const TransitionDimensions& transition)
{
    if (transition.useTransitionEndTrack)
        EnqueueSetPiece(transition.endLaneItemRequirements, transition.endLaneItemExclusions);
}

void EndlessState::BeginTransition()
{
    const TransitionDimensions& transition = PeekTransitionDimensions();
    // Measured after any intro piece is queued, so that the distance includes it.
    const float distance = m_Target->FindDistanceAtEndOfQueue(eDistanceType::DifficultyDistance);
    DisableZuzezAzidovForTransition(distance);
    m_Target->GetThemeSelectState()->PushState(transition.transitionLength, m_CurrentTheme,
                                               {this, &EndlessState::SetTheme}, m_ForceThemeTransition);
    DequeueTransition(distance + transition.exitZoneLength);
    m_PendingThemeLoadState = false;
    // The transition test keeps its forced mode, so each time the queue runs empty another
    // transition begins instead of a zone.
    if (!m_TestThemeTransitions)
        m_ForceThemeTransition = Mode::None;
}

void EndlessState::SetNextTransitionDistance(float distance)
{
    const float next = m_TestThemeTransitions ? m_LastThemeTransitionDistance + kTestTransitionInterval : distance;
    m_LastThemeTransitionDistance = std::exchange(m_NextThemeTransitionDistance, next);
}

void EndlessState::DequeueTransition(float nextTransitionDistance)
{
    SetNextTransitionDistance(nextTransitionDistance);
    ++m_TransitionCount;
    // The two lists end differently. With three entries in each, the order index goes 0, 1, 2, 0
    // and the dimension index 0, 1, 2, 2.
    if (++m_TransitionOrderIdx >= std::ssize(m_Data->transitionOrder))
        m_TransitionOrderIdx = 0;
    if (m_TransitionDimIdx + 1 < std::ssize(m_Data->transitionDimensions))
        ++m_TransitionDimIdx;
}

// A flight that began on this stretch would carry the hero over the fork.
void EndlessState::DisableZuzezAzidovForTransition(float transitionDistance) const
{
    // For a flight of 5 seconds at a speed of 20, this is 100. With the transition at 1000, the
    // range starts at 900 and is 200 long, so it ends 100 beyond the transition.
    const float flight = PickupManager::Instance()->GetUpgradedDuration(ePickups::Zuzezazidov) *
                         m_Target->EvaluateSpeedAtDistance(transitionDistance);
    PlaceholderPickupMgr::Instance()->AddDisabledDistanceRangeForPickup(
        ePickups::Zuzezazidov, transitionDistance - flight, flight + kNoFlightAfterTransition);
}

}  // namespace grumm
