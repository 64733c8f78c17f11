#pragma once

#include "Prelude.h"
#include "base/random/QWSystemRandom.h"
#include "endless/EndlessTrackControllerData.h"
#include "endless/ITrackController.h"
#include "endless/TrackServices.h"
#include "endless/states/EndlessStateStack.h"
#include "track/builder/TrackBuilder.h"

namespace grumm {

class BossExitState;
class EndlessState;
class ThemeLoadState;
class ThemeSelectState;

// Owns the track of an endless run. A stack of states chooses pieces into a queue, and the builder lays them ahead of
// the hero, each for the speed that he will have there. The game creates it and runs Build and UpdatePoolsForTheme
// once; before each run it calls Reset, pushes the endless state and has that add the starting pieces.
class EndlessTrackController : public Component, public ITrackController {
    TYPE(EndlessTrackController, Component);

public:
    static constexpr int kMaxScratchSize = 512;
    static constexpr int kMaxQueueSize = 128;  // slots: it holds one piece fewer
    static constexpr int kNoLimit = QueueConstructor::kNoLimit;

    // What one request added to the queue.
    struct Queued {
        Queued& operator+=(const Queued& more);

        int count = 0;
        float length = 0;
    };
    struct Place {
        Ref<TrackNode> node;
        float travel = 0;  // 0 to 1
    };

    static Ref<EndlessTrackController> Create(Ref<EndlessTrackControllerData> data);

