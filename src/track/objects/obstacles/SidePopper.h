#pragma once

#include "track/objects/TrackObjectTrackView.h"
#include "track/objects/obstacles/SidePopperData.h"
#include "track/objects/obstacles/Smashing.h"

namespace grumm {

// One carriage of a side popper. Its front is towards +z.
class SidePopperModel : public TrackObjectModel {
    TYPE(SidePopperModel, TrackObjectModel);

public:
    // Rolls the wheels by how far it has moved since the last call.
    void UpdateWheels();
    void RunValidation() override;

    std::vector<Ref<Transform>> wheels;
    float wheelRadius = 0;
    std::string smashParticlesName;
    Ref<AudioClip> smashSfx;

private:
    void OnActivated() override { m_LastPosition = GetTransform().Position(); }

    Vec3 m_LastPosition{0};
};

class SidePopperCollision : public TrackObjectCollision {
    TYPE(SidePopperCollision, TrackObjectCollision);

public:
    void RunValidation() override;

    float length = 0;  // what the carriage takes up in its row
    std::vector<Ref<Transform>> smashParticlePlaceholders;

private:
    void OnCreated() override;
    void DrawGizmos() const;
};

// Only the models move. The collisions are put down once, where the row will be when the hero arrives.
class SidePopperTrackView : public TrackObjectTrackView {
    TYPE(SidePopperTrackView, TrackObjectTrackView);

public:
    FLAGS(UpdateMode, Models = 1, Collision = 2);
    static constexpr int kSmashCoinCount = 3;

    bool HasModels() const override { return m_CarriageCount > 0; }
    int CarriageCount() const { return m_CarriageCount; }
    void UpdateCarriages(float distanceToGrumm, UpdateMode mode);

private:
    void UpdateAssets(const Window& window) override;
    void TakeModel() override;
    void ReturnModel() override;

    std::span<TrackObjectParts> Carriages() { return std::span(m_Carriages).first(size_t(m_CarriageCount)); }
    void OnGrummCollision(TrackObjectCollision& sender, const Ref<Collider>& other);
    void OnGrummSmash(TrackObjectCollision& sender, const Ref<Collider>& other);
    Routine Smash(int hitCarriage);
    void SmashCarriage(int index);

    std::array<TrackObjectParts, kMaxCarriages> m_Carriages;
    int m_CarriageCount = 0;
};

}  // namespace grumm
