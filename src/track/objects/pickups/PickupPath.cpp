/*
 * Lays out a row of equal pick-ups at fixed steps and holds models only for those in view.
 * OnPlaced fixes how many fit, UpdateAssets takes and returns a slot for each by its distance, and
 * ReturnAssets sets the count to zero, so nothing more is taken until the next placement. A sky
 * row is limited further to the stretch that the boost covers.
 */
#include "track/objects/pickups/PickupPath.h"

#include "base/math/AnimationCurveExtensions.h"
#include "track/objects/Run.h"

namespace grumm {

DESCRIBE(PickupPathData)
{
    FIELD(splineOffsetCurveX);
    FIELD(splineOffsetCurveY);
    FIELD(skyPickup);
    FIELD(useGlobalPickupHeight);
    FIELD(zoneLength);
    FIELD(spacing);
}

eTrackObjectSkyMode PickupPathData::SkyMode() const
{
    return skyPickup ? eTrackObjectSkyMode::SkyPartial : eTrackObjectSkyMode::Floor;
}

void PickupPathData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const
{
    // A view of 100, a zone of 30 and a spacing of 4 need 30 / 4, cut to 7, plus the one at the
    // start: 8.
    const int count = GetPickupCount(std::min(maxViewableDistance, zoneLength));
    builder.Add(modelTemplatePath, count);
    builder.Add(collisionTemplatePath, count);
}

void PickupPathData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    splineOffsetCurveX = AnimationCurveExtensions::MirrorY(splineOffsetCurveX);
}

SplinePose PickupPathData::GetPickupSplineOffset(float zoneDistance) const
{
    // A sky row ignores useGlobalPickupHeight.
    const float height = skyPickup ? Run::SkyCoinHeight() : useGlobalPickupHeight ? Run::PickupHeight() : 0;
    return SplineOffset(
        {splineOffsetCurveX.Evaluate(zoneDistance), splineOffsetCurveY.Evaluate(zoneDistance) + height});
}

DESCRIBE(PickupPathTrackView) {}

void PickupPathTrackView::OnPlaced()
{
    const PickupPathData& data = DataAs<PickupPathData>();
    // Brought back to unscaled metres, as zoneLength and spacing are. A spline of 100 with offset
    // 20 and scale 2 leaves 40, which holds 11 pick-ups at a spacing of 4.
    const float room = (SplineLength() - GetPlacement().layerDistanceOffset) / LayerScale();
    // The clamp keeps the count within m_Slots, and at zero when the row starts well beyond the
    // spline's end.
    m_ModelCount = Clamp(data.GetPickupCount(std::min(data.zoneLength, room)), 0, kMaxModels);
    // A row of exactly kMaxModels is reported too.
    if (m_ModelCount == kMaxModels)
        Log::Error("[TrackBuilder] Maximum model count exceeeded. This should be corrected in the template.", this);
}

void PickupPathTrackView::UpdateAssets(const Window& window)
{
    const float spacing = DataAs<PickupPathData>().spacing;
    const auto [first, last] = AllowedStretch(window.distance);
    for (int index = 0; index < m_ModelCount; ++index) {
        const float zoneDistance = spacing * float(index);
        const bool isWanted =
            window.Contains(zoneDistance * LayerScale()) && first <= zoneDistance && zoneDistance <= last;
        if (TrackObjectParts& slot = m_Slots[index]; isWanted && !slot.IsHeld())
            TakeModel(slot, zoneDistance);
        else if (!isWanted && slot.IsHeld())
            slot.Return();
    }
}

std::pair<float, float> PickupPathTrackView::AllowedStretch(float distance) const
{
    if (!DataAs<PickupPathData>().skyPickup)
        return {0, kInfinity};
    const Ref<ITrackGame> game = ITrackGame::Current();
    const std::optional<ITrackGame::SkyWindow> sky = game ? game->GetSkyWindow() : std::nullopt;
    if (!sky)
        return {kInfinity, 0};
    // With the hero at 500 and 100 short of the row, distance is -100 and the row starts at 600. A
    // boost from 650 to 900 then allows 50 to 300.
    const float rowStart = sky->heroDistance - distance;
    return {sky->boostStart - rowStart, sky->boostEnd - rowStart};
}

void PickupPathTrackView::TakeModel(TrackObjectParts& slot, float zoneDistance)
{
    const PickupPathData& data = DataAs<PickupPathData>();
    slot.TakeAndShow(*this, data.modelTemplatePath, data.collisionTemplatePath,
                     SplineFrame(zoneDistance) * data.GetPickupSplineOffset(zoneDistance));
}

void PickupPathTrackView::ReturnAssets()
{
    for (; m_ModelCount > 0; --m_ModelCount)
        m_Slots[m_ModelCount - 1].Return();
}

}  // namespace grumm
