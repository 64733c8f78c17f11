/*
 * Lays a trail of points behind the hero while the game runs and places followers on it by
 * distance. ResetMovement must come first, as RecordTrail and AddPoint read the newest point and
 * so need a list that is not empty.
 */
#include "game/follow/FollowManager.h"

#include "game/hero/GrummController.h"

namespace grumm {

namespace {
constexpr float kFirstStretch = 20;
constexpr float kPointSpacing = 1;
constexpr size_t kMaxPoints = 17;
constexpr float kTurnShare = 0.1f;

const Transform& Hero()
{
    return *GrummController::Instance()->m_GrummTransform;
}
}  // namespace

DESCRIBE(FollowManager) {}

void FollowManager::OnLateFrame()
{
    if (GrummController::Instance()->GameRunning())
        RecordTrail();
}

void FollowManager::ResetMovement()
{
    const Transform& hero = Hero();
    m_FollowList.reserve(kMaxPoints);
    m_FollowList = {{hero.EulerAngles(), hero.Position() + kBack * kFirstStretch, 0}};
    AddPoint(hero);
}

void FollowManager::RecordTrail()
{
    const Transform& hero = Hero();
    if (Distance(hero.Position(), m_FollowList.front().m_Position) <= kPointSpacing)
        return;
    if (m_FollowList.size() == kMaxPoints)
        m_FollowList.pop_back();
    AddPoint(hero);
}

void FollowManager::AddPoint(const Transform& hero)
{
    // Measured before the insertion, while the front is still the previous point.
    const float distance = Distance(hero.Position(), m_FollowList.front().m_Position);
    m_FollowList.insert(m_FollowList.begin(), {hero.EulerAngles(), hero.Position(), distance});
}

void FollowManager::UpdateDistance(float distance, Transform& follower) const
{
    if (m_FollowList.empty())
        return;

    // Walks back from the hero gap by gap. With 0.5 to the newest point, gaps of 1 and a distance
    // of 2.25, the first gap ends at 1.5 and is passed over; the second gives a share of 0.75.
    float behind = Distance(Hero().Position(), m_FollowList.front().m_Position);
    for (size_t i = 0; i + 1 < m_FollowList.size(); behind += m_FollowList[i++].m_Distance) {
        const MorwenFollow& nearer = m_FollowList[i];
        if (distance >= behind + nearer.m_Distance)
            continue;

        const float share = (distance - behind) / nearer.m_Distance;
        follower.SetLocalPosition(Lerp(nearer.m_Position, m_FollowList[i + 1].m_Position, share));
        // A follower exactly on the nearer point has a zero heading, which gives no direction to
        // look in.
        if (const Vec3 heading = nearer.m_Position - follower.LocalPosition(); !Approximately(heading, kZero))
            follower.SetLocalRotation(Lerp(follower.LocalRotation(), LookRotation(heading), kTurnShare));
        return;
    }
}

}  // namespace grumm
