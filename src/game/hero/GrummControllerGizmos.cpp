/*
 * Draws debug marks in the world for a predicted jump, a distance along the run and the next
 * respawn point, and changes nothing on the hero.
 */
#include "engine/render/DebugLines.h"
#include "game/hero/GrummController.h"

namespace grumm {

namespace {
constexpr float kMarkSeconds = 60;
}

void GrummController::DrawJumpCurveGizmo(float forwardVelocity, eJumpType jumpType, float timeStep) const
{
    const JumpPath path = CalculateApproxLocalJumpPositions(timeStep, forwardVelocity, jumpType, true);
    for (size_t i = 1; i < path.positions.size(); ++i)
        DebugLines::Line(m_GrummTransform->TransformPoint(path.positions[i - 1]),
                         m_GrummTransform->TransformPoint(path.positions[i]));
}

void GrummController::CreateDebugCubeAtDistance(float distance, bool unscaledDistances) const
{
    // The counter cancels what he has already run: at z 120 with 100 covered, a mark for 150 lands
    // at z 170.
    const float z = m_GrummTransform->Position().z + distance - (unscaledDistances ? m_DistanceUnscaled : m_Distance);
    DebugLines::WireBox({{0, 0, z}, {0.5f, 20, 0.5f}}, Mat4(1), Color::White(), kMarkSeconds);
}

void GrummController::Respawn() const
{
    DebugLines::WireSphere(GetNextRespawnPoint(), 0.5f, Color::White(), kMarkSeconds);
}

}  // namespace grumm
