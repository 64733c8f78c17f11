#pragma once

#include "sim/autopilot/Lookout.h"

#include <unordered_set>

namespace grumm::sim {

enum class Move { None, Left, Right, Jump, Duck };

// The hero, as far as finding a way needs him.
struct Runner {
    Vec3 position = kZero;
    float speed = 0;
    float rise = 0;   // metres a second
    float laneX = 0;  // that he is in or making for
    float duckTime = 0;
    float hangTime = 0;  // that he will spend at the top of this jump
    bool isGrounded = true;
    bool isOnRamp = false;
};

// How he handles at the moment.
struct Handling {
    float targetSpeed = 0;
    float laneWidth = 0;
    float laneChangeTime = 0;
    bool jumpsHigh = false;
};

// Looks for moves that get a rough model of the hero through the next seconds, with as much room to spare as there is.
class RoutePlanner {
public:
    static constexpr float kStepTime = 1.0f / 20;
    static constexpr int kSteps = 50;

    // The move to make now. Where he has the choice he drifts towards `favouriteX`; where there is no way through, he
    // takes the one that lasts longest.
    Move Choose(const Runner& runner, const Handling& handling, std::span<const Obstacle> obstacles, float favouriteX);

private:
    bool HasWayOn(const Runner& runner, int step);
    std::array<Move, 5> MovesToTry(const Runner& runner) const;
    // False when he cannot do that now.
    bool Begin(Move move, Runner& runner) const;
    Runner Advance(Runner runner) const;
    void Settle(const Runner& before, Runner& after) const;
    bool Collides(const Runner& before, const Runner& after) const;
    Obstacle AsMet(const Obstacle& obstacle, float z) const;

    Handling m_Handling;
    std::span<const Obstacle> m_Obstacles;
    float m_FavouriteX = 0;
    float m_StartZ = 0;
    float m_Care = 0;  // the share of the full margins that is kept
    std::unordered_set<uint64_t> m_DeadEnds;
    Move m_FirstMove = Move::None;
    Move m_BestMove = Move::None;
    int m_BestSteps = 0;
};

}  // namespace grumm::sim
