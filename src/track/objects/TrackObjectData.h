#pragma once

#include "base/Validation.h"
#include "engine/core/OrderedMap.h"
#include "track/builder/views/ITrackObjectData.h"
#include "track/pieces/splines/IBakedSpline.h"

namespace grumm {

class TrackBase;
enum class ePickups : int32_t;

ENUM(eTrackObjectPickup, Magnet, DoubleJump, CoinJump, ScoreMultiplier, CoinMultiplier, BoostStart, Rocket, TrickGrind);
ENUM(eTrackObjectBehaviour, Hide, Show);

// The pose of something that is offset within a frame.
inline SplinePose operator*(const SplinePose& frame, const SplinePose& offset)
{
    return {frame.position + frame.rotation * offset.position, frame.rotation * offset.rotation};
}

inline SplinePose PoseAtDistance(const IBakedSpline& spline, float distance)
{
    return spline.GetPoseFast(spline.DistanceToTF(distance));
}

// Themed paths.
struct ModelCollisionPaths {
    RECORD(ModelCollisionPaths);

    std::string model;
    std::string collision;
};

// A plain prop of a layer, and the base of every other kind: which templates it shows, and where on which spline.
class TrackObjectData : public ITrackObjectData, public IValidatable {
    TYPE(TrackObjectData, ITrackObjectData);

public:
    using PickupHandler = Callback<ePickups, bool>;

    // Shows or hides the object while a pick-up of a certain upgrade level is active.
    struct PickupBehaviour {
        RECORD(PickupBehaviour);

        eTrackObjectPickup pickup = eTrackObjectPickup::Magnet;
        int minUpgrade = 0;
        int maxUpgrade = 0;
        eTrackObjectBehaviour behaviour = eTrackObjectBehaviour::Hide;
        bool limitToSameTrack = false;  // only while the hero is on the object's piece
    };

    // Nothing for a pick-up that the game does not have.
    static std::optional<ePickups> ConvertToPickup(eTrackObjectPickup kind);
    // No track is a pipe, so this is never an offset.
    static SplinePose GetPipeOffset(float /*lateral*/) { return {}; }
    static void AddRequirement(OrderedMap<std::string, int>& table, std::string_view key, int delta)
    {
        table[key] += delta;
    }

    int ActiveConfigs() const final { return activeConfigs; }
    void SetActiveConfigs(int flags) final { activeConfigs = flags; }
    DecorationLevelFlags ActiveQualityFlags() const final { return activeQualityFlags; }
    void SetActiveQualityFlags(DecorationLevelFlags flags) final { activeQualityFlags = flags; }
    float Chance() const final { return chance; }
    const std::string& ContiguousGroup() const final { return contiguousGroup; }
    void SetContiguousGroup(std::string group) final { contiguousGroup = std::move(group); }
    bool ContiguousChild() const final { return contiguousChild; }
    void SetContiguousChild(bool isChild) final { contiguousChild = isChild; }
    const std::string& SplineName() const final { return splineName; }
    void SetSplineName(std::string name) final { splineName = std::move(name); }
    float LayerSplineDist() const final { return layerSplineDist; }
    bool Indestructable() const final { return indestructable; }

    // A kind that works its extent out for itself does not read the two fields.
    float PoolingRangeMin() const override { return poolingRangeMin; }
    float PoolingRangeMax() const override { return poolingRangeMax; }
    eTrackObjectSkyMode SkyMode() const override { return eTrackObjectSkyMode::Floor; }
    bool VisibleDuringBoost() const override { return true; }
    bool DestroyOnBoostEnd() const override { return true; }

    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void AddObjectTypeRequirements(IObjectRequirementBuilder&) const override {}
    void MirrorAboutSpline() override;
    void RunValidation() override {}

    // In the frame of its point on the spline.
    virtual SplinePose GetTotalSplineOffset() const { return SplineOffset(Vec2(0)); }

    // Whether the object is shown now. The first rule that applies decides.
    bool EvaluateBehaviours(const Ref<TrackBase>& piece) const;
    void AddPickupDelegateForBehaviours(const PickupHandler& handler) const;
    void RemovePickupDelegateForBehaviours(const PickupHandler& handler) const;

    int activeConfigs = 0x07FFFFFF;
    DecorationLevelFlags activeQualityFlags{0x07FFFFFF};
    std::string contiguousGroup;
    float chance = 1;
    bool indestructable = false;
    std::string modelTemplatePath;
    std::string collisionTemplatePath;
    std::string splineName;
    float layerSplineDist = 0;
    float poolingRangeMin = 0;
    float poolingRangeMax = 0;
    Vec2 splineOffsetPos{0};
    Vec3 splineOffsetRot{0};
    bool usePipeBend = false;
    bool contiguousChild = false;
    std::vector<PickupBehaviour> pickupBehaviour;

protected:
    // The authored offset, moved sideways and up.
    SplinePose SplineOffset(Vec2 extra) const;
    void OnLoaded() override;
};

}  // namespace grumm
