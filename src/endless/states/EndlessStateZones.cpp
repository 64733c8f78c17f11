/*
 * Fills an empty track queue with the next zone of an endless run. EnqueueZone takes a zone from
 * the data and compares it with the distance of the next theme transition; a zone that reaches
 * past it is shortened, laid whole or dropped, and m_PendingThemeLoadState is raised.
 * EnqueueZoneTracks works on queue positions, so its order counts: set piece, random pieces,
 * spacers, the moves that mix them, and last the theme variants.
 */
#include "debugconsole/Starwick.h"
#include "endless/states/EndlessState.h"
#include "metagame/missions/MissionManager.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {

namespace {

using ErrorReport = QueueConstructor::ErrorReport;

constexpr int kNoLimit = EndlessTrackController::kNoLimit;

}  // namespace

// Finds the first zone after startZone that the mission level may use; a maxMissionLevel of 0 or
// less sets no limit. With limits 3, 0, 5 and level 4, a start of -1 gives 1, and 1 gives 2. When
// nothing further qualifies, startZone itself comes back and the zone repeats.
int EndlessState::NextZoneDimension(int startZone) const
{
    for (int index = startZone + 1; index < std::ssize(m_Data->zoneDimensions); ++index) {
        const float maxLevel = m_Data->zoneDimensions[index].maxMissionLevel;
        if (maxLevel <= 0 || float(MissionManager::Instance()->CurrentLevel()) <= maxLevel)
            return index;
    }
    return startZone;
}

const ZoneDimensions& EndlessState::DequeueZoneDimension()
{
    // The argument is evaluated before the exchange, so the old index lands in m_ZoneDimIdxPrev
    // and its successor in m_ZoneDimIdx. The zone returned is the one that was current before the
    // call.
    m_ZoneDimIdxPrev = std::exchange(m_ZoneDimIdx, NextZoneDimension(m_ZoneDimIdx));
    return m_Data->zoneDimensions.at(m_ZoneDimIdxPrev);
}

const ZoneDimensions* EndlessState::PeekPreviousZoneDimension() const
{
    return m_ZoneDimIdxPrev < 0 ? nullptr : &m_Data->zoneDimensions.at(m_ZoneDimIdxPrev);
}

void EndlessState::EnqueueZone()
{
    const ZoneDimensions& zone = DequeueZoneDimension();
    const float length = zone.approxZoneLength;
    const float start = m_Target->FindDistanceAtEndOfQueue(eDistanceType::DifficultyDistance);
    // An exact fit still counts as fitting; the next call then finds no room, lays nothing and
    // raises the flag.
    if (start + length <= m_NextThemeTransitionDistance) {
        const float midway = (m_LastThemeTransitionDistance + m_NextThemeTransitionDistance) / 2;
        EnqueueZoneTracks(zone, length, start < midway && midway < start + length);
        return;
    }
    const float room = m_NextThemeTransitionDistance - start;
    // Suppose kZoneMinimumPercent were 0.25 and the length 200: a room of 40 lays nothing, 120 is
    // filled with 120, and 160 takes the full 200, overshooting the transition by 40.
    if (room > kZoneMinimumPercent * length)
        EnqueueZoneTracks(zone, room >= (1 - kZoneMinimumPercent) * length ? length : room, true);
    m_PendingThemeLoadState = true;
}

// The queue is empty, so a position in the zone is a position in the queue.
void EndlessState::EnqueueZoneTracks(const ZoneDimensions& zone, float targetLength, bool withMidwayTrack)
{
    const TransitionDimensions& transition = PeekTransitionDimensions();
    Queued midway;
    // The set piece goes in first and so stands at index 0, where MoveMidwayTrack expects it.
    if (withMidwayTrack && transition.useMidwayTrack)
        midway = EnqueueSetPiece(transition.midwayLaneItemRequirements, transition.midwayLaneItemExclusions);

    const float length = std::max(targetLength - midway.length, 0.0f);
    const LayerCategory excluded = zone.laneItemsExclude | LayerCategory::TrackSpacer | LayerCategory::SetPiece;
    m_Target->EnqueueTrack(m_CachedNodeData, RandomCriteria(zone.laneItemsRequire, excluded), length, kNoLimit);

    // Asks for one spacer per queued piece, the midway piece included, so the count has to be read
    // before spacers join the queue.
    const int spacerCount = EnqueueSpacers(zone, m_Target->TrackQueueCount());
    InterleaveSpacers(spacerCount, length);
    if (midway.count > 0)
        MoveMidwayTrack(spacerCount > 0);
    IntersperseAltThemes(0);
}

