/*
 * Keeps the hero's difficulty distance, looks up the speed for it, and relates distances to places
 * on the live track. UpdateGrummDistance adds to the total from which the conversions start.
 * Searches along the track begin in the current node at the hero's travel and go node by node, to
 * first children ahead or to parents behind, until the distance is used up or the nodes run out.
 */
#include "endless/EndlessTrackController.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"

namespace grumm {

namespace {

// The offset found is a multiple of this, so it can lie up to one step beyond the point where the
// curve reaches the target.
constexpr float kSpeedOffsetStep = 25;  // metres

// Where a node has several children, the walks ahead follow the first and leave the others out.
Ref<TrackNode> FirstChild(const TrackNode& node)
{
    return node.ChildNodes().empty() ? nullptr : node.ChildNodes().front();
}

Ref<TrackNode> Neighbour(const TrackNode& node, bool ahead)
{
    return ahead ? FirstChild(node) : node.ParentNode();
}

// Of all nodes on one side of this one.
float LengthBeyond(const TrackNode& start, bool ahead, eDistanceType type)
{
    float length = 0;
    for (Ref<TrackNode> node = Neighbour(start, ahead); node; node = Neighbour(*node, ahead))
        length += GetApproxLength(*node, type);
    return length;
}

// A transition has no length in difficulty distance.
float ShareOf(float part, float length)
{
    // A node without length keeps the travel at which it was entered, instead of dividing by zero.
    return length > 0 ? part / length : 0;
}

}  // namespace

void EndlessTrackController::UpdateGrummDistance()
{
    const GrummController& grumm = *GrummController::Instance();
    const Ref<TrackNode> node = CurrentNode();
    const bool counts = GameController::Instance()->tutorialComplete() &&
                        grumm.GrummState() == GrummController::eState::Running && node && !IsTransition(*node);
    // Set to 0 rather than left alone, so that readers of the delta see no progress while the
    // distance stands still.
    m_GrummDistanceDifficultyDelta = counts ? grumm.CurrentVelocityDelta() : 0;
    m_GrummDistanceDifficulty += m_GrummDistanceDifficultyDelta;
}

// The curve's time axis is metres here, and it needs at least one key. If it starts at 10 and the
// offset is 3, the target is 13; a rising curve that gets there at 60 metres gives 75. A target
// that is never reached ends the search at the first step at or past the curve's end.
void EndlessTrackController::SetGrummSpeedOffset(float speedOffset)
{
    const float target = m_DistanceSpeedCurve.Keys().at(0).value + speedOffset;
    float offset = 0;
    while (offset < m_DistanceSpeedCurve.EndTime() && m_DistanceSpeedCurve.Evaluate(offset) < target)
        offset += kSpeedOffsetStep;
    m_GrummSpeedCurveDistanceOffset = offset;
}

float EndlessTrackController::EvaluateSpeedAtDistance(float difficultyDistance) const
{
    return m_DistanceSpeedCurve.Evaluate(m_GrummSpeedCurveDistanceOffset + difficultyDistance);
}

// Needs a current node, so callers check for one first.
float EndlessTrackController::GrummTravel() const
{
    return CurrentNode()->GetApproximateTravelInTrack(GrummController::Instance()->GetGrummCollisionFront());
}

Ref<TrackNode> EndlessTrackController::GetNextTrackNode() const
{
    return CurrentNode() ? FirstChild(*CurrentNode()) : nullptr;
}

// Say the hero is at raw 500 and difficulty 400, at travel 0.4 of a 100 metre node, and raw 590 is
// asked for. The rest of the node takes 60 of the 90 metres, a 20 metre transition takes 20 but
// adds nothing, and the next node takes the last 10: the result is 470.
bool EndlessTrackController::ConvertRawDistanceToDifficultyDistance(float rawDistance, float& difficultyDistance) const
{
    difficultyDistance = m_GrummDistanceDifficulty;
    Ref<TrackNode> node = CurrentNode();
    if (!node)
        return false;

    const float offset = rawDistance - GrummController::Instance()->DistanceUnscaled();
    const bool ahead = offset > 0;
    float left = std::abs(offset);
    for (float share = ahead ? 1 - GrummTravel() : GrummTravel(); node; node = Neighbour(*node, ahead), share = 1) {
        const float length = share * node->GetApproxLength();
        if (!IsTransition(*node))
            difficultyDistance += std::min(left, length) * (ahead ? 1.0f : -1.0f);
        if (left < length)
            return true;
        left -= length;
    }
    return false;
}

// Behind the hero, nodes are entered at travel 1 and left at 0. With raw lengths, 30 metres back
// from travel 0.2 of a 100 metre node uses up 20 there; the other 10 lead to travel 0.8 of a 50
// metre parent.
std::optional<EndlessTrackController::Place> EndlessTrackController::FindDistanceInTrack(float rawDistance,
                                                                                         eDistanceType type) const
{
    Ref<TrackNode> node = CurrentNode();
    if (!node)
        return std::nullopt;

    const float offset = rawDistance - GrummController::Instance()->DistanceUnscaled();
    const bool ahead = offset > 0;
    float left = std::abs(offset);
    for (float from = GrummTravel(); node; node = Neighbour(*node, ahead), from = ahead ? 0 : 1) {
        const float length = GetApproxLength(*node, type);
        const float room = (ahead ? 1 - from : from) * length;
        // A point right on a joint belongs to the node nearer the hero.
        if (left <= room)
            return Place{node, from + ShareOf(ahead ? left : -left, length)};
        left -= room;
    }
    return std::nullopt;
}

float EndlessTrackController::FindLengthInQueue(eDistanceType type) const
{
    float length = 0;
    for (int i = 0; i < m_TrackQueue.Count(); ++i)
        length += GetApproxLength(*m_TrackQueue[i], type);
    return length;
}

// Counts whole nodes, wherever the hero is, and needs the builder to exist.
float EndlessTrackController::FindLengthInActiveTracks(eDistanceType type) const
{
    float length = 0;
    for (const Ref<TrackNode>& node : m_Builder->ActiveTracks())
        length += GetApproxLength(*node, type);
    return length;
}

float EndlessTrackController::FindLengthFromGrummToEndOfActiveTracks(eDistanceType type) const
{
    const Ref<TrackNode> node = CurrentNode();
    return node ? (1 - GrummTravel()) * GetApproxLength(*node, type) + LengthBeyond(*node, true, type) : 0;
}

float EndlessTrackController::FindLengthFromGrummToStartOfActiveTracks(eDistanceType type) const
{
    const Ref<TrackNode> node = CurrentNode();
    return node ? GrummTravel() * node->GetApproxLength() + LengthBeyond(*node, false, type) : 0;
}

float EndlessTrackController::FindDistanceAtEndOfActiveTracks(eDistanceType type) const
{
    // The start has to be on the same scale as the length added to it. Without a current node that
    // length is 0, and the result is the hero's own distance.
    const float here = type == eDistanceType::RawDistance ? GrummController::Instance()->DistanceUnscaled()
                                                          : m_GrummDistanceDifficulty;
    return here + FindLengthFromGrummToEndOfActiveTracks(type);
}

float EndlessTrackController::FindDistanceAtEndOfQueue(eDistanceType type) const
{
    return FindDistanceAtEndOfActiveTracks(type) + FindLengthInQueue(type);
}

}  // namespace grumm
