/*
 * Holds what all track pieces share: a reference that describes the shape, an instance built from
 * it, the connection points and the preview layers. SetReference drops the old instance and
 * matches the connection points to the new reference. BuildInstance then asks the derived class
 * for a copy, and SetInstance finalises it and reconnects it to its neighbours. Splines, caches
 * and bounds belong to the current instance and are cleared along with it.
 */
#include "track/pieces/TrackBase.h"

#include "base/scene/TransformExtensions.h"
#include "engine/render/DebugLines.h"

namespace grumm {
namespace {

Ref<Transform> PreviewGroup(Ref<Transform>& group, Transform& piece, std::string_view path)
{
    // The group is taken by reference, so the child found or created here is kept in the piece's
    // field for the next call.
    if (!group)
        group = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(piece, path);
    return group;
}

}  // namespace

DESCRIBE(TrackBase::LayerDesc)
{
    FIELD(layer);
    FIELD(seed);
    FIELD(dynamicStartTf);
    FIELD(dynamicEndTf);
}

DESCRIBE(TrackBase)
{
    FIELD(categories);
    FIELD(_refTrack);
    FIELD(_instance);
    FIELD(inputConnections);
    FIELD(outputConnections);
    FIELD(_connectionsGroup);
    FIELD(initialized);
    FIELD(baseMeshLayers);
    FIELD(decorationLayers);
    FIELD(laneItemLayers);
    FIELD(_baseMeshLayersGroup);
    FIELD(_decorationLayersGroup);
    FIELD(_laneItemLayersGroup);
    FIELD(decorationlevel);
    FIELD(laneSplines);
    FIELD(alignmentSplines);
    FIELD(_localBounds);
    METHOD(BuildInstance);
    METHOD(DestroyInstance);
}

void TrackBase::OnCreated()
{
    // A second run would do harm: a dynamic piece, for one, would get another path and another
    // pair of connection points.
    if (!initialized)
        Initialize();
    DebugLines::Gizmos().Subscribe(this, &TrackBase::OnDrawGizmos);
}

void TrackBase::OnDrawGizmos()
{
    if (IsActiveAndEnabled())
        DrawGizmos(false);
}

bool TrackBase::MeetsTrackRequirements(TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude) const
{
    // One shared category is enough to meet the requirement, and an empty requirement accepts any
    // piece. A single excluded category rules the piece out, even if it also has a required one.
    return (pTrackCatsRequire == TrackCategory{} || HasAny(categories, pTrackCatsRequire)) &&
           !HasAny(categories, pTrackCatsExclude);
}

void TrackBase::SetReference(const Ref<TrackRefBase>& newReference)
{
    // A refused reference changes nothing, so that the connection points keep matching the reference that stays.
    if (newReference && !newReference->AreAllConnectionsSetup(true))
        return;
    // The instance and the links belong to the old reference, so both go before the number of
    // connection points changes. A null reference brings that number down to 0.
    DestroyInstance();
    DisconnectAll();
    for (const Direction direction : kConnectionDirections)
        MatchConnectionCount(direction, newReference ? newReference->GetConnections(direction).size() : 0);
    if (newReference)
        newReference->FinaliseForReference();
    _refTrack = newReference;
}

void TrackBase::ClearReference()
{
    DestroyInstance();
    if (HasReference())
        SetReference(nullptr);
}

void TrackBase::BuildInstance()
{
    // Done even without a reference, so such a piece ends up with no instance rather than an
    // outdated one.
    DestroyInstance();
    if (HasReference())
        SetInstance(BuildPassInstance());
}

Ref<TrackRefBase> TrackBase::BuildPassInstance()
{
    // Reached only if a derived class does not override this; the same goes for
    // GetConnectionPosRot.
    throw std::logic_error("BuildPassInstance is not implemented for a piece of no kind");
}

SplinePose TrackBase::GetConnectionPosRot(Direction, int)
{
    throw std::logic_error("GetConnectionPosRot is not implemented for a piece of no kind");
}

void TrackBase::SetInstance(const Ref<TrackRefBase>& newInstance)
{
    // The old instance is torn down while `_instance` still points to it, because DropInstance
    // works through that field. Passing null therefore just removes the instance.
    if (HasInstance())
        DropInstance();
    _instance = newInstance;
    if (!HasInstance())
        return;
    // Finalising updates the connection transforms and collects the splines, so it comes before
    // the instance is joined to its neighbours.
    FinaliseInstancePass();
    ReconnectInstance();
}

void TrackBase::DropInstance()
{
    ResetSplineCache();
    splineLocalCache.clear();
    // An empty preview group stays, ready for the next preview.
    if (HasDecorationLayers())
        DestroyDecorationLayers();
    if (HasBaseMeshLayers())
        DestroyBaseMeshLayers();
    if (HasLaneItemLayers())
        DestroyLaneItemLayers();
    // Links and owner are cleared while the object still exists. After DestroyNow it could no
    // longer be reached to do so.
    _instance->DisconnectAll();
    _instance->owner = nullptr;
    DestroyNow(_instance->GetObject());
    laneSplines.clear();
    alignmentSplines.clear();
    _localBounds = {};
}

void TrackBase::FinaliseInstancePass()
{
    _instance->GetObject().SetName("Instance");
    UpdateConnectionTransforms();
    // The lists are emptied first, so that splines of an earlier instance cannot remain beside
    // those found now.
    laneSplines.clear();
    alignmentSplines.clear();
    _instance->FindConnectedLaneSplines(laneSplines, true);
    _instance->FindConnectedAlignmentSplines(alignmentSplines, true);
    _instance->FinaliseForInstance(this);
    // Refreshed before the captures and the bounds, which bake the splines and would otherwise keep a stale shape.
    _instance->RefreshAllMySplines();
    CaptureSplineLocalCache();
    _localBounds = CaclulateLocalBounds();
    SetSplineGizmoVisility(GizmoVisibility::Never);
}

Mat4 TrackBase::GetReferenceToInstanceMatrix() const
{
    // Read from right to left: a world point near the reference goes into the reference's frame,
    // and from there out through the piece's transform. A reference must be set.
    return GetTransform().LocalToWorld() * _refTrack->GetTransform().WorldToLocal();
}

void TrackBase::BuildLayers(std::span<const LayerDesc> pDescs, const Context& pThemeContext,
                            DecorationLevel pDecorationLevel, const Ref<Transform>& pTargetParentTransform)
{
    // Layers are built in list order under the same parent, and each entry must have its layer
    // set.
    for (const LayerDesc& desc : pDescs)
        desc.layer->BuildPreview(*this, pThemeContext, pDecorationLevel, pTargetParentTransform);
}

void TrackBase::BuildBaseMeshLayers(const Context& pThemeContext)
{
    // The group is made on first use, even if the list of layers is empty.
    BuildLayers(baseMeshLayers, pThemeContext, decorationlevel,
                PreviewGroup(_baseMeshLayersGroup, GetTransform(), "Layers/Base Meshes"));
}

void TrackBase::BuildDecorationLayers(const Context& pThemeContext)
{
    BuildLayers(decorationLayers, pThemeContext, decorationlevel,
                PreviewGroup(_decorationLayersGroup, GetTransform(), "Layers/Decorations"));
}

void TrackBase::BuildLaneItemLayers(const Context& pThemeContext)
{
    BuildLayers(laneItemLayers, pThemeContext, decorationlevel,
                PreviewGroup(_laneItemLayersGroup, GetTransform(), "Layers/Lane Items"));
}

void TrackBase::DestroyPreview(const Ref<Transform>& group)
{
    // A group that was never made is skipped.
    if (group)
        DestroyNow(group->GetObject());
}

}  // namespace grumm
