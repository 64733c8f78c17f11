/*
 * Keeps an authored object's name, transform and pooling range up to date each frame, then draws
 * its exhibits. Meshes are built for a model path on first use and stay in m_Visualisers until a
 * visual refresh or destruction clears them. Gizmos arrive through a separate subscription but
 * share the same exhibits and meshes. Derived views steer the result by overriding hooks such as
 * Exhibits, Caption and RefreshData.
 */
#include "track/objects/authoring/TrackObjectLayerView.h"

#include "base/scene/SceneObject_Bounds.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "track/objects/TrackObjectCollision.h"
#include "track/objects/TrackObjectModel.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {
namespace {

SplinePose PoseOf(const Transform& transform)
{
    return {transform.Position(), transform.Rotation()};
}

// The scale stretches only along the pose's own forward axis.
Mat4 MatrixOf(const SplinePose& pose, float scaleZ = 1)
{
    return ComposeMatrix(pose.position, pose.rotation, {1, 1, scaleZ});
}

}  // namespace

DESCRIBE(TrackObjectLayerView)
{
    FIELD(data);
}

void TrackObjectLayerView::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &TrackObjectLayerView::OnDrawGizmos);
}

// The preview is built once and drawn each frame; only a refresh builds it anew.
void TrackObjectLayerView::OnFrame()
{
    if (!TrackLayer::IsAuthoring())
        return;
    // The refresh comes first because it may move the transform, from which the exhibits take
    // their poses. Passing false keeps the meshes already built.
    RefreshAll(false);
    DrawVisualisation();
}

const Type* TrackObjectLayerView::GetExpectedModelType() const
{
    return &TrackObjectModel::StaticType();
}

const Type* TrackObjectLayerView::GetExpectedCollisionType() const
{
    return &TrackObjectCollision::StaticType();
}

void TrackObjectLayerView::RefreshAll(bool includeVisualisation)
{
    GetObject().SetName(GetLayerPrefixName() + " " + Caption());
    RefreshData();
    // This drops the built meshes, so the templates are loaded again.
    if (includeVisualisation)
        RefreshVisualisation();
}

// An object of type "Path" in group "A" gives "[A-Path]", and without a group "[Path]".
std::string TrackObjectLayerView::GetLayerPrefixName() const
{
    const std::string& group = DataAs().contiguousGroup;
    return "[" + (group.empty() ? "" : group + "-") + GetTrackObjectTypeName() + "]";
}

std::string TrackObjectLayerView::Caption() const
{
    const TrackObjectData& object = DataAs();
    // An object without a model is named after its collision template.
    return ResMan::PrettyAssetName(object.modelTemplatePath.empty() ? object.collisionTemplatePath
                                                                    : object.modelTemplatePath);
}

void TrackObjectLayerView::RefreshData()
{
    TrackObjectData& object = DataAs();
    if (const Ref<TrackLayer> layer = Layer()) {
        // Without a snap the transform and the stored distance stay as they were. With one, the
        // transform lands on the spline itself; the object's place beside it comes from the
        // offsets in its data, which GetObjectPosition adds.
        if (const auto snap = CalcTrackObjectSplineOffset(*layer, object.splineName, GetTransform().Position())) {
            GetTransform().SetPositionAndRotation(snap->pose.position, snap->pose.rotation);
            object.layerSplineDist = snap->splineDistance;
        }
    }
    const Ref<ResMan> resources = ResMan::Instance();
    // Measured even when nothing was snapped. Without a resource manager there are no themes, and
    // the range becomes 0 to 0.
    std::tie(object.poolingRangeMin, object.poolingRangeMax) =
        CalculateRangesForThemes(std::array{object.modelTemplatePath, object.collisionTemplatePath},
                                 resources ? resources->GetListOfLoadedThemes() : std::vector<std::string>());
}

std::optional<TrackObjectLayerView::Snap>
TrackObjectLayerView::CalcTrackObjectSplineOffset(const TrackLayer& layer, std::string_view splineName, Vec3 position)
{
    const BakedSplinePtr spline = layer.FindCachedLocalSpline(splineName);
    // A dynamic track that has no length yet offers nothing to snap to.
    if (!spline || (layer.IsRefTrackDynamic() && layer.DynamicLength() <= 0))
        return {};
    const Transform& space = layer.GetTransform();
    // The spline is local to the layer, so the search runs in the layer's space and the result is
    // taken back to the world.
    const Vec3 local = space.InverseTransformPoint(position);
    float tf = 0;
    const Vec3 nearest = spline->GetNearestPointOnApproximation(local, tf);
    const Quat orientation = spline->GetOrientationFast(tf);
    // Undoing the spline's rotation leaves x and y as the offset across the track and z as the
    // offset along it.
    const Vec3 offset = Inverse(orientation) * (local - nearest);
    // Past an end the nearest point is the end itself, and what remains along the track shows the
    // overshoot. A position 3 beyond the far end has tf 1 and z 3, so it is refused; one exactly
    // at the end has z 0 and is accepted.
    if ((tf >= 1 && offset.z > 0) || (tf <= 0 && offset.z < 0))
        return {};
    return Snap{
        {space.TransformPoint(nearest), space.Rotation() * orientation}, Vec2(offset), spline->TFToDistance(tf)};
}

