/*
 * Places an undistorted copy of a reference under the piece, and works out where its connections
 * lie. The poses are carried over from the reference by a matrix, so they are known before an
 * instance is built. The reference types also check that a piece is fit for use and decide what
 * may be joined to what. Until an instance exists, a box around the reference's control points
 * stands in for it in the gizmos.
 */
#include "track/pieces/StaticTrack.h"

#include "base/math/GeometryExtensions.h"
#include "engine/render/DebugLines.h"
#include "track/pieces/DynamicTrack.h"

namespace grumm {
namespace {

constexpr float kAngleMargin = 0.0001f;

std::optional<Bounds> BoundsOfControlPoints(const TrackRefBase& reference)
{
    std::optional<Bounds> bounds;
    for (const Ref<TrackRefSpline>& spline : reference.Splines()) {
        for (const Ref<ControlPoint>& point : spline->ControlPoints()) {
            // The box starts with no size at the first point, so that the origin is not drawn into
            // it. A reference without control points gives no box at all.
            if (!bounds)
                bounds = Bounds(point->Position(), kZero);
            bounds->Encapsulate(point->Position());
        }
    }
    return bounds;
}

}  // namespace

DESCRIBE(StaticTrackRef) {}

DESCRIBE(StaticTrack) {}

bool StaticTrackRef::ValidateSetupForReference(bool logErrors)
{
    bool isValid = Super::ValidateSetupForReference(logErrors);
    for (const Ref<TrackRefConnectionPoint>& point : GetAllConnectionPointRefs()) {
        const Ref<ControlPoint>& end = point->alignmentSplineCP;
        // The yaw is taken in the reference's own frame, so turning the whole reference does not
        // matter. A missing end counts as 0, which passes, so `end` is set wherever the error
        // below is reached.
        const float yaw = end ? ToEuler(Inverse(GetTransform().Rotation()) * end->Rotation()).y : 0;
        if (std::fmod(yaw, AngleIncrement) <= kAngleMargin)
            continue;
        isValid = false;
        if (logErrors)
            Log::Error("[TrackBuilder] Expected control points at ends of alignment curves to be in 45 degree "
                       "increments to reduce floating point error.",
                       &end->GetObject());
    }
    return isValid;
}

bool StaticTrackRef::CanConnectOutputTo(int outputId, const Ref<TrackRefBase>& target, int targetInputId)
{
    // Both indices must be in range, as `at` throws otherwise.
    return TrackRefConnectionPoint::AreConnectionsSymetrical(*outputs.at(outputId), *target->inputs.at(targetInputId));
}

bool StaticTrackRef::CanConnectToType(const Ref<TrackRefBase>& target)
{
    return target.As<StaticTrackRef>() || target.As<DynamicTrackRef>();
}

Ref<TrackBase> StaticTrackRef::CreateTrackPiece()
{
    const Ref<TrackBase> piece = StaticTrack::Create();
    // The piece comes back without a reference if SetReference refuses this one.
    piece->SetReference(this);
    return piece;
}

Ref<StaticTrack> StaticTrack::Create()
{
    return SceneObject::Create("Static Track")->AddComponent<StaticTrack>();
}

void StaticTrack::PositionARelativeToB(Transform& a, const Transform& aReference, const Transform& b,
                                       const Transform& bReference)
{
    a.SetPositionAndRotation(b.Position() - bReference.Position() + aReference.Position(),
                             Inverse(bReference.Rotation()) * b.Rotation() * aReference.Rotation());
}

Ref<TrackRefBase> StaticTrack::BuildPassInstance()
{
    const Ref<TrackRefBase> copy = Instantiate(reference(), GetTransform());
    // The reference's own scale is undone by GetReferenceToInstanceMatrix too, which gives the connections their poses.
    copy->GetTransform().SetLocalPose(kZero, kNoRotation, kOne);
    return copy;
}

SplinePose StaticTrack::GetConnectionPosRot(Direction dir, int connId)
{
    const ControlPoint& end = *reference()->GetConnections(dir).at(connId)->alignmentSplineCP;
    const Mat4 toInstance = GetReferenceToInstanceMatrix();
    // With the reference at (100, 0, 0), its end at (100, 0, 10) and the piece at (0, 0, 50),
    // neither of them turned, the connection lies at (0, 0, 60). The matrix can carry scale, so
    // the rotation is brought back to unit length before use.
    return {MultiplyPoint(toInstance, end.Position()),
            Normalized(Matrix44_GetRotation::GetRotation(toInstance)) * end.Rotation()};
}

void StaticTrack::DrawGizmos(bool selected)
{
    if (!HasReference() || HasInstance())
        return;
    if (std::optional<Bounds> bounds = BoundsOfControlPoints(*reference())) {
        // The bounds were gathered in world space around the reference, so they are moved by the
        // distance between the two objects.
        bounds->center += GetTransform().Position() - reference()->GetTransform().Position();
        DebugLines::WireBox(*bounds, Mat4(1), selected ? Color::White() : Color(0.75f, 0.75f, 0.75f));
    }
}

}  // namespace grumm
