/*
 * Shows obstacles and triggers while layers are being authored. For side poppers, lane walkers and
 * trains, Exhibits turns the data into a list of models and collisions with their poses, for a
 * chosen distance of travel. DrawGizmos adds lines, boxes and spheres for paths and trigger
 * places, worked out from the same data and frames, so that drawings and exhibits agree. The
 * expected types name the components that belong to a view's model and collision.
 */
#include "track/objects/authoring/ObstacleLayerViews.h"

#include "engine/render/DebugLines.h"
#include "track/objects/Run.h"
#include "track/objects/TrackSystemHelper.h"
#include "track/objects/obstacles/BreakableObject.h"
#include "track/objects/obstacles/SidePopper.h"
#include "track/objects/obstacles/TrainTrackView.h"
#include "track/objects/triggers/TriggerObject.h"

namespace grumm {
namespace {

constexpr Color kOrange{1, 0.5f, 0};
constexpr float kPathStep = 0.3f;

template <class Carriage>
std::string RowCaption(const std::vector<Carriage>& carriages, std::string Carriage::*model)
{
    // The first carriage names the whole row. A row without carriages gives "0x Carriage", and so
    // does a first model without a name, with its own number in front.
    const std::string first = carriages.empty() ? "" : ResMan::PrettyAssetName(carriages.front().*model);
    return fmt::format("{}x {}", carriages.size(), first.empty() ? "Carriage" : first);
}

}  // namespace

DESCRIBE(BreakableObjectLayerView) {}

const Type* BreakableObjectLayerView::GetExpectedModelType() const
{
    return &BreakableObjectModel::StaticType();
}

const Type* BreakableObjectLayerView::GetExpectedCollisionType() const
{
    return &BreakableObjectCollision::StaticType();
}

Ref<SceneObject> BreakableObjectLayerView::GetSceneObjectForVisualisation(const Ref<SceneObject>& model) const
{
    const Ref<BreakableObjectModel> breakable = model->GetComponent<BreakableObjectModel>();
    // Without the component there are no two states to choose from, so the model itself is shown.
    if (!breakable)
        return model;
    return *visualiseState == VisualisationState::Broken ? breakable->broken : breakable->original;
}

DESCRIBE(SidePopperLayerView)
{
    FIELD(visualiseDistanceToGrumm);
}

const Type* SidePopperLayerView::GetExpectedModelType() const
{
    return &SidePopperModel::StaticType();
}

const Type* SidePopperLayerView::GetExpectedCollisionType() const
{
    return &SidePopperCollision::StaticType();
}

std::string SidePopperLayerView::Caption() const
{
    return RowCaption(DataAs<SidePopperData>().carriages, &ModelCollisionPaths::model);
}

float SidePopperLayerView::VisualiseDistanceToGrumm() const
{
    const std::optional<float> shared = *globalVisualisationDistanceInTrack;
    // The shared distance counts along the track and the result from this object: 50 shared with a
    // layerSplineDist of 30 gives 20. Without a shared value the view's own field holds.
    return shared ? *shared - DataAs().layerSplineDist : visualiseDistanceToGrumm;
}

void SidePopperLayerView::RefreshData()
{
    SidePopperData& popper = DataAs<SidePopperData>();
    popper.startDistance = std::max(popper.startDistance, 0.f);
    popper.overrunDistance = std::max(popper.overrunDistance, 0.f);
    // Exhibits multiplies the direction by lengths, so it must have unit length. The tolerance
    // keeps a direction that is near enough from being rewritten at each refresh.
    if (std::abs(Magnitude(popper.direction) - 1) > 0.01f)
        popper.direction = Normalized(popper.direction);
    // Comes last, so that the base refreshes with the corrected values.
    Super::RefreshData();
}

void SidePopperLayerView::CalculateRangeAndOriginFromModel(const Ref<SceneObject>& model, float& min, float& max)
{
    const SidePopperData& popper = DataAs<SidePopperData>();
    // The range begins at the origin and is then extended for the model at both ends of its
    // travel.
    min = max = 0;
    for (const Vec3 end : {popper.StartOffset(), popper.EndOffset()})
        ExtendRange(*model, popper.GetSidePopperSplineOffset(end), min, max);
}

std::vector<TrackObjectLayerView::Exhibit> SidePopperLayerView::Exhibits() const
{
    const SidePopperData& popper = DataAs<SidePopperData>();
    SplinePose offset = popper.GetSidePopperSplineOffset(VisualiseDistanceToGrumm());
    std::vector<Exhibit> row;
    for (const ModelCollisionPaths& carriage : popper.carriages) {
        const Ref<SidePopperCollision> collision = LoadComponent<SidePopperCollision>(carriage.collision);
        // Without a collision the carriage's length is unknown, and with it the place of those
        // behind, so the row ends here.
        if (!collision)
            break;
        const Vec3 half = popper.direction * collision->length / 2.f;
        // The first carriage stands at the offset itself. Each later one is set back by half the
        // length of the one before and half its own: behind a carriage of length 4, one of length
        // 6 stands 5 further back.
        offset.position -= row.empty() ? kZero : half;
        row.push_back({carriage.model, carriage.collision, FrameAt(0) * offset});
        offset.position -= half;
    }
    return row;
}

void SidePopperLayerView::DrawGizmos(bool selected)
{
    Super::DrawGizmos(selected);
    const SidePopperData& popper = DataAs<SidePopperData>();
    const auto above = [&](Vec3 offset) {
        return (FrameAt(0) * popper.GetSidePopperSplineOffset(offset)).position + kUp;
    };
    DebugLines::Line(above(popper.StartOffset()), above(popper.EndOffset()), Color::Yellow());
    if (!selected)
        return;
    // Measured from the object, like the argument of FrameAt. Adding layerSplineDist gives the
    // place in the layer: with 10 and a start of -15 that is -5, before the layer begins, and the
    // box turns orange.
    const float start = popper.intersectionOffset + popper.GetStartOffset();
    DrawBox(FrameAt(start), TriggerObjectData::kDefaultTriggerSize,
            popper.layerSplineDist + start < 0 ? kOrange : Color::Green());
    // Marks the distance for which Exhibits poses the row.
    DebugLines::WireSphere(FrameAt(VisualiseDistanceToGrumm()).position + kUp, 1);
}

DESCRIBE(LaneWalkerLayerView) {}

const Type* LaneWalkerLayerView::GetExpectedModelType() const
{
    return &LaneWalkerModel::StaticType();
}

const Type* LaneWalkerLayerView::GetExpectedCollisionType() const
{
    return &LaneWalkerCollision::StaticType();
}

SplinePose LaneWalkerLayerView::PoseAfter(float travelled) const
{
    // Two movements are joined. The frame runs along the spline: a StartOffset of 20, a
    // SpeedDirection of -1 and 5 travelled put it at 15. The walker's own offset for the same
    // distance is then applied within that frame.
    const LaneWalkerData& walker = DataAs<LaneWalkerData>();
    return FrameAt(walker.StartOffset() + travelled * walker.SpeedDirection()) *
           walker.GetLaneWalkerTotalSplineOffset(travelled);
}

std::vector<TrackObjectLayerView::Exhibit> LaneWalkerLayerView::Exhibits() const
{
    const LaneWalkerData& walker = DataAs<LaneWalkerData>();
    return {{walker.modelTemplatePath, walker.collisionTemplatePath, PoseAfter(walker.startDistance),
             walker.CalculateScaleZRelativeToGrumm()}};
}

void LaneWalkerLayerView::DrawGizmos(bool selected)
{
    Super::DrawGizmos(selected);
    const LaneWalkerData& walker = DataAs<LaneWalkerData>();
    // A walk without end has no last point, and no number of steps could be derived from it.
    if (!std::isfinite(walker.MaxDistance()))
        return;
    const bool isStraight = walker.splineOffsetCurveX.IsEmpty() && walker.splineOffsetCurveY.IsEmpty();
    // Without offset curves a single step is enough. Otherwise the steps are about 0.3 long: a
    // MaxDistance of 6.1 gives 20.
    DrawPath(isStraight ? 1 : FloorToInt(walker.MaxDistance() / kPathStep),
             selected ? Color::Blue() : Color(1, 1, 1, 0.25f),
             [&](float fraction) { return PoseAfter(fraction * walker.MaxDistance()).position; });
    if (!selected)
        return;
    // The wide box stands at the activator, and the narrow, tall one where the walker is before it
    // has travelled.
    DrawBox(FrameAt(walker.StartOffset() + walker.CalculateActivatorOffsetFromStart()),
            {TrackSystemHelper::kTypicalTrackWidth, 1, 0.05f}, Color::Green());
    DrawBox(PoseAfter(0), {1.5f, 10, 0.05f}, Color::Green());
}

DESCRIBE(TrainLayerView) {}

const Type* TrainLayerView::GetExpectedModelType() const
{
    return &TrainCarriageModel::StaticType();
}

const Type* TrainLayerView::GetExpectedCollisionType() const
{
    return &TrainCarriageCollision::StaticType();
}

std::string TrainLayerView::Caption() const
{
    return RowCaption(DataAs<TrainData>().carriageData, &TrainData::Carriage::carriageModel);
}

std::vector<TrackObjectLayerView::Exhibit> TrainLayerView::Exhibits() const
{
    const TrainData& train = DataAs<TrainData>();
    if (!FindCachedLocalSpline()) {
        Log::Error("Baked Spline not found: " + train.splineName, this);
        return {};
    }
    const float stretch = train.CalculateScaleZRelativeToGrumm();
    std::vector<Exhibit> shown;
    float behindHead = 0;
    for (const TrainData::Carriage& carriage : train.carriageData) {
        const Ref<TrainCarriageCollision> collision = LoadComponent<TrainCarriageCollision>(carriage.carriageCollision);
        // A carriage without a loaded collision takes up no room, and the next one closes the gap.
        if (!collision)
            continue;
        // Keeps the sign of the stretch, so a negative one lays the carriages out in the other
        // direction. The scale of the exhibit takes the absolute value.
        const float length = collision->carriageLength * stretch;
        // The pose is that of the carriage's middle: with a startDistance of 100 and lengths of 10
        // and 20, the two stand at 95 and 80. The turn comes last and has no offset, so it turns
        // the carriage on the spot.
        const SplinePose body =
            PoseAfter(train.startDistance - behindHead - length / 2) * SplinePose{kZero, train.CarriageTurn()};
        behindHead += length;
        shown.push_back({carriage.carriageModel, carriage.carriageCollision, body, std::abs(stretch)});
        for (int index = 0; index < carriage.pickupCount && !carriage.pickupModel.empty(); ++index) {
            const Vec3 offset = collision->carriagePickupOffset +
                                carriage.GetPickupOffset(index, collision->carriagePickupLength, Run::PickupHeight());
            // The offset is in the measure of the unstretched carriage, so its z is stretched as
            // the carriage is, while x and y stay. The pick-up itself gets no scale and no
            // collision.
            shown.push_back({carriage.pickupModel, {}, body * SplinePose{offset * Vec3(1, 1, std::abs(stretch))}});
        }
    }
    return shown;
}

DESCRIBE(TriggerObjectLayerView) {}

std::string TriggerObjectLayerView::GetTrackObjectTypeName() const
{
    const std::string& tag = DataAs<TriggerObjectData>().tag;
    return tag.empty() ? "Trigger" : tag;
}

std::string TriggerObjectLayerView::Caption() const
{
    const std::string& name = DataAs<TriggerObjectData>().triggerName;
    return name.empty() ? "!!! UNNAMED !!!" : name;
}

// Draws the same box whether selected or not, and does not call the base.
void TriggerObjectLayerView::DrawGizmos(bool)
{
    DrawBox(GetObjectPosition(), DataAs<TriggerObjectData>().size, Color::Green());
}

DESCRIBE(RespawnTriggerLayerView) {}

void RespawnTriggerLayerView::DrawGizmos(bool selected)
{
    Super::DrawGizmos(selected);
    DebugLines::WireSphere(GetObjectPosition().position, 1, Color::Green());
}

}  // namespace grumm
