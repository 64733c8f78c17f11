#pragma once

#include "bundles/pools/AssetToken.h"
#include "game/GameController.h"
#include "game/pickups/ePickups.h"

namespace grumm {

class TrackNode;

// Plans the two flights, the start boost and the Zuzezazidov. It stretches each to the end of a track piece, clears the
// lanes below it and at the landing, says where sky coins show, and ends a start boost with a choice of power-ups.
// Distances are the hero's unscaled run distance.
class BoostPickupController : public SingletonComponent<BoostPickupController> {
    TYPE(BoostPickupController, SingletonComponent<BoostPickupController>);

public:
    static constexpr int kMaxBoosts = 3;
    static constexpr int kMaxActivePickups = 3;
    static constexpr float kBoostDestroyLaneItemDistance = 80;  // the start of a flight keeps its lane items

    // Of the power-ups that float at the end of a start boost.
    ENUM(PickupState, Done, PendingPlacement, InTrack);

    struct PickupModelData {
        RECORD(PickupModelData);

        ePickups pickup = ePickups::BoostScore;
        std::string modelPath;  // themed
    };

    struct PickupPathPoolData {
        RECORD(PickupPathPoolData);

        std::vector<ePickups> pickups;
    };

    float startDistanceUnscaled() const { return m_StartDistanceUnscaled; }
    float endDistanceUnscaled() const { return m_StartDistanceUnscaled + boostLength + boostLengthExtension; }
    float boostLengthExtended() const { return boostLength + boostLengthExtension; }
    bool isBoostEndDecided() const { return boostLengthExtension != 0; }
    // During a Zuzezazidov, and for a moment after it.
    bool shouldShowSkyCoins() const { return skyCoinCoolDown > 0; }

    // For each lane the model of a kind that the hero does not have running, or an empty path. The first boost is 1;
    // those beyond the last pool share it.
    std::vector<std::string> GetNextPickupPaths(int boostCount, int laneCount) const;
    void InitPickupPathPool();
    void ShufflePickupPools();
    void ReturnActivePickups();
    void SetPickupState(PickupState state);
    void Reset();
    // False while the track and its queue do not yet reach the flight's end.
    bool TryCalculateBoostEnd();

    std::vector<PickupPathPoolData> boostPickups = std::vector<PickupPathPoolData>(kMaxBoosts);
    std::vector<PickupModelData> pickupModelData;

private:
    using PickupPathPool = std::vector<PickupModelData>;

    struct PieceEnd {
        float distance;
        Ref<TrackNode> node;  // empty for a piece that is still queued
    };

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDidBeginState(GameController::State previous, GameController::State next);
    void OnPickupChanged(ePickups kind, bool active);
    void AddBoost(ePickups kind);
    static std::optional<PieceEnd> FindPieceEndAfter(float target);
    void ClearLanes() const;
    void UpdateSkyCoins();
    void UpdatePickupState();
    void PlacePickups(TrackNode& node, float travel);
    PickupPathPool MakePool(const PickupPathPoolData& data) const;

    float boostStartBufferTime = 0.5f;
    float approximateBoostFallTime = 1.5f;
    float landingSiteDestroyRangeAhead = 5;
    float landingSiteDestroyRangeBehind = 5;

    float m_StartDistanceUnscaled = 0;
    float boostLength = 0;
    float boostLengthExtension = 0;  // to the end of a piece; 0 until that is decided
    float boostOutroLength = 0;      // the fall
    float skyCoinCoolDown = 0;
    PickupState pickupState = PickupState::Done;
    int startBoostCount = 0;
    std::vector<AssetTokenPtr> activePickups;
    std::vector<PickupPathPool> boostPickupPathPools;
};

}  // namespace grumm
