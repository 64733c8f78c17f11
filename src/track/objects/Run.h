#pragma once

#include "game/hero/JumpType.h"
#include "track/builder/views/ITrackView.h"

namespace grumm {

enum class ePickups : int32_t;

// What things on the track ask about the run that is going on. A layer is also built where there is no hero and no
// pick-up manager, in previews and checks: every answer here allows for that.
namespace Run {

struct Hero {
    // Where the target speed lies between the least and the greatest: 0 to 1 within them.
    float Pace() const { return maxSpeed > minSpeed ? (targetSpeed - minSpeed) / (maxSpeed - minSpeed) : 0; }

    Ref<Transform> transform;
    Vec3 front{0};  // of his collision capsule
    float speed = 0;
    float targetSpeed = 0;
    float minSpeed = 0;
    float maxSpeed = 0;
};

std::optional<Hero> FindHero();
bool IsHeroOn(const Ref<TrackBase>& piece);
// The difficulty distance of a point that the hero is `distance` metres past.
float DifficultyDistanceAt(float distance);
// How fast he will be there.
float SpeedAt(float distance);
// His own, and what this frame has added to it.
float HeroDifficultyDistance();
float HeroDifficultyDistanceDelta();
// Points of his jump, from where he takes off. None without a hero.
std::vector<Vec3> SampleJump(eJumpType type, float speed);

bool IsPickupActive(ePickups kind);
int UpgradeLevel(ePickups kind);
void WatchPickup(ePickups kind, const Callback<ePickups, bool>& handler);
void UnwatchPickup(ePickups kind, const Callback<ePickups, bool>& handler);

float PickupHeight();
float SkyCoinHeight();
// How far ahead it is decided what a placeholder holds.
float PlaceholderSelectionRange();
// What lies at a fraction of the coin jump's arc: at the player's upgrade level, unless another is given.
std::string_view CoinJumpPickup(float fraction, std::optional<int> level = {});
// Of all levels, each once.
std::vector<std::string> AllCoinJumpPickups();
// A pick-up that rides on something must say so before it is shown.
void SetPickupMoving(const SceneObject& pickup, bool isMoving);
void SpillCoins(const ITrackObjectTrackView::Placement& placement, Vec3 position, int count);

}  // namespace Run
}  // namespace grumm