std::pair<float, float> TrackObjectLayerView::CalculateRangesForThemes(std::span<const std::string> paths,
                                                                       std::span<const std::string> themes)
{
    // Starting from 0 to 0 keeps the origin inside. Themes that measure -1 to 4 and -2 to 3
    // combine to -2 to 4, and a template that fails to load changes nothing.
    std::pair<float, float> range{0, 0};
    for (const std::string& path : paths) {
        for (const std::string& theme : themes) {
            float min = 0;
            float max = 0;
            if (const auto model = ResMan::Instance()->LoadObjectWithTheme<SceneObject>(theme, path))
                CalculateRangeAndOriginFromModel(model, min, max);
            range = {std::min(range.first, min), std::max(range.second, max)};
        }
    }
    return range;
}

void TrackObjectLayerView::CalculateRangeAndOriginFromModel(const Ref<SceneObject>& model, float& min, float& max)
{
    min = max = 0;
    // The object's offset is applied as if the spline's frame lay at the origin, so z in the
    // result is the distance along the track.
    ExtendRange(*model, {Vec3(DataAs().splineOffsetPos, 0), FromEuler(DataAs().splineOffsetRot)}, min, max);
}

void TrackObjectLayerView::ExtendRange(const SceneObject& model, const SplinePose& placement, float& min, float& max)
{
    // Read from right to left: the template's own root transform is cancelled first, then the
    // placement is applied. Otherwise the place where the template was saved would shift the
    // range.
    const Mat4 toPlace = MatrixOf(placement) * model.GetTransform().WorldToLocal();
    // Inactive children count too, so parts that are switched on later are already within the
    // range.
    for (const Bounds& box :
         {SceneObject_Bounds::MeshBounds(model.GetComponentsInChildren<MeshRenderer>(Inactive::Include), toPlace),
          SceneObject_Bounds::ColliderBounds(model.GetComponentsInChildren<BoxCollider>(Inactive::Include), toPlace)}) {
        min = std::min(min, box.Min().z);
        max = std::max(max, box.Max().z);
    }
}

Ref<SceneObject> TrackObjectLayerView::LoadTemplate(std::string_view path) const
{
    const Ref<TrackLayer> layer = Layer();
    return layer ? layer->LoadThemedTemplate<SceneObject>(path) : nullptr;
}

BakedSplinePtr TrackObjectLayerView::FindCachedLocalSpline() const
{
    const Ref<TrackLayer> layer = Layer();
    return layer ? layer->FindCachedLocalSpline(DataAs().splineName) : nullptr;
}

SplinePose TrackObjectLayerView::FrameAt(float along) const
{
    const BakedSplinePtr spline = FindCachedLocalSpline();
    // Without a spline the track is taken to run straight ahead from the object.
    if (!spline)
        return PoseOf(GetTransform()) * SplinePose{kForward * along};
    const float distance = DataAs().layerSplineDist + along;
    SplinePose local = PoseAtDistance(*spline, distance);
    // Adds whatever lies beyond the ends, along the layer's z. On a spline of 50, an object at 45
    // asked for 10 more is at 55, so 5 is added. Within the spline the difference is 0.
    local.position.z += distance - Clamp(distance, 0, spline->Length());
    return PoseOf(Layer()->GetTransform()) * local;
}

SplinePose TrackObjectLayerView::GetObjectPosition() const
{
    // The offset is applied in the transform's frame, so it turns with the spline once the object
    // is snapped.
    return PoseOf(GetTransform()) * DataAs().GetTotalSplineOffset();
}

std::vector<TrackObjectLayerView::Exhibit> TrackObjectLayerView::Exhibits() const
{
    return {{DataAs().modelTemplatePath, DataAs().collisionTemplatePath, GetObjectPosition()}};
}

bool TrackObjectLayerView::IsConfigActive() const
{
    const Ref<TrackLayer> layer = Layer();
    // A layer without configurations shows everything. Otherwise the object must share at least
    // one configuration bit with the preview and also have its quality: masks 6 and 4 meet, 6 and
    // 1 don't. The layer is used unchecked, so callers must make sure there is one, as the two
    // here do.
    return layer->ConfigurationCount() == 0 ||
           ((layer->visualisationConfigMask & DataAs().activeConfigs) != 0 &&
            HasAny(DataAs().activeQualityFlags, FlagOf(layer->visualisationQuality)));
}

