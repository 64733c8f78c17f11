#pragma once

#include "engine/audio/AudioClip.h"
#include "track/objects/TrackViewBase.h"

// What side poppers and trains share when an invincible hero bursts them, one carriage after another.
namespace grumm {

inline constexpr size_t kMaxCarriages = 20;
inline constexpr float kSmashInterval = 0.1f;
inline constexpr std::string_view kSmashRoutine = "Smash";

// Once, at full volume. There may be no clip.
void PlayObstacleSound(const Ref<AudioClip>& clip);

void CountSmash();

// Plays particles and spills coins. The placeholder lies in the collision, which stands still: the burst shows at the
// same spot of the moving body.
void BurstCarriage(const TrackViewBase& view, const Transform& body, const Transform& collision,
                   const Transform& placeholder, std::string_view particles, int coins);

}  // namespace grumm
