/*
 * A pick-up event starts a flight: AddBoost records its start and length, and TryCalculateBoostEnd
 * stretches it to the end of a track piece. While that end is beyond the known track, OnFrame
 * tries again each frame. The decided end then steers the clearing of the landing and the placing
 * of the power-ups. A boostLengthExtension of 0 stands for an undecided end, so it must be cleared
 * before a new flight is planned. Leaving the Endless state resets the plan.
 */
#include "game/pickups/boosts/BoostPickupController.h"

#include "base/random/RandomUtils.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "debugconsole/Starwick.h"
#include "endless/EndlessTrackController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/crafted/CraftedPickupHud.h"
#include "track/builder/TrackNode.h"
#include "track/pieces/TrackBase.h"
#include "ui/screens/HUDEndlessPage.h"

#include <ranges>

namespace grumm {
namespace {

constexpr float kSkyCoinAfterglow = 3;        // seconds
constexpr float kLandingClearDistance = 120;  // the landing is cleared once it is this near

bool IsRunning(ePickups kind)
{
    return PickupManager::Instance()->IsPickupEnabled(kind);
}

EndlessTrackController& Track()
{
    return *GameController::Instance()->endlessTrackController;
}

}  // namespace

DESCRIBE(BoostPickupController::PickupModelData)
{
    FIELD(pickup);
    FIELD(modelPath);
}

DESCRIBE(BoostPickupController::PickupPathPoolData)
{
    FIELD(pickups);
}

DESCRIBE(BoostPickupController)
{
    FIELD(boostStartBufferTime);
    FIELD(approximateBoostFallTime);
    FIELD(landingSiteDestroyRangeAhead);
    FIELD(landingSiteDestroyRangeBehind);
    FIELD(boostPickups);
    FIELD(pickupModelData);
}

void BoostPickupController::OnFirstFrame()
{
    for (const ePickups kind : {ePickups::BoostStart, ePickups::Zuzezazidov})
        PickupManager::Instance()->AddPickupEventDelegate(kind, {this, &BoostPickupController::OnPickupChanged});
    GameController::Instance()->OnDidBeginState.Subscribe(this, &BoostPickupController::OnDidBeginState);
    InitPickupPathPool();
}

void BoostPickupController::OnFrame()
{
    const GameController& game = *GameController::Instance();
    if (game.state() != GameController::State::Endless || !game.tutorialComplete())
        return;
    // The end is worked out before the lanes are cleared, since ClearLanes uses the extension and
    // the fall length set there.
    if (IsRunning(ePickups::Zuzezazidov) || IsRunning(ePickups::BoostStart)) {
        TryCalculateBoostEnd();
        ClearLanes();
    }
    UpdateSkyCoins();
    UpdatePickupState();
}

void BoostPickupController::OnDidBeginState(GameController::State previous, GameController::State)
{
    if (previous == GameController::State::Endless)
        Reset();
}

void BoostPickupController::Reset()
{
    // Done also gives back the models still in the track. Clearing the extension below makes the
    // end undecided again.
    SetPickupState(PickupState::Done);
    ShufflePickupPools();
    m_StartDistanceUnscaled = boostLength = boostLengthExtension = skyCoinCoolDown = 0;
    startBoostCount = 0;
}

void BoostPickupController::OnPickupChanged(ePickups kind, bool active)
{
    if (active)
        AddBoost(kind);
}

void BoostPickupController::AddBoost(ePickups kind)
{
    const GrummController& hero = *GrummController::Instance();
    const float seconds = PickupManager::Instance()->GetUpgradedDuration(kind);
    // Without this, TryCalculateBoostEnd would return early and keep the extension of the flight
    // before.
    boostLengthExtension = 0;
    if (kind == ePickups::BoostStart) {
        ++startBoostCount;
        m_StartDistanceUnscaled = hero.DistanceUnscaled();
        boostLength = hero.CalculateStartBoostDistances(seconds);
        // If the last boost's power-ups are still in the track, this change of state returns them
        // first.
        SetPickupState(PickupState::PendingPlacement);
    } else {
        const GrummController::Stretch coins = hero.CalculateSkyCoinDistances(seconds, boostStartBufferTime);
        m_StartDistanceUnscaled = coins.start;
        boostLength = coins.length;
    }
    TryCalculateBoostEnd();
}

// Say the start is 1000, the length 600 and the speed 100. The fall takes 1.5 seconds, so
// boostOutroLength is 150 and the target is 1750. If a piece ends at 1780, the extension is 30 and
// the pick-up gets 0.3 seconds more. The flight then ends at 1630, and the fall ends with the
// piece.
bool BoostPickupController::TryCalculateBoostEnd()
{
    if (isBoostEndDecided())
        return true;

    const GrummController& hero = *GrummController::Instance();
    // When both flights run, the Zuzezazidov decides the speed, and its handler gets the extra
    // time.
    const ePickups kind = IsRunning(ePickups::Zuzezazidov) ? ePickups::Zuzezazidov : ePickups::BoostStart;
    const float speed = kind == ePickups::Zuzezazidov ? hero.m_RocketBoostSpeed : hero.m_BoostStartBaseVelocity;
    boostOutroLength = speed * approximateBoostFallTime;
    const float target = m_StartDistanceUnscaled + boostLength + boostOutroLength;
    const std::optional<PieceEnd> end = FindPieceEndAfter(target);
    if (!end)
        return false;

    boostLengthExtension = end->distance - target;
    const float extraTime = boostLengthExtension / speed;
    Starwick::Log(
        Format("[StartBoost] Extended to end of TrackNode: {0} by {1} unscaledMeters and {2} seconds of boost pickup",
               end->node ? end->node->Name() : "(Queued)", boostLengthExtension, extraTime));
    if (const PickupHandlerPtr handler = PickupManager::Instance()->GetActivePickupHandler(kind))
        handler->AddTime(extraTime);
    return true;
}

// Walks forward from the hero's piece, through the laid nodes and then the queue, adding lengths
// until a piece ends at or past the target. It finds nothing when there is no current node or the
// known track is too short.
std::optional<BoostPickupController::PieceEnd> BoostPickupController::FindPieceEndAfter(float target)
{
    const GrummController& hero = *GrummController::Instance();
    const EndlessTrackController& track = Track();
    Ref<TrackNode> node = track.CurrentNode();
    if (!node)
        return std::nullopt;

    const float travel = node->GetApproximateTravelInTrack(hero.GetGrummCollisionFront());
    // The distance at which the current piece begins. With the hero at 1000 and 20 into a piece of
    // length 50, this is 980. The loop then tests the piece ends: 1030 for this one, and 1090 if
    // the next has length 60.
    float distance = hero.DistanceUnscaled() - node->GetApproximateLengthFromTravelInTrack(travel);
    for (; node; node = node->GetAnyChildNode()) {
        distance += node->GetApproxLength();
        if (distance >= target)
            return PieceEnd{distance, node};
    }
    // A queued item without a positive length ends the search, as no distance beyond it can be
    // worked out.
    for (int i = 0; i < track.TrackQueueCount() && track.GetTrackQueueItem(i).approxLength > 0; ++i) {
        distance += track.GetTrackQueueItem(i).approxLength;
        if (distance >= target)
            return PieceEnd{distance, nullptr};
    }
    return std::nullopt;
}

void BoostPickupController::ClearLanes() const
{
    using enum TrackNodeLayerMgr::DestroyType;
    constexpr auto kPartial = TrackLayer::RangeType::Partial;

    const float heroDistance = GrummController::Instance()->DistanceUnscaled();
    // The range begins 80 past the start of the flight and reaches to the end of the fall. With
    // start 1000, extended length 630 and fall 150, it runs from 1080 to 1780. The offset is
    // relative to the hero, so it shrinks as he flies and turns negative once he is past 1080.
    Track().DestroyLaneItems(boostLengthExtended() + boostOutroLength - kBoostDestroyLaneItemDistance, 0,
                             m_StartDistanceUnscaled - heroDistance + kBoostDestroyLaneItemDistance, UnderBoost,
                             kPartial);

    // This is measured to the end of the flight, before the fall. The clearing is centred
    // boostOutroLength farther on: with 100 to go and a fall of 150, it lies 250 ahead of the
    // hero.
    const float toLanding = endDistanceUnscaled() - heroDistance;
    if (isBoostEndDecided() && toLanding < kLandingClearDistance) {
        Track().DestroyLaneItems(landingSiteDestroyRangeAhead, landingSiteDestroyRangeBehind,
                                 toLanding + boostOutroLength, BoostLandingPoint, kPartial);
    }
}

void BoostPickupController::UpdateSkyCoins()
{
    if (IsRunning(ePickups::Zuzezazidov)) {
        // Held at its full value during the flight, so the countdown starts only when the flight
        // is over.
        skyCoinCoolDown = kSkyCoinAfterglow;
        // A Zuzezazidov cancels the choice of power-ups, whether it is waiting or already in the
        // track.
        SetPickupState(PickupState::Done);
    } else {
        skyCoinCoolDown = std::max(skyCoinCoolDown - Time::Delta(), 0.0f);
    }
}

// Runs each frame, also after the boost is over. Pending power-ups wait until the flight's end
// lies on a dynamic piece and the crafting HUD is hidden. Placed ones go back once that distance
// is no longer found in the track.
void BoostPickupController::UpdatePickupState()
{
    if (pickupState == PickupState::Done || !isBoostEndDecided())
        return;

    const auto place = Track().FindDistanceInTrack(endDistanceUnscaled(), eDistanceType::RawDistance);
    if (pickupState == PickupState::InTrack) {
        if (!place)
            SetPickupState(PickupState::Done);
    } else if (place && place->node->IsDynamicTrack() && !HUDEndlessPage::Instance()->m_CraftingHud->IsVisible()) {
        // Placed while the state is still PendingPlacement. SetPickupState returns models only
        // when it leaves InTrack, so the new ones stay.
        PlacePickups(*place->node, place->travel);
        SetPickupState(PickupState::InTrack);
    }
}

void BoostPickupController::PlacePickups(TrackNode& node, float travel)
{
    const GrummController& hero = *GrummController::Instance();
    const SplinePose input = node.TrackInstance()->GetConnectionPosRot(TrackConnectionDirection::Input, 0);
    const SplinePose output = node.TrackInstance()->GetConnectionPosRot(TrackConnectionDirection::Output, 0);
    // A point on the straight line between the piece's two ends, raised to the height of the sky
    // coins.
    const Vec3 middle = Lerp(input.position, output.position, travel) + kUp * hero.m_SkyCoins_Height;

    // Integer division gives -3 / 2 = -1, so the lanes are -1, 0 and 1. With a lane width of 2 the
    // offsets are -2, 0 and 2.
    int lane = -kMaxActivePickups / 2;
    for (const std::string& path : GetNextPickupPaths(startBoostCount, kMaxActivePickups)) {
        // The lane advances before the path is checked, so an empty path or a failed take leaves a
        // gap and does not shift the later models.
        const Vec3 position = middle + kRight * (float(lane++) * hero.LaneWidth());
        AssetTokenPtr token;
        if (path.empty() || !Track().Builder()->LayerAssetPools()->TryTakeAsset(path, node.ThemeContext(), token) ||
            !token)
            continue;
        token->AssetTransform()->SetParent(GetTransform());
        token->AssetTransform()->SetPositionAndRotation(position, input.rotation);
        token->AssetSceneObject()->SetActive(true);
        activePickups.push_back(std::move(token));
    }
}

void BoostPickupController::SetPickupState(PickupState state)
{
    // Any change made from InTrack returns the models, so callers need only set the state. The new
    // state is stored before they are returned.
    if (std::exchange(pickupState, state) == PickupState::InTrack)
        ReturnActivePickups();
}

void BoostPickupController::ReturnActivePickups()
{
    for (; !activePickups.empty(); activePickups.pop_back())
        activePickups.back()->Return();
}

void BoostPickupController::InitPickupPathPool()
{
    // Models from the old pools go back before the pools are rebuilt. The pools keep the order of
    // boostPickups, because the boost count picks one by its index.
    SetPickupState(PickupState::Done);
    boostPickupPathPools.clear();
    for (const PickupPathPoolData& data : boostPickups)
        boostPickupPathPools.push_back(MakePool(data));
    ShufflePickupPools();
}

BoostPickupController::PickupPathPool BoostPickupController::MakePool(const PickupPathPoolData& data) const
{
    // Searched from the back, so the last entry wins when a kind is listed twice. If that entry
    // has no path, the kind is logged and left out, even if an earlier entry has one.
    const auto lastFirst = pickupModelData | std::views::reverse;
    PickupPathPool pool;
    for (const ePickups kind : data.pickups) {
        const auto model = std::ranges::find(lastFirst, kind, &PickupModelData::pickup);
        if (model != lastFirst.end() && !model->modelPath.empty())
            pool.push_back(*model);
        else
            Starwick::LogError(Format("BoostPickupController requires pickups with models! {0} did not have a model "
                                      "specified for this pickup",
                                      kind));
    }
    return pool;
}

void BoostPickupController::ShufflePickupPools()
{
    // Shuffles inside each pool; the order of the pools themselves must stay.
    for (PickupPathPool& pool : boostPickupPathPools)
        Random_Shuffle::Shuffle(pool);
}

std::vector<std::string> BoostPickupController::GetNextPickupPaths(int boostCount, int laneCount) const
{
    std::vector<std::string> paths;
    if (!boostPickupPathPools.empty()) {
        // With three pools, boost 1 takes index 0 and boost 5 takes index 2; a count of 0 is
        // treated as 1. The pools must not be empty here, or the clamp would have no valid range.
        const int index = Clamp(boostCount, 1, int(boostPickupPathPools.size())) - 1;
        for (const PickupModelData& model : boostPickupPathPools[size_t(index)]) {
            if (!IsRunning(model.pickup))
                paths.push_back(model.modelPath);
        }
    }
    // Pads with empty paths but never cuts, so that the shuffle sees every candidate. With two
    // paths and three lanes the gap lands in a random lane; with five paths the last resize keeps
    // a random three.
    paths.resize(std::max(paths.size(), size_t(laneCount)));
    Random_Shuffle::Shuffle(paths);
    paths.resize(size_t(laneCount));
    return paths;
}

}  // namespace grumm
