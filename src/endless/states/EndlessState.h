#pragma once

#include "Prelude.h"
#include "endless/EndlessTrackController.h"
#include "endless/states/EndlessStateBase.h"
#include "endless/states/EndlessStateData.h"
#include "endless/states/ThemeSelectState.h"

namespace grumm {

struct TrackSectionData;

// The bottom state. It fills the track with zones of random pieces, with spacers between them, and when the next
// transition is due it pushes the fork. It also begins a run, and keeps the theme from one launch to the next.
class EndlessState : public EndlessStateBase {
    TYPE(EndlessState, EndlessStateBase);

public:
    ENUM(StartMode, NewGame, Tutorial);
    ENUM(DebugStartMode, Default, Transition, BossNormal, BossUnlocked, TestLaneItem, TestThemeTransitions,
         TestCriteria, TestTrackList);

    // What the debug start modes lay.
    struct DebugStartData {
        RECORD(DebugStartData);

        std::string testLaneitem;  // a part of a layer's path
        Ref<TrackSectionListData> testTrackList;
        Ref<EndlessTransitionCriteria> themeChangeTransition;
        std::optional<EndlessTrackCriteriaData> testCriteria;
    };

    // A zone that a transition cuts down to this share is dropped.
    static constexpr float kZoneMinimumPercent = 0.1f;

    // A transition is never saved.
    static void SaveTheme(const EndlessThemeDescriptor& theme);
    // Nothing when there is none, the package lacks it, or another version of the game wrote it.
    static std::optional<EndlessThemeDescriptor> TryGetSavedTheme(const EndlessThemePackage& package);
    static EndlessThemeDescriptor GetSavedThemeOrDefault(const EndlessThemePackage& package);
    static EndlessThemeDescriptor GetDefaultThemeDescriptor();
    // The saved theme when the track holds it. Otherwise the one that the track holds, which is saved in its place:
    // a cleared or downloaded device store can name a theme that was never loaded, and no run could start there.
    static EndlessThemeDescriptor GetRunnableSavedTheme(const EndlessTrackController& controller);

    void Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack, Ref<EndlessStateData> data);
    void PushState(const EndlessThemeDescriptor& theme);
    void AddStartingTracks(StartMode mode, float speedOffset);
    void AddStartingTracksDebug(const DebugStartData& startData, float speedOffset, DebugStartMode mode);

    const EndlessThemeDescriptor& CurrentTheme() const { return m_CurrentTheme; }
    void SetTheme(const EndlessThemeDescriptor& theme);
    // Applies the theme's textures, light and tint at once.
    void SetupTheme();
    void ResetDistanceInTheme();
    // Drops what is queued, so that the fork comes after the pieces that are laid.
    void ForceThemeTransitionASAP();
    void ResetZonesAndTransitions();
    void SetNextTransitionDistance(float distance);
    float NextThemeTransitionDistance() const { return m_NextThemeTransitionDistance; }

    int ZoneDimIdx() const { return m_ZoneDimIdx; }
    int TransitionDimIdx() const { return m_TransitionDimIdx; }
    int TransitionOrderIdx() const { return m_TransitionOrderIdx; }
    int TransitionCount() const { return m_TransitionCount; }
    // These throw when the data has no such entry.
    const ZoneDimensions& PeekZoneDimension() const { return m_Data->zoneDimensions.at(m_ZoneDimIdx); }
    const TransitionDimensions& PeekTransitionDimensions() const;
    const EndlessStateData::TransitionData& PeekTransitionOrder() const;
    // Null before the first zone.
    const ZoneDimensions* PeekPreviousZoneDimension() const;

    void OnPush() override;
    void OnPop() override;
    void UpdateStateForeground() override;

private:
    using Queued = EndlessTrackController::Queued;

    bool EnqueueTracks() override;
    void OnDailyWordComplete();

    // Zones
    int NextZoneDimension(int startZone) const;
    const ZoneDimensions& DequeueZoneDimension();
    void EnqueueZone();
    void EnqueueZoneTracks(const ZoneDimensions& zone, float targetLength, bool withMidwayTrack);
    Queued EnqueueSetPiece(LayerCategory require, LayerCategory exclude);
    int EnqueueSpacers(const ZoneDimensions& zone, int count);
    void InterleaveSpacers(int spacerCount, float targetLength);
    void MoveMidwayTrack(bool hasSpacer);
    void IntersperseAltThemes(int queueStartId);
    static LayerCategory GetBendExcludeCategories();
    // Random pieces whose layers suit the bend of the world, and none that must be asked for by name.
    static EndlessTrackCriteriaData RandomCriteria(LayerCategory laneItemsRequire, LayerCategory laneItemsExclude);

    // Transitions
    void EnqueueTransitionIntroTrack(const TransitionDimensions& transition);
    void BeginTransition();
    void DequeueTransition(float nextTransitionDistance);
    void DisableZuzezAzidovForTransition(float transitionDistance) const;

    // The start of a run
    void BeginRun(float speedOffset, float firstTransitionDistance, int firstTransitionIndex);
    bool EnqueueDebugStart(const DebugStartData& startData, DebugStartMode mode);
    void EnqueueTestTracks(const TrackSectionListData& list);
    // False when the queue is full.
    bool EnqueueSection(const TrackSectionData& section);

    Ref<EndlessStateData> m_Data;
    EndlessThemeDescriptor m_CurrentTheme;
    EndlessTrackNodeDataPtr m_CachedNodeData;  // shared by every piece of the theme

    int m_ZoneDimIdx = -1;  // the next to be queued
    int m_ZoneDimIdxPrev = -1;
    int m_TransitionCount = -1;
    int m_TransitionDimIdx = -1;
    int m_TransitionOrderIdx = -1;
    float m_NextThemeTransitionDistance = 0;
    float m_LastThemeTransitionDistance = 0;
    bool m_PendingThemeLoadState = false;  // the last zone before the transition is queued
    bool m_PendingDailyWordCheck = false;

    ThemeSelectState::Mode m_ForceThemeTransition = ThemeSelectState::Mode::None;
    bool m_TestThemeTransitions = false;  // nothing but transitions
};

}  // namespace grumm
