#pragma once

#include "game/hero/JumpType.h"
#include "track/objects/TrackObjectData.h"

namespace grumm {

// Pick-ups along the arc of the hero's jump, at the speed that he will have there. The arc of a coin jump takes its
// pick-ups from the player's upgrade, and ends in a gap and a placeholder.
class JumpPathData : public TrackObjectData {
    TYPE(JumpPathData, TrackObjectData);

public:
    using eJumpType = grumm::eJumpType;

    static constexpr float kMaxStandardJumpLength = 50;
    static constexpr float kMaxBoostJumpLength = 250;
    static constexpr float kBoostJumpMaxEndTf = 0.95f;
    static constexpr int kPlaceholderEndReserve = 2;

    bool VisibleDuringBoost() const override { return false; }
    bool DestroyOnBoostEnd() const override { return false; }
    float PoolingRangeMin() const override { return -origin * MaxLength(); }
    float PoolingRangeMax() const override { return (1 - origin) * MaxLength(); }
    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void MirrorAboutSpline() override;
    void RunValidation() override;

    eJumpType JumpType() const { return _jumpType; }
    bool IsBoostJump() const { return _jumpType == eJumpType::BoostJump; }
    // Always odd, so that one lies at the top.
    int CalcItemCount(float arcLength) const { return RoundToInt(arcLength / itemSpacing) | 1; }

    // The pick-ups' poses, measured from the object: for the hero's jump at a speed, or for any samples of an arc.
    void CalcLocalJumpPositions(std::vector<SplinePose>& poses, float forwardVelocity) const;
    void SpreadOverArc(std::vector<SplinePose>& poses, std::span<const Vec3> samples) const;
    // The same on a spline. Those that fall off it stay as they were.
    void CalcSplineJumpPositions(std::vector<SplinePose>& poses, float forwardVelocity, const IBakedSpline& spline,
                                 float offset, float maxDistance, float scale) const;
    // In the frame of the spline at the pose's distance.
    SplinePose SplineOffsetOf(const SplinePose& local) const;

    eJumpType _jumpType = eJumpType::Standard;
    float origin = 0.5f;  // the share of the arc that lies before the object
    float itemSpacing = 2;
    Curve offsetCurveX;  // over the arc, from 0 to 1
    bool orientatePickups = false;
    float startTf = 0;
    float endTf = 1;
    std::vector<std::string> placeholderPickups;
    std::string fallbackPlaceholderPickup;

private:
    float MaxLength() const { return IsBoostJump() ? kMaxBoostJumpLength : kMaxStandardJumpLength; }
};

}  // namespace grumm
