/*
 * Runs the endless track: it holds the builder that makes the pieces, the queue of tracks to come
 * and the states that take turns in control. Create gives a controller that does nothing in a
 * frame until Build has made the services, the builder and the states, in that order. Tracks enter
 * the queue at the Enqueue methods and leave it through DequeueTrackQueueItem, which fills in a
 * missing speed. Reset starts a run again with the same builder and fresh states, while DestroyAll
 * takes the builder down as well.
 */
#include "endless/EndlessTrackController.h"

#include "base/scene/TransformExtensions.h"
#include "debugconsole/Starwick.h"
#include "endless/EndlessOverview.h"
#include "endless/states/BossExitState.h"
#include "endless/states/EndlessState.h"
#include "endless/states/ThemeLoadState.h"
#include "endless/themes/EndlessThemePackage.h"
#include "game/hero/GrummController.h"
#include "game/hero/SpeedTimeCurve.h"
#include "game/pickups/CoinStreamController.h"

namespace grumm {

namespace {

constexpr int kSpeedCurveSamples = 100;

}  // namespace

DESCRIBE(EndlessTrackController)
{
    FIELD(layersEnabled);
}

Ref<EndlessTrackController> EndlessTrackController::Create(Ref<EndlessTrackControllerData> data)
{
    const Ref<SceneObject> object = SceneObject::Create("EndlessTrackController");
    const Ref<EndlessTrackController> controller = object->AddComponent<EndlessTrackController>();
    controller->m_Data = std::move(data);
    // Added second, because EndlessOverview looks up the controller on this object when it is
    // created.
    object->AddComponent<EndlessOverview>();
    return controller;
}

void EndlessTrackController::OnFrame()
{
    // Nothing moves until there is a builder with active tracks and a hero to measure.
    if (!m_Builder || m_Builder->ActiveTracks().empty() || !GrummController::Instance())
        return;
    // The distance comes first, so that the states work with this frame's value.
    UpdateGrummDistance();
    m_StateStack.UpdateStates();
}

IQWRandom& EndlessTrackController::Rand()
{
    // Made at the first call and then kept, so later draws continue the same sequence.
    return m_Rand ? *m_Rand : m_Rand.emplace();
}

// Spread over frames by co_yield. The services, builder and states already exist once the first
// step has run, but the track is ready only when the whole routine has ended.
Routine EndlessTrackController::Build(Ref<EndlessThemePackage> themePackage, EndlessThemeDescriptor loadTheme,
                                      DecorationLevel level, YieldTimerPtr timer, ProgressReport onProgress)
{
    CreateServices();
    m_ThemePackage = themePackage;
    // The data gives speed over time, while the game asks for speed at a distance, so the curve is
    // converted once here.
    m_DistanceSpeedCurve = m_Data->timeSpeedCurve->CreateSpeedDistanceCurve(kSpeedCurveSamples);
    CreateBuilder(level);
    CreateStates();

    const std::vector<Context> contexts = ContextsWithTransition(loadTheme);
    Routine build = m_Builder->BuildAll(m_ThemePackage->CoreThemeContext(), contexts, timer, onProgress);
    co_yield build;
    // The limits change the layer matrices, so these have to be loaded first.
    Routine limit = ApplyAssetPoolLimits(contexts, timer);
    co_yield limit;
    // Set last, so that a theme does not count as loaded while its build is still under way.
    m_LoadedTheme = loadTheme;
}

void EndlessTrackController::CreateServices()
{
    // A child of the controller, so the coin streams go when it goes.
    const Ref<SceneObject> coinStreams = Instantiate(m_Data->coinStreamTemplate, GetTransform());
    m_ServiceProvider =
        std::make_shared<GrummTrackServiceProvider>(coinStreams->GetComponent<CoinStreamController>(), this);
    ITrackGame::Supply(StaticTrackServiceProvider::Get());
}

void EndlessTrackController::CreateBuilder(DecorationLevel level)
{
    m_Builder = SceneObject::Create(Name() + " Builder", GetTransform())->AddComponent<TrackBuilder>();
    // The data and the ranges are filled in before Initialise, which also needs the provider from
    // CreateServices.
    m_Builder->data = m_Data->builderData;
    m_Builder->assetRangeAhead = m_Data->assetRangeAhead;
    m_Builder->assetRangeBehind = m_Data->assetRangeBehind;
    m_Builder->objectRangeAhead = m_Data->objectRangeAhead;
    m_Builder->objectRangeBehind = m_Data->objectRangeBehind;
    m_Builder->debugAutoGrowAssetPools = m_Data->debugAutoGrowAssetPools;
    m_Builder->Initialise(m_ServiceProvider, level);
}

// Takes the list by value, appends the contexts of the theme's sub-theme and returns it, so what
// the caller passes in stays in front.
std::vector<Context> EndlessTrackController::ContextsOf(const EndlessThemeDescriptor& theme,
                                                        std::vector<Context> before) const
{
    theme.GetSubTheme(*m_ThemePackage).AddThemeContextUsage(before);
    return before;
}

// The transition between themes has a context of its own, which belongs to no single theme and so
// has to be added.
std::vector<Context> EndlessTrackController::ContextsWithTransition(const EndlessThemeDescriptor& theme) const
{
    return ContextsOf(theme, {m_ThemePackage->Transition().ThemeContext()});
}

Routine EndlessTrackController::LoadLayerMatricesForTheme(EndlessThemeDescriptor theme, YieldTimerPtr timer,
                                                          ProgressReport onProgress)
{
    // Without the transition's context, which Build has already loaded along with the first theme.
    const std::vector<Context> contexts = ContextsOf(theme);
    Routine load = m_Builder->LoadLayerMatricesForThemes(contexts, timer, onProgress);
    co_yield load;
    // Only matrices that have not been adjusted before are changed, so those shared with an
    // earlier theme keep their limits.
    Routine limit = ApplyAssetPoolLimits(contexts, timer);
    co_yield limit;
}

Routine EndlessTrackController::UnloadLayerMatricesForTheme(EndlessThemeDescriptor theme, YieldTimerPtr timer)
{
    // Lets a frame pass before the work starts.
    co_yield Wait::Frame();
    // The transition's context is left out, so that it stays loaded for the next change of theme.
    Routine unload = m_Builder->UnloadLayerMatricesForThemes(ContextsOf(theme), timer);
    co_yield unload;
}

Routine EndlessTrackController::UpdatePoolsForTheme(EndlessThemeDescriptor theme, bool unloadUnusedAssets,
                                                    YieldTimerPtr timer, ProgressReport onProgress)
{
    co_yield Wait::Frame();
    const TrackBuilder::PoolSizing sizing{.assetPoolMultiplier = m_Data->assetPoolMultiplier,
                                          .objectPoolMultiplier = m_Data->objectPoolMultiplier};
    // The transition is listed with the theme, so that its assets count as used when unused ones
    // are unloaded.
    Routine update =
        m_Builder->UpdatePoolsForThemes(ContextsWithTransition(theme), unloadUnusedAssets, sizing, timer, onProgress);
    co_yield update;
}

// Scales the instance counts of the assets named in the data, once per matrix. The list is taken
// by value because the coroutine goes on after the caller's expression has ended.
Routine EndlessTrackController::ApplyAssetPoolLimits(std::vector<Context> themes, YieldTimerPtr timer)
{
    // Drops entries that have become null, so the list does not grow with matrices that are gone.
    std::erase(m_AdjustedMatrices, nullptr);
    std::vector<Ref<TrackLayerMatrix>> matrices;
    for (const Context& theme : themes)
        std::ranges::copy(m_Builder->GetThemedLayerMatrices()->GetAllMatricesWithContext(theme),
                          std::back_inserter(matrices));

    for (const Ref<TrackLayerMatrix>& matrix : matrices) {
        // Scaling twice would shrink a pool twice: 10 at a multiplier of 0.5 is 5, and a second
        // time 3. The test also catches a matrix that two of the contexts share.
        if (!matrix || std::ranges::count(m_AdjustedMatrices, matrix) > 0)
            continue;
        for (const AssetPoolLimit& limit : m_Data->AssetPoolLimits) {
            if (!limit.EnableLimit)
                continue;
            for (size_t i = 0; i < matrix->assetReqs.size(); ++i) {
                AssetRequirement& requirement = matrix->assetReqs[i];
                // Rounded up, so a small pool is not cut to nothing by a fraction: 1 at 0.5 stays
                // 1, and 3 becomes 2.
                if (requirement.assetPath == limit.AssetName)
                    requirement.maxInstances = CeilToInt(limit.Multiplier * float(requirement.maxInstances));
                // Tested after each requirement, as one matrix may hold many. The loops go on
                // where they stopped, and the timer is told so that it measures the new frame.
                if (timer->ShouldYield()) {
                    co_yield Wait::Frame();
                    timer->ResumedFromYield();
                }
            }
        }
        // Noted only when the limits have been applied in full.
        m_AdjustedMatrices.push_back(matrix);
    }
}

// Starts over without loading anything again: the builder, the pools and the loaded theme stay.
void EndlessTrackController::Reset()
{
    Starwick::Log("[Endless] Reset");
    m_GrummSpeedCurveDistanceOffset = 0;
    m_ServiceProvider->coinStreamController->ReturnAllCoinStreams();
    CullAllActiveTracks();
    // The stack is emptied before the states are destroyed, so that it does not hold on to them.
    m_StateStack.ClearStates();
    DestroyStates();
    // New objects from the same data, so nothing a state has stored carries over into the next
    // run.
    CreateStates();
    ClearQueue();
    ResetGrummDistance();
}

// Makes a scene object named after the state's type, under a shared child called "States", and
// adds the state to it. The data must be of the type that the state's Initialise takes.
template <class State, class StateData>
Ref<State> EndlessTrackController::CreateState(const Ref<StateData>& data)
{
    const Ref<Transform> group =
        Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(GetTransform(), "States");
    const Ref<SceneObject> object = SceneObject::Create(std::string(State::StaticType().Name()), group);
    const Ref<State> state = object->AddComponent<State>();
    state->Initialise(this, m_StateStack, data);
    // DestroyStates works from this list, so a state that is not in it would outlive a reset.
    m_AllStates.push_back(state);
    return state;
}

void EndlessTrackController::CreateStates()
{
    m_EndlessState = CreateState<EndlessState>(m_Data->endlessStateData);
    m_ThemeSelectState = CreateState<ThemeSelectState>(m_Data->themeTransitionStateData);
    m_BossExitState = CreateState<BossExitState>(m_Data->bossExitStateData);
    m_ThemeLoadState = CreateState<ThemeLoadState>(m_Data->themeLoadStateData);
}

void EndlessTrackController::DestroyStates()
{
    // The exchange empties the member before the first state is destroyed, so nothing can find a
    // half-destroyed list there.
    for (const Ref<EndlessStateBase>& state : std::exchange(m_AllStates, {}))
        DestroyNow(state->GetObject());
}

void EndlessTrackController::DestroyAll()
{
    // Without a builder, as before Build, only the theme and the queue are cleared.
    if (m_Builder) {
        m_Builder->DestroyAll();
        DestroyNow(m_Builder->GetObject());
    }
    m_LoadedTheme.reset();
    ClearQueue();
}

// Adds up both totals: 2 tracks of length 80 and 1 of length 40 make 3 and 120.
EndlessTrackController::Queued& EndlessTrackController::Queued::operator+=(const Queued& more)
{
    count += more.count;
    length += more.length;
    return *this;
}

// Null for an empty queue, which PeekBack is not asked about.
TrackQueueItemPtr EndlessTrackController::PeekBackTrackInQueue() const
{
    return m_TrackQueue.Count() > 0 ? m_TrackQueue.PeekBack() : nullptr;
}

EndlessTrackController::Queued EndlessTrackController::EnqueueTrack(const EndlessTrackNodeDataPtr& nodeData,
                                                                    const EndlessTrackCriteriaData& criteria,
                                                                    float targetLength, int targetCount)
{
    const Context& context = nodeData->themeDescriptor.GetThemeContext(*m_ThemePackage);
    Queued queued;
    // The count comes back through the argument and the length as the result.
    queued.length = m_QueueConstructor.EnqueueTracks(m_TrackQueue, queued.count, Rand(), *m_Builder, context, criteria,
                                                     targetLength, targetCount, nodeData);
    return queued;
}

// Queues the intro tracks, then the zone if it is in use, then the outro tracks, and returns the
// totals for them together. The targets apply to the zone alone.
EndlessTrackController::Queued EndlessTrackController::EnqueueTransition(const EndlessTransitionCriteria& transition,
                                                                         float zoneTargetLength, int zoneTargetCount)
{
    Queued queued;
    for (const EndlessTransitionCriteria::TrackData& intro : transition.intro)
        queued += EnqueueOneTrack(std::make_shared<EndlessTrackNodeData>(intro.trackNodeData), intro.trackCriteria);
    // Made even when the zone's tracks are skipped, because the outro uses it too.
    const auto zoneData = std::make_shared<EndlessTrackNodeData>(transition.zone.trackNodeData);
    if (transition.useZoneTracks)
        queued += EnqueueTrack(zoneData, transition.zone.trackCriteria, zoneTargetLength, zoneTargetCount);
    // Outro tracks share the zone's node data and bring only their own criteria.
    for (const EndlessTransitionCriteria::TrackData& outro : transition.outro)
        queued += EnqueueOneTrack(zoneData, outro.trackCriteria);
    return queued;
}

TrackQueueItemPtr EndlessTrackController::DequeueTrackQueueItem(float difficultyDistance)
{
    if (m_TrackQueue.Count() == 0)
        return nullptr;
    TrackQueueItemPtr item = m_TrackQueue.PopFront();
    // A speed fixed when the track was queued is kept. Otherwise it is worked out now, from the
    // distance at which the track is taken, which was not known at the time of queuing.
    if (item->speed == TrackQueueItem::kSpeedNotSet)
        item->speed = EvaluateSpeedAtDistance(difficultyDistance);
    return item;
}

Ref<TrackNode> EndlessTrackController::FindActiveNodeWithTrack(const Ref<TrackBase>& track) const
{
    return m_Builder->FindActiveNodeWithTrack(track);
}

void EndlessTrackController::DestroyLaneItems(float rangeAhead, float rangeBehind, float offsetFromGrumm,
                                              TrackNodeLayerMgr::DestroyType destroyType,
                                              TrackLayer::RangeType rangeType)
{
    if (const Ref<TrackNode> node = CurrentNode()) {
        // The hero's travel within the node becomes a length, and the offset moves the centre of
        // the range: 40 with an offset of 10 gives 50. Without a current node nothing is
        // destroyed.
        const float distance = node->GetApproximateLengthFromTravelInTrack(GrummTravel()) + offsetFromGrumm;
        node->DestroyViewsInRangeFromTreeRoot(distance, {rangeAhead, rangeBehind, rangeType, destroyType},
                                              TrackNode::LayerMgrFlags::LaneItem);
    }
}

// Unlike DestroyLaneItems this ignores distance and clears the lane items from all active tracks,
// leaving the other layers in place.
void EndlessTrackController::ResetLaneItems()
{
    for (const Ref<TrackNode>& node : m_Builder->ActiveTracks())
        node->ReturnAllViewObjects(TrackNode::LayerMgrFlags::LaneItem);
}

void EndlessTrackController::ValidateAssetsExistInThemes() const
{
    m_Builder->GetThemedLayerMatrices()->RunValidation();
}

}  // namespace grumm
