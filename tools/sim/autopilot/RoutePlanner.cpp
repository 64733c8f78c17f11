/*
 * Searches depth first through moves, in steps of a twentieth of a second, for a sequence that
 * survives kSteps of them (2.5 s), and answers with its first move. At each step a copy of the
 * runner takes a move in Begin and goes on in Advance, which ends with Settle finding his footing;
 * Collides then decides whether that branch is dropped. Choose sets the members that the other
 * methods read, and the span it keeps is read only while it runs.
 */
#include "sim/autopilot/RoutePlanner.h"

namespace grumm::sim {
namespace {

// What a practised player knows of the hero.
constexpr float kRadius = 0.3f;
constexpr float kStandingHeight = 1.9f;
constexpr float kDuckingHeight = 0.9f;
constexpr float kAcceleration = 3;
constexpr float kJumpSpeed = 13.07f;
constexpr float kHighJumpSpeed = 17.07f;
constexpr float kHangTime = 0.15f;
constexpr float kGravity = 29.6f;
constexpr float kTopFallSpeed = 32.9f;
constexpr float kDuckTime = 0.42f;
constexpr float kRampStepUp = 1;
constexpr float kLevel = 0.05f;

// The room that he likes to have: to the side, and in seconds of his run.
constexpr float kSideMargin = 0.4f;
constexpr float kTimeMargin = 0.08f;

bool IsSwerving(const Runner& runner)
{
    // The exact comparison needs the sideways motion to end on laneX itself, not merely near it.
    return runner.position.x != runner.laneX;
}

bool Overlap(float low, float high, float otherLow, float otherHigh)
{
    return low < otherHigh && otherLow < high;
}

float TopAt(const Obstacle& obstacle, float z)
{
    if (obstacle.kind != Obstacle::Kind::Ramp)
        return obstacle.max.y;
    // For a ramp from z 10 to 20 that rises from 0 to 3, the top at z 15 is 1.5.
    return Lerp(std::max(obstacle.min.y, 0.0f), obstacle.max.y, InverseLerp(obstacle.min.z, obstacle.max.z, z));
}

// Runners that are this much alike at one step fare alike.
uint64_t KeyOf(const Runner& runner, int step)
{
    // Six parts of ten bits each fill 60 of the 64. Position z and speed need no part: no move
    // alters them, so they are the same for every runner at a given step.
    uint64_t key = 0;
    for (const float part :
         {float(step), runner.position.x * 2, runner.laneX, runner.position.y * 4, runner.rise, runner.duckTime * 20})
        key = key << 10 | (uint64_t(RoundToInt(part)) & 0x3ff);
    return key;
}

}  // namespace

Move RoutePlanner::Choose(const Runner& runner, const Handling& handling, std::span<const Obstacle> obstacles,
                          float favouriteX)
{
    m_Handling = handling;
    m_Obstacles = obstacles;
    m_FavouriteX = favouriteX;
    m_StartZ = runner.position.z;
    m_BestMove = Move::None;
    m_BestSteps = 0;

    Runner start = runner;
    // Footing is worked out afresh against the obstacles, so the search starts from the model's
    // idea of grounded and not the caller's.
    Settle(runner, start);
    // Full margins are tried first, then half, then none. Dead ends hold for one level of care
    // only and are cleared, but m_BestSteps carries over, so a pass with less care changes the
    // move only if it gets further.
    for (const float care : {1.0f, 0.5f, 0.0f}) {
        m_Care = care;
        m_DeadEnds.clear();
        if (HasWayOn(start, 0))
            break;
    }
    return m_BestMove;
}

bool RoutePlanner::HasWayOn(const Runner& runner, int step)
{
    if (step > m_BestSteps) {
        m_BestSteps = step;
        m_BestMove = m_FirstMove;
    }
    if (step == kSteps)
        return true;
    const uint64_t key = KeyOf(runner, step);
    if (m_DeadEnds.contains(key))
        return false;

    // The first move with a way on wins, so the order of the list is the order of preference.
    for (const Move move : MovesToTry(runner)) {
        Runner before = runner;
        if (!Begin(move, before))
            continue;
        if (step == 0)
            m_FirstMove = move;
        const Runner after = Advance(before);
        if (!Collides(before, after) && HasWayOn(after, step + 1))
            return true;
    }
    m_DeadEnds.insert(key);
    return false;
}

std::array<Move, 5> RoutePlanner::MovesToTry(const Runner& runner) const
{
    using enum Move;
    // Counted in lanes: with lanes 2 wide, laneX 2 and a favourite of 0 this gives -1, so Left
    // comes first. Within half a lane he prefers to stay.
    const float offset = (m_FavouriteX - runner.laneX) / m_Handling.laneWidth;
    if (offset < -0.5f)
        return {Left, None, Jump, Duck, Right};
    if (offset > 0.5f)
        return {Right, None, Jump, Duck, Left};
    return {None, Duck, Jump, Left, Right};
}

bool RoutePlanner::Begin(Move move, Runner& runner) const
{
    switch (move) {
    case Move::None: return true;
    case Move::Left:
    case Move::Right:
        if (IsSwerving(runner))
            return false;
        runner.laneX += move == Move::Left ? -m_Handling.laneWidth : m_Handling.laneWidth;
        return true;
    case Move::Jump:
        runner.rise = m_Handling.jumpsHigh ? kHighJumpSpeed : kJumpSpeed;
        runner.hangTime = m_Handling.jumpsHigh ? kHangTime : 0;
        runner.duckTime = 0;
        return std::exchange(runner.isGrounded, false);
    case Move::Duck:
        if (!runner.isGrounded)
            runner.rise = -kTopFallSpeed;
        // Refuses a new duck until the last has run down to exactly 0. One begun in the air keeps
        // its full time until he lands.
        return std::exchange(runner.duckTime, kDuckTime) == 0;
    }
    return false;
}

Runner RoutePlanner::Advance(Runner runner) const
{
    const Runner before = runner;
    const float sideStep = m_Handling.laneWidth / m_Handling.laneChangeTime * kStepTime;
    runner.speed = MoveTowards(runner.speed, m_Handling.targetSpeed, kAcceleration * kStepTime);
    runner.position.z += runner.speed * kStepTime;
    runner.position.x = MoveTowards(runner.position.x, runner.laneX, sideStep);

    // Past the top of a high jump his height is held while hangTime runs out; a duck breaks this
    // off.
    if (runner.hangTime > 0 && runner.rise <= 0 && runner.duckTime == 0) {
        runner.hangTime -= kStepTime;
    } else {
        runner.rise = std::max(runner.rise - kGravity * kStepTime, -kTopFallSpeed);
        // The mean of the old and new rise gives the exact height under steady gravity, whatever
        // the step length.
        runner.position.y += (before.rise + runner.rise) / 2 * kStepTime;
    }
    // A slam's duck begins when it lands.
    if (before.isGrounded)
        runner.duckTime = std::max(0.0f, runner.duckTime - kStepTime);
    Settle(before, runner);
    return runner;
}

void RoutePlanner::Settle(const Runner& before, Runner& after) const
{
    const Vec3 at = after.position;
    float floor = 0;
    bool isRamp = false;
    for (const Obstacle& seen : m_Obstacles) {
        if (seen.kind == Obstacle::Kind::Wall || seen.kind == Obstacle::Kind::Bush)
            continue;
        const Obstacle obstacle = AsMet(seen, at.z);
        if (!Overlap(at.x - kRadius, at.x + kRadius, obstacle.min.x, obstacle.max.x) ||
            !Overlap(at.z - kRadius, at.z + kRadius, obstacle.min.z, obstacle.max.z))
            continue;

        const float top = TopAt(obstacle, at.z);
        const bool climbs = before.isOnRamp || obstacle.kind == Obstacle::Kind::Ramp;
        // Takes the highest top within reach of his height before the step, not after it: a slam
        // drops about 1.6 m in one step and would otherwise pass through a top on the way.
        if (top >= floor && top <= before.position.y + (climbs ? kRampStepUp : kLevel)) {
            floor = top;
            isRamp = obstacle.kind == Obstacle::Kind::Ramp;
        }
    }

    after.position.y = std::max(at.y, floor);
    // Someone still rising is not grounded, even with his feet at floor level, or a jump would be
    // cancelled by the reset below.
    after.isGrounded = at.y <= floor + kLevel && after.rise <= 0;
    after.isOnRamp = isRamp && at.y <= floor + kLevel;
    if (after.isGrounded)
        after.rise = after.hangTime = 0;
}

bool RoutePlanner::Collides(const Runner& before, const Runner& after) const
{
    // At full care and a speed of 20 this is 0.7 to each side and 1.9 ahead and behind; with no
    // care it is the bare radius of 0.3.
    const Vec3 margin(kRadius + kSideMargin * m_Care, 0, kRadius + kTimeMargin * m_Care * after.speed);
    const Vec3 low = glm::min(before.position, after.position) - margin;
    Vec3 high = glm::max(before.position, after.position) + margin;
    high.y += after.duckTime > 0 && before.isGrounded ? kDuckingHeight : kStandingHeight;
    // The margin ahead reaches a box behind the ramp before his feet are level with its top, so a
    // straight run on or off a ramp ignores Solids.
    const bool staysOnRamp = (before.isOnRamp || after.isOnRamp) && !IsSwerving(before);

    return std::ranges::any_of(m_Obstacles, [&](const Obstacle& seen) {
        const Obstacle from = AsMet(seen, before.position.z);
        const Obstacle to = AsMet(seen, after.position.z);
        // Covers the obstacle's place at both ends of the step, so that neither can skip past the
        // other between steps.
        const Vec3 min = glm::min(from.min, to.min);
        const Vec3 max = glm::max(from.max, to.max);
        if (!Overlap(low.z, high.z, min.z, max.z) || !Overlap(low.x, high.x, min.x, max.x))
            return false;

        switch (seen.kind) {
        case Obstacle::Kind::Ramp: return TopAt(to, after.position.z) > after.position.y + kRampStepUp;
        case Obstacle::Kind::Bush: return IsSwerving(before) && low.y < max.y;
        // Raising the feet by kLevel lets him stand on the top without hitting it.
        case Obstacle::Kind::Solid: return !staysOnRamp && Overlap(low.y + kLevel, high.y, min.y, max.y);
        // A bar whose underside is 1.2 above his feet hits him standing at 1.9, but not ducking at
        // 0.9.
        case Obstacle::Kind::Wall: return Overlap(low.y, high.y, min.y, max.y);
        }
        return true;
    });
}

Obstacle RoutePlanner::AsMet(const Obstacle& obstacle, float z) const
{
    // Drift is per metre of the hero's run: at -0.5 along z, an obstacle is 5 m nearer after he
    // has run 10.
    const Vec3 shift = obstacle.drift * (z - m_StartZ);
    return {obstacle.kind, obstacle.min + shift, obstacle.max + shift, obstacle.drift};
}

}  // namespace grumm::sim
