#pragma once

#include "track/objects/obstacles/LaneWalker.h"
#include "track/objects/obstacles/Smashing.h"
#include "track/objects/obstacles/TrainCarriage.h"
#include "track/objects/obstacles/TrainData.h"

namespace grumm {

// Each truck follows the path that the head took. A break hides the whole train; a smash bursts it from the front.
class TrainTrackView : public LaneWalkerTrackViewBase {
    TYPE(TrainTrackView, LaneWalkerTrackViewBase);

public:
    ENUM(eCarraigeActivityState, Appearing, Collided, Smashing);

    bool HasModels() const { return m_CarriageCount > 0; }
    // Shows only a few more carriages with each call, but hides all.
    void SetModelsActive(bool active);

private:
    struct Carriage {
        TrackObjectParts parts;
        Ref<TrainCarriageModel> model;
        Ref<TrainCarriageCollision> collision;
    };

    static constexpr int kCarriagesShownPerFrame = 2;

    void OnPlaced() override;
    void UpdateAssets(const Window& window) override;
    void TakeModels() override;
    void ReturnAssets() override;
    void UpdateModelPosition(UpdateType type, float travelled, const Point& head, float scaleZ) override;
    float Length() const override { return m_TotalCarriageLength; }

    std::span<Carriage> Carriages() { return std::span(m_Carriages).first(m_CarriageCount); }
    bool TakeCarriage(Carriage& carriage, const TrainData::Carriage& data);
    void TakePickups(const Carriage& carriage, const TrainData::Carriage& data);
    void BreakObject(TrackObjectCollision& sender, const Ref<Collider>& other);
    void SmashObject(TrackObjectCollision& sender, const Ref<Collider>& other);
    Routine Smash();
    void SmashCarriage(const Carriage& carriage) const;

    std::array<Carriage, kMaxCarriages> m_Carriages;
    size_t m_CarriageCount = 0;
    std::vector<AssetTokenPtr> m_Pickups;
    float m_TotalCarriageLength = 0;
    eCarraigeActivityState m_State = eCarraigeActivityState::Appearing;
};

}  // namespace grumm
