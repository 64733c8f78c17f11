/*
 * Turns travelled distance into a bend for each plane. AddDistance uses up the transition at the
 * front of a plane's queue, and GetBendState blends from the state before it to its target. With
 * autoApply set, each frame writes both planes into the curved world controller; otherwise a
 * caller has to pass the states to Apply.
 */
#include "track/pieces/bend/TrackCurveAnimator.h"

#include "track/pieces/bend/GrummCurvedWorldController.h"

namespace grumm {

using BendState = TrackCurveAnimator::BendState;

DESCRIBE(TrackCurveAnimator)
{
    FIELD(autoApply);
}

BendState BendState::Lerp(BendState pStart, BendState pEnd, float t)
{
    return {engine::Lerp(pStart.bend, pEnd.bend, t), engine::Lerp(pStart.zOffset, pEnd.zOffset, t)};
}

std::string BendState::ToString() const
{
    return Format("{{BendState bend:{0} zOffset:{1}}}", bend, zOffset);
}

BendState TrackCurveAnimator::BendAnimator::CalculateCurrentState() const
{
    const TransitionData& front = queue.front();
    // With 30 of 120 metres left, t is 1 - 30 / 120 = 0.75. A transition without length is at its
    // target already.
    return BendState::Lerp(start, front.target, front.distance > 0 ? 1 - distanceRemaining / front.distance : 1);
}

void TrackCurveAnimator::BendAnimator::EnqueueBend(float pBend)
{
    // The comparison is with the end of the queue, not with the bend now showing, so asking twice
    // for the same bend adds nothing.
    const BendState last = queue.back().target;
    if (pBend == last.bend)
        return;
    // Negative only for opposite signs; to or from 0 one transition is enough. From 2 to -3 the
    // queue gets 120 m to flat, a jump to -3 starting 120 m away, and 120 m in which that start
    // comes up to the camera.
    if (last.bend * pBend < 0) {
        if (last.zOffset < drawDistance)
            queue.push_back({kMaxDrawDistance, {0, 0}});
        queue.push_back({0, {pBend, kMaxDrawDistance}});
    }
    queue.push_back({kMaxDrawDistance, {pBend, 0}});
}

void TrackCurveAnimator::BendAnimator::EnqueueDelay(float pMeters)
{
    queue.push_back({pMeters, queue.back().target});
}

void TrackCurveAnimator::BendAnimator::SetBend(float pBend)
{
    start = {pBend, 0};
    queue.assign(1, {0, start});
    distanceRemaining = 0;
}

void TrackCurveAnimator::BendAnimator::AddDistance(float pMeters, float pDrawDistance)
{
    distanceRemaining -= pMeters;
    drawDistance = pDrawDistance;
    // A bend that is still out of sight need not wait for longer than it takes to get there.
    if (distanceRemaining > drawDistance && CalculateCurrentState().zOffset > drawDistance)
        distanceRemaining = drawDistance;
    // Entries of zero length are passed within the same call. The last entry stays, as its target
    // is the state to hold.
    while (distanceRemaining <= 0 && queue.size() > 1) {
        start = queue.front().target;
        queue.erase(queue.begin());
        distanceRemaining = queue.front().distance;
    }
    // Below zero, the blend of the last entry would run past its target.
    distanceRemaining = std::max(distanceRemaining, 0.0f);
}

BendState TrackCurveAnimator::GetBendState(BendPlane pPlane) const
{
    return bendAnimators.at(static_cast<size_t>(pPlane)).CalculateCurrentState();
}

void TrackCurveAnimator::AddDistance(float pMeterDelta, float pMaxDrawDistance)
{
    for (BendAnimator& animator : bendAnimators)
        animator.AddDistance(pMeterDelta, pMaxDrawDistance);
}

void TrackCurveAnimator::Apply(BendState pState, BendPlane pPlane)
{
    GrummCurvedWorldController& world = *GrummCurvedWorldController::get();
    if (pPlane == BendPlane::xz) {
        world.m_BendSizeX = pState.bend;
        world._X_Camera_Bend_Offset_GLOBAL = pState.zOffset;
    } else {
        world.m_BendSizeY = pState.bend;
        world._Y_Camera_Bend_Offset_GLOBAL() = pState.zOffset;
    }
}

void TrackCurveAnimator::OnFrame()
{
    if (!autoApply)
        return;
    for (const BendPlane plane : {BendPlane::xz, BendPlane::yz})
        Apply(GetBendState(plane), plane);
}

}  // namespace grumm
