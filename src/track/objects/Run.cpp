/*
 * Answers questions about the current run by looking up the hero, the endless track or the pick-up
 * manager afresh on each call. When the one it asks is absent, a query falls back to a neutral
 * value such as zero, false, an empty result or infinity, and a command does nothing. Speed builds
 * on difficulty: SpeedAt converts a point through DifficultyDistanceAt and has the track evaluate
 * the result. The conversion of authored pick-up kinds to the game's own is here too.
 */
#include "track/objects/Run.h"

#include "endless/EndlessTrackController.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/CoinStreamController.h"
#include "game/pickups/PickupBase.h"
#include "game/pickups/PickupManager.h"
#include "track/objects/TrackObjectData.h"

namespace grumm {

std::optional<ePickups> TrackObjectData::ConvertToPickup(eTrackObjectPickup kind)
{
    // Indexed by the value of eTrackObjectPickup, so both lists must keep the same order. Rocket,
    // at 6, gives Zuzezazidov; TrickGrind, at 7, gives nothing. A negative value turns into a huge
    // size_t and fails the bounds check, so it gives nothing as well.
    constexpr std::optional<ePickups> kPickups[] = {
        ePickups::Magnet,         ePickups::DoubleJump, ePickups::CoinJump,    ePickups::ScoreMultiplier,
        ePickups::CoinMultiplier, ePickups::BoostStart, ePickups::Zuzezazidov, std::nullopt};
    return size_t(kind) < std::size(kPickups) ? kPickups[size_t(kind)] : std::nullopt;
}

namespace Run {
namespace {

constexpr float kSpillRadius = 1;
constexpr float kSpillSpeed = 10;
constexpr float kSpillInterval = 0.1f;

Ref<EndlessTrackController> EndlessTrack()
{
    const Ref<GameController> game = GameController::Instance();
    return game ? game->endlessTrackController : nullptr;
}

}  // namespace

std::optional<Hero> FindHero()
{
    const Ref<GrummController> hero = GrummController::Instance();
    if (!hero)
        return {};
    // Filled by position, in the order of Hero's fields. The last four are all floats, so swapping
    // two would still compile. The numbers are a snapshot, while the transform refers to the live
    // object.
    return Hero{hero->m_GrummTransform,  hero->GetGrummCollisionFront(),
                hero->CurrentVelocity(), hero->TargetVelocity(),
                hero->MinVelocity(),     hero->MaxVelocity()};
}

bool IsHeroOn(const Ref<TrackBase>& piece)
{
    const Ref<EndlessTrackController> track = EndlessTrack();
    const Ref<TrackNode> node = track ? track->CurrentNode() : nullptr;
    // Without a current node the answer is no, even when the piece is null too.
    return node && node->TrackInstance() == piece;
}

float DifficultyDistanceAt(float distance)
{
    const Ref<EndlessTrackController> track = EndlessTrack();
    // The answer when there is no track, as if the hero stood at 0: a distance of -30, a point 30
    // metres ahead of him, gives 30. With a track and the hero at 500, the raw distance converted
    // is 530.
    float difficulty = -distance;
    if (track)
        track->ConvertRawDistanceToDifficultyDistance(GrummController::Instance()->DistanceUnscaled() - distance,
                                                      difficulty);
    return difficulty;
}

float SpeedAt(float distance)
{
    const Ref<EndlessTrackController> track = EndlessTrack();
    // The hero's least speed is the floor: if the track says 8 and his minimum is 10, the result
    // is 10. Without a hero the floor is 0; without a track the floor wins unless it is negative.
    return std::max(FindHero().value_or(Hero()).minSpeed,
                    track ? track->EvaluateSpeedAtDistance(DifficultyDistanceAt(distance)) : 0);
}

float HeroDifficultyDistance()
{
    const Ref<EndlessTrackController> track = EndlessTrack();
    return track ? track->GrummDifficultyDistance() : 0;
}

float HeroDifficultyDistanceDelta()
{
    const Ref<EndlessTrackController> track = EndlessTrack();
    return track ? track->GrummDifficultyDistanceDelta() : 0;
}

std::vector<Vec3> SampleJump(eJumpType type, float speed)
{
    const Ref<GrummController> hero = GrummController::Instance();
    if (!hero)
        return {};
    return hero
        ->CalculateApproxLocalJumpPositions(hero->m_JumpCurveSampleTimestep(), speed, type, type == eJumpType::Standard)
        .positions;
}

float SkyCoinHeight()
{
    const Ref<GrummController> hero = GrummController::Instance();
    return hero ? hero->m_SkyCoins_Height : 0;
}

bool IsPickupActive(ePickups kind)
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    return pickups && pickups->IsPickupEnabled(kind);
}

int UpgradeLevel(ePickups kind)
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    // Level 0 without a manager still meets a TrackObjectData rule whose minUpgrade is 0, so such
    // a rule can decide in a preview.
    return pickups ? pickups->GetPickupUpgrade(kind) : 0;
}

