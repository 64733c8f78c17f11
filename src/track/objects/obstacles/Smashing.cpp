/*
 * Gives obstacles their shared smash effects: a sound, an achievement count, and a burst of
 * particles and coins.
 */
#include "track/objects/obstacles/Smashing.h"

#include "presentation/audio/AudioPoolManager.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/QWAchievementManager.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/Run.h"

namespace grumm {

void PlayObstacleSound(const Ref<AudioClip>& clip)
{
    // With no pool or no clip this does nothing.
    if (const Ref<AudioPoolManager> pool = AudioPoolManager::Instance(); pool && clip)
        pool->PlayClip(clip, 1, 1, false);
}

void CountSmash()
{
    if (const Ref<QWAchievementManager> achievements = QWAchievementManager::Instance())
        achievements->CompleteChallengeTriple(keys::kTrainChickenMaster, "Rank{0}_TrainChickenMaster");
}

void BurstCarriage(const TrackViewBase& view, const Transform& body, const Transform& collision,
                   const Transform& placeholder, std::string_view particles, int coins)
{
    // Goes through the collision's local space: a placeholder 2 units ahead of the collision comes
    // out 2 units ahead of the body, wherever that has moved to, if neither is scaled.
    const Vec3 position = body.TransformPoint(collision.InverseTransformPoint(placeholder.Position()));
    const Quat rotation = body.Rotation() * Inverse(collision.Rotation()) * placeholder.Rotation();
    if (const Ref<TrackParticleMgr> effects = TrackParticleMgr::Instance())
        effects->PlayAtPoint(particles, position, rotation);
    // Coins spill even when there is no particle manager.
    Run::SpillCoins(view.GetPlacement(), position, coins);
}

}  // namespace grumm