bool TrackObjectLayerView::ShouldDrawGizmos() const
{
    const Ref<TrackLayer> layer = Layer();
    return layer && layer->RefTrack() && !layer->hideGizmos && IsConfigActive();
}

void TrackObjectLayerView::RefreshVisualisation()
{
    // Emptying the cache first is what makes the draw build the meshes anew.
    DestroyVisualisation();
    DrawVisualisation();
}

void TrackObjectLayerView::DrawVisualisation()
{
    const Ref<TrackLayer> layer = Layer();
    if (!layer || !layer->RefTrack() || !GetObject().IsActiveInHierarchy() || !IsConfigActive())
        return;
    for (const Exhibit& exhibit : Exhibits())
        VisualiserOf(exhibit.model).DrawMeshes(MatrixOf(exhibit.pose, exhibit.scaleZ));
}

const MeshVisualiser& TrackObjectLayerView::VisualiserOf(const std::string& model)
{
    // Must be read before the next line, since indexing adds the entry. A path that fails to load
    // therefore keeps an empty visualiser and is not tried again until the cache is cleared.
    const bool isBuilt = m_Visualisers.contains(model);
    MeshVisualiser& visualiser = m_Visualisers[model];
    if (const Ref<SceneObject> loaded = isBuilt ? nullptr : LoadTemplate(model)) {
        // The matrix comes from the template's root even when only a part of it is shown, so the
        // part is placed relative to that root.
        if (const Ref<SceneObject> shown = GetSceneObjectForVisualisation(loaded))
            visualiser.BuildSceneObject(shown, loaded->GetTransform().WorldToLocal());
    }
    return visualiser;
}

void TrackObjectLayerView::DestroyVisualisation()
{
    // The meshes are released before the map lets go of their visualisers.
    for (auto& [model, visualiser] : m_Visualisers)
        visualiser.DestroyMeshes();
    m_Visualisers.clear();
}

void TrackObjectLayerView::OnDrawGizmos()
{
    if (TrackSystemHelper::DrawsGizmos(*this) && ShouldDrawGizmos())
        DrawGizmos(false);
}

void TrackObjectLayerView::DrawGizmos(bool selected)
{
    for (const Exhibit& exhibit : Exhibits()) {
        const Mat4 matrix = MatrixOf(exhibit.pose, exhibit.scaleZ);
        const MeshVisualiser& meshes = VisualiserOf(exhibit.model);
        // A half-metre sphere marks an exhibit without meshes, which would otherwise be invisible;
        // it is fainter while unselected.
        if (meshes.ModelCount() == 0)
            DebugLines::WireSphere(exhibit.pose.position, 0.5f, {0, 0, 1, selected ? 1 : 0.5f});
        else if (selected)
            meshes.DrawGizmos(Color::Blue(), matrix);
        // Collision is drawn for a selected object, and also for one without meshes, where it is
        // the only sign of its shape.
        if (const Ref<SceneObject> collision = LoadTemplate(exhibit.collision);
            collision && (selected || meshes.ModelCount() == 0))
            DrawCollisionGizmos(matrix, *collision);
    }
}

void TrackObjectLayerView::DrawCollisionGizmos(const Mat4& matrix, const SceneObject& source)
{
    for (const Ref<Collider>& collider : source.GetComponentsInChildren<Collider>(Inactive::Include)) {
        // From right to left: out of the collider's space, into the template root's, then to the
        // exhibit's place.
        const Mat4 toWorld = matrix * source.GetTransform().WorldToLocal() * collider->GetTransform().LocalToWorld();
        if (const auto box = collider.As<BoxCollider>())
            DebugLines::WireBox({box->Center(), box->Size()}, toWorld, Color::Green());
        else if (const auto sphere = collider.As<SphereCollider>())
            DebugLines::WireSphere(MultiplyPoint(toWorld, sphere->Center()), sphere->Radius(), Color::Green());
    }
}

void TrackObjectLayerView::DrawBox(const SplinePose& pose, Vec3 size, Color color)
{
    DebugLines::WireBox({kZero, size}, MatrixOf(pose), color);
}

void TrackObjectLayerView::DrawPath(int segments, Color color, const std::function<Vec3(float)>& pointAt)
{
    // Four segments join the points at 0, 0.25, 0.5, 0.75 and 1. A count of zero or less draws
    // nothing.
    for (int segment = 0; segment < segments; ++segment)
        DebugLines::Line(pointAt(float(segment) / float(segments)), pointAt(float(segment + 1) / float(segments)),
                         color);
}

void TrackObjectLayerView::DrawPoolingRangeGizmos() const
{
    // A box with no depth makes a flat square across the track at each end of the range.
    for (const float end : {DataAs().PoolingRangeMin(), DataAs().PoolingRangeMax()})
        DrawBox(FrameAt(end), {5, 5, 0}, {0, 1, 0, 0.5f});
}

}  // namespace grumm