    // The jobs. Run one at a time.
    Routine Build(Ref<EndlessThemePackage> themePackage, EndlessThemeDescriptor loadTheme, DecorationLevel level,
                  YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    Routine LoadLayerMatricesForTheme(EndlessThemeDescriptor theme, YieldTimerPtr timer,
                                      ProgressReport onProgress = nullptr);
    Routine UnloadLayerMatricesForTheme(EndlessThemeDescriptor theme, YieldTimerPtr timer);
    // Afterwards the builder lays pieces of this sub-theme and of the transition, and no others.
    Routine UpdatePoolsForTheme(EndlessThemeDescriptor theme, bool unloadUnusedAssets, YieldTimerPtr timer,
                                ProgressReport onProgress = nullptr);
    // No matrix is scaled twice.
    Routine ApplyAssetPoolLimits(std::vector<Context> themes, YieldTimerPtr timer);
    // The sub-theme whose assets and layer matrices the track holds: the one it was built for, then the one that the
    // last finished theme change entered. Nothing before Build.
    const std::optional<EndlessThemeDescriptor>& LoadedTheme() const { return m_LoadedTheme; }
    void SetLoadedTheme(const EndlessThemeDescriptor& theme) { m_LoadedTheme = theme; }

    // Leaves no track, an empty queue, and fresh states of which none is pushed. The pools stay.
    void Reset();
    void CreateStates();
    void DestroyStates();
    // The builder too.
    void DestroyAll();
    void ResetGrummDistance() { m_GrummDistanceDifficulty = 0; }

    EndlessTrackControllerData& Data() const { return *m_Data; }
    TrackBuilderData& BuilderData() const { return *m_Data->builderData; }
    EndlessThemePackage& ThemePackage() const { return *m_ThemePackage; }
    void SetThemePackage(Ref<EndlessThemePackage> package) { m_ThemePackage = std::move(package); }
    const std::shared_ptr<GrummTrackServiceProvider>& ServiceProvider() const { return m_ServiceProvider; }
    IQWRandom& Rand();

    // States
    const Ref<EndlessState>& GetEndlessState() const { return m_EndlessState; }
    const Ref<ThemeSelectState>& GetThemeSelectState() const { return m_ThemeSelectState; }
    const Ref<ThemeLoadState>& GetThemeLoadState() const { return m_ThemeLoadState; }
    const Ref<BossExitState>& GetBossExitState() const { return m_BossExitState; }
    Ref<EndlessStateBase> CurrentState() const { return m_StateStack.Peek(); }
    bool IsStateActive(const Ref<EndlessStateBase>& state) const { return m_StateStack.Contains(state); }

    // The queue
    TrackQueue& Queue() { return m_TrackQueue; }
    int TrackQueueCount() const { return m_TrackQueue.Count(); }
    TrackQueueItem& GetTrackQueueItem(int index) const { return *m_TrackQueue[index]; }
    // Null when it is empty.
    TrackQueueItemPtr PeekBackTrackInQueue() const;
    void ClearQueue() { m_TrackQueue.Clear(); }
    // Queues pieces in the node data's theme, until they have that length or that number.
    Queued EnqueueTrack(const EndlessTrackNodeDataPtr& nodeData, const EndlessTrackCriteriaData& criteria,
                        float targetLength, int targetCount);
    Queued EnqueueOneTrack(const EndlessTrackNodeDataPtr& nodeData, const EndlessTrackCriteriaData& criteria)
    {
        return EnqueueTrack(nodeData, criteria, kNoLimit, 1);
    }
    Queued EnqueueTransition(const EndlessTransitionCriteria& transition, float zoneTargetLength, int zoneTargetCount);
    // A piece without a speed gets the one at that distance. Null when the queue is empty.
    TrackQueueItemPtr DequeueTrackQueueItem(float difficultyDistance);

    // Speed
    // The hero's travel, but for the tutorial, the transitions, and all the time in which he is not simply running.
    float GrummDifficultyDistance() const { return m_GrummDistanceDifficulty; }
    float GrummDifficultyDistanceDelta() const { return m_GrummDistanceDifficultyDelta; }
    // Starts the speed curve where it has risen by that many metres a second.
    void SetGrummSpeedOffset(float speedOffset);
    float GetGrummTargetVelocity() const { return EvaluateSpeedAtDistance(m_GrummDistanceDifficulty); }
    float EvaluateSpeedAtDistance(float difficultyDistance) const;

    // Distances. A raw one is on the scale of the hero's unscaled run distance.
    // False when it lies off the live track; the result is then that of the track's end.
    bool ConvertRawDistanceToDifficultyDistance(float rawDistance, float& difficultyDistance) const;
    // Nothing when it lies off the live track.
    std::optional<Place> FindDistanceInTrack(float rawDistance, eDistanceType type) const;
    float FindLengthInQueue(eDistanceType type) const;
    float FindLengthInActiveTracks(eDistanceType type) const;
    float FindLengthFromGrummToEndOfActiveTracks(eDistanceType type) const;
    float FindLengthFromGrummToStartOfActiveTracks(eDistanceType type) const;
    // Where the next piece to be laid will begin, and where the next to be queued will.
    float FindDistanceAtEndOfActiveTracks(eDistanceType type) const;
    float FindDistanceAtEndOfQueue(eDistanceType type) const;

    // Nodes
    Ref<TrackNode> CurrentNode() const override { return m_Builder ? m_Builder->Current() : nullptr; }
    const Ref<TrackBuilder>& Builder() const override { return m_Builder; }
    Ref<TrackNode> GetNextTrackNode() const;
    Ref<TrackNode> FindActiveNodeWithTrack(const Ref<TrackBase>& track) const override;
    void CullAllActiveTracks() { m_Builder->CullActiveTracks(); }
    // Sweeps the lane items off a stretch around a point that lies `offsetFromGrumm` ahead of the hero.
    void DestroyLaneItems(float rangeAhead, float rangeBehind, float offsetFromGrumm,
                          TrackNodeLayerMgr::DestroyType destroyType, TrackLayer::RangeType rangeType);
    void ResetLaneItems() override;
    void ValidateAssetsExistInThemes() const;

    QueueConstructor::LogReporting DebugReportLevel() const { return m_QueueConstructor.logReportingLevel; }
    void SetDebugReportLevel(QueueConstructor::LogReporting level) { m_QueueConstructor.logReportingLevel = level; }

    TrackNode::LayerMgrFlags layersEnabled = TrackNode::LayerMgrFlags::All;  // those that are streamed

private:
    void OnFrame() override;
    void CreateServices();
    void CreateBuilder(DecorationLevel level);
    template <class State, class StateData>
    Ref<State> CreateState(const Ref<StateData>& data);
    std::vector<Context> ContextsOf(const EndlessThemeDescriptor& theme, std::vector<Context> before = {}) const;
    std::vector<Context> ContextsWithTransition(const EndlessThemeDescriptor& theme) const;
    void UpdateGrummDistance();
    // From 0 to 1, in the current node.
    float GrummTravel() const;

    Ref<EndlessTrackControllerData> m_Data;
    Ref<EndlessThemePackage> m_ThemePackage;
    std::shared_ptr<GrummTrackServiceProvider> m_ServiceProvider;
    Ref<TrackBuilder> m_Builder;
    std::vector<Ref<TrackLayerMatrix>> m_AdjustedMatrices;
    std::optional<EndlessThemeDescriptor> m_LoadedTheme;

    EndlessStateStack m_StateStack;
    std::vector<Ref<EndlessStateBase>> m_AllStates;
    Ref<EndlessState> m_EndlessState;
    Ref<ThemeSelectState> m_ThemeSelectState;
    Ref<ThemeLoadState> m_ThemeLoadState;
    Ref<BossExitState> m_BossExitState;

    TrackQueue m_TrackQueue{kMaxQueueSize};
    QueueConstructor m_QueueConstructor{kMaxScratchSize, QueueConstructor::kLogReporting_None};
    std::optional<QWSystemRandom> m_Rand;

    Curve m_DistanceSpeedCurve;
    float m_GrummSpeedCurveDistanceOffset = 0;
    float m_GrummDistanceDifficulty = 0;
    float m_GrummDistanceDifficultyDelta = 0;
};

}  // namespace grumm
