/*
 * Binds a view to its data and spline when it is applied to the track, and lets go of both on
 * removal. In between, range updates reach the derived view through UpdateAssets, and changes of
 * the pick-up state switch the view's object on or off. Instances come through TakeInstance, which
 * asks the provider and theme of the present placement and therefore needs one.
 */
#include "track/objects/TrackViewBase.h"

#include "bundles/pools/IThemedAssetProvider.h"
#include "engine/render/DebugLines.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {

DESCRIBE(TrackViewBase)
{
    METHOD(UpdatePickupBehvaiours);
}

void TrackViewBase::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &TrackViewBase::DrawGizmos);
}

void TrackViewBase::OnAppliedToTrack(const Placement& placement)
{
    m_Placement = placement;
    m_Data = placement.data.As<TrackObjectData>();
    m_Spline = placement.parentTrack->GetCachedSpline(m_Data->splineName);
    // From here on m_Data is set but has no handler of this view, and the null spline makes
    // UpdateAssetsInRange do nothing.
    if (!m_Spline) {
        ReportMissingSpline();
        GetObject().SetActive(false);
        return;
    }
    // The data's offset is applied within the spline's frame, so it turns with the track.
    const SplinePose pose = SplineFrame() * m_Data->GetTotalSplineOffset();
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    m_Data->AddPickupDelegateForBehaviours(PickupHandler());
    OnPlaced();
    UpdatePickupBehvaiours();
}

void TrackViewBase::ReportMissingSpline() const
{
    if (m_Data->splineName.empty())
        Log::Error(Name() + " does not have a spline specified", this);
    else
        Log::Error(Name() + " could not find spline:'" + m_Data->splineName + "' on track:" + ParentTrack()->Name(),
                   this);
}

void TrackViewBase::OnRemovalFromTrack()
{
    ReturnAssets();
    if (m_Data)
        m_Data->RemovePickupDelegateForBehaviours(PickupHandler());
    m_Data = nullptr;
    m_Spline = nullptr;
    // The context stays, so that the next placement finds memory for its own.
    m_Placement = {.themeContext = std::move(m_Placement.themeContext)};
}

void TrackViewBase::UpdateAssetsInRange(float distance, float rangeAhead, float rangeBehind)
{
    if (m_Spline)
        UpdateAssets({distance, rangeAhead, rangeBehind});
}

bool TrackViewBase::HasAssetsInRange(float distance, float rangeAhead, float rangeBehind,
                                     TrackLayer::RangeType rangeType) const
{
    return TrackLayer::IsInRange(*m_Data, LayerScale(), distance, rangeAhead, rangeBehind, rangeType);
}

bool TrackViewBase::OverlapsWindow(const Window& window) const
{
    // The qualified call bypasses overrides of HasAssetsInRange, so this tests the object's own
    // range whatever a derived view answers.
    return TrackViewBase::HasAssetsInRange(window.distance, window.ahead, window.behind,
                                           TrackLayer::RangeType::Partial);
}

float TrackViewBase::SplineDistance(float along) const
{
    // The layer's scale stretches both distances but not the offset: 10 for layerSplineDist, 5 for
    // `along`, a scale of 2 and an offset of 100 give 130.
    return (m_Data->layerSplineDist + along) * LayerScale() + m_Placement.layerDistanceOffset;
}

void TrackViewBase::UpdatePickupBehvaiours()
{
    GetObject().SetActive(ShouldShow());
}

AssetTokenPtr TrackViewBase::TakeInstance(std::string_view path)
{
    if (path.empty())
        return nullptr;
    AssetTokenPtr token = m_Placement.serviceProvider->themedAssetProvider->TakeAsset(path, m_Placement.themeContext);
    if (token) {
        // Hidden before it is moved, so that it is not seen on its way to the view.
        token->AssetSceneObject()->SetActive(false);
        Transform& instance = *token->AssetTransform();
        instance.SetParent(GetTransform(), Keep::LocalPose);
        // The instance goes to the view's origin without rotation, but keeps the scale it came
        // with.
        instance.SetLocalPose(kZero, kNoRotation, instance.LocalScale());
    }
    return token;
}

void TrackViewBase::DrawGizmos() const
{
    if (TrackSystemHelper::DrawsGizmos(*this))
        DebugLines::WireSphere(GetTransform().Position(), 1, Color::Blue());
}

}  // namespace grumm