EndlessState::Queued EndlessState::EnqueueSetPiece(LayerCategory require, LayerCategory exclude)
{
    const Queued queued =
        m_Target->EnqueueOneTrack(m_CachedNodeData, RandomCriteria(require, exclude | LayerCategory::TrackSpacer));
    if (queued.count == 0)
        Starwick::Log("[TrackBuilder] No SetPieces found at current ZoneDimension");
    return queued;
}

int EndlessState::EnqueueSpacers(const ZoneDimensions& zone, int count)
{
    if (count == 0 || m_Data->disableSpacers)
        return 0;
    EndlessTrackCriteriaData criteria =
        RandomCriteria(LayerCategory::TrackSpacer, zone.laneItemsExclude | LayerCategory::SetPiece);
    criteria.trackCatsRequire = {};
    criteria.errorReporting = ErrorReport::Any & ~ErrorReport::LaneItemsRepeated;
    return m_Target->EnqueueTrack(m_CachedNodeData, criteria, kNoLimit, count).count;
}

// The spacers sit at the back; moving the last one to positions 1, 3, 5 turns T1 T2 T3 S1 S2 S3
// into T1 S3 T2 S2 T3 S1.
void EndlessState::InterleaveSpacers(int spacerCount, float targetLength)
{
    TrackQueue& queue = m_Target->Queue();
    float length = 0;
    for (int i = 0; i < spacerCount && length <= targetLength; ++i) {
        const int position = 1 + 2 * i;
        queue.Move(queue.Count() - 1, position);
        length += queue[position]->approxLength + queue.PeekBack()->approxLength;
    }
}

// Expects the midway piece at 0 and its spacer, if there is one, at 1. For M S4 T1 S3 T2 S2 T3 S1
// the middle is min(5, 7) = 5: the first move puts M behind S2, and the second brings S4 behind M.
// The min keeps the target inside a queue of one or two pieces.
void EndlessState::MoveMidwayTrack(bool hasSpacer)
{
    TrackQueue& queue = m_Target->Queue();
    const int middle = std::min(queue.Count() / 2 + 1, queue.Count() - 1);
    queue.Move(0, middle);
    if (hasSpacer)
        queue.Move(0, middle);
}

// The pieces share their node data, which so ends up with the variant of the last. The next request starts from that.
void EndlessState::IntersperseAltThemes(int queueStartId)
{
    for (int position = queueStartId; position < m_Target->TrackQueueCount(); ++position) {
        TrackQueueItem& item = m_Target->GetTrackQueueItem(position);
        EndlessThemeDescriptor& theme = GetEndlessUserData(item)->themeDescriptor;
        theme = EndlessThemeDescriptor::CreateTheme(theme.ThemeIndex(), theme.SubThemeIndex(), position % 2 == 0);
        // Has to follow the write above directly, because the next pass overwrites the shared
        // descriptor.
        item.themeContext = theme.GetThemeContext(m_Target->ThemePackage());
    }
}

LayerCategory EndlessState::GetBendExcludeCategories()
{
    const float bend = WorldBend().GetBendState(TrackCurveAnimator::BendPlane::yz).bend;
    return bend < 0 ? LayerCategory::RequiresBendRight : LayerCategory::RequiresBendLeft;
}

EndlessTrackCriteriaData EndlessState::RandomCriteria(LayerCategory laneItemsRequire, LayerCategory laneItemsExclude)
{
    // These exclusions also cover base meshes, decorations and the boost layer, while the caller's
    // apply to lane items only.
    const LayerCategory excluded = GetBendExcludeCategories() | LayerCategory::ManuallyAdded | LayerCategory::Tutorial;
    return {.errorReporting = ErrorReport::NoLaneItemsAvailable | ErrorReport::NoTracksAvailable,
            .trackCatsRequire = TrackCategory::Random,
            .trackCatsExclude = TrackCategory::ManuallyAdded,
            .laneItemsRequire = laneItemsRequire,
            .laneItemsExclude = laneItemsExclude | excluded,
            .baseMeshesExclude = excluded,
            .decorationsExclude = excluded,
            .boostLayerExclude = excluded};
}

}  // namespace grumm