void WatchPickup(ePickups kind, const Callback<ePickups, bool>& handler)
{
    // Without a manager the request is dropped, not kept for later, so a manager that appears
    // afterwards does not know the handler.
    if (const Ref<PickupManager> pickups = PickupManager::Instance())
        pickups->AddPickupEventDelegate(kind, handler);
}

void UnwatchPickup(ePickups kind, const Callback<ePickups, bool>& handler)
{
    if (const Ref<PickupManager> pickups = PickupManager::Instance())
        pickups->RemovePickupEventDelegate(kind, handler);
}

float PickupHeight()
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    return pickups ? pickups->m_PickupYOffset : 0;
}

float PlaceholderSelectionRange()
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    // Infinity puts any finite distance within range, so nothing has to wait for the hero to come
    // near when there is no manager.
    return pickups ? pickups->PlaceholderPickupSelectionRange() : kInfinity;
}

std::string_view CoinJumpPickup(float fraction, std::optional<int> level)
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    // The view owns no characters, so a caller that wants to keep the path has to copy it.
    return pickups ? pickups->GetCoinJumpPickup(level.value_or(UpgradeLevel(ePickups::CoinJump)), fraction)
                   : std::string_view();
}

std::vector<std::string> AllCoinJumpPickups()
{
    std::vector<std::string> paths;
    const Ref<PickupManager> pickups = PickupManager::Instance();
    if (!pickups)
        return paths;
    for (const PickupManager::CoinJumpUpgrade& level : pickups->m_CoinJumpUpgrades) {
        for (const PickupManager::CoinJumpPickup& pickup : level.m_Pickups) {
            // Levels may share paths. Lists of a, b and then b, c give a, b, c, in the order first
            // met.
            if (std::ranges::find(paths, pickup.m_PickupPath) == paths.end())
                paths.push_back(pickup.m_PickupPath);
        }
    }
    return paths;
}

void SetPickupMoving(const SceneObject& pickup, bool isMoving)
{
    // The flag has the opposite sense, hence the negation. An object without a PickupBase is left
    // alone.
    if (const Ref<PickupBase> collectable = pickup.GetComponent<PickupBase>())
        collectable->m_Static = !isMoving;
}

void SpillCoins(const ITrackObjectTrackView::Placement& placement, Vec3 position, int count)
{
    // The cast gives null for a missing provider and for one of another type; no coins are spilled
    // then.
    const auto* services = dynamic_cast<const GrummTrackServiceProvider*>(placement.serviceProvider.get());
    if (services && services->coinStreamController)
        services->coinStreamController->StartCoinStream(services->themedAssetProvider, placement.themeContext, position,
                                                        nullptr, kSpillRadius, kSpillSpeed, {}, count, kSpillInterval);
}

}  // namespace Run
}  // namespace grumm
