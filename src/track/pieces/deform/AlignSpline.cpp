/*
 * Two authoring components that reshape things along splines from their frame hook, either once
 * through a flag that clears itself or in every frame. AlignSpline moves the end control points of
 * its own spline to continue its neighbours. AlignBonesToSpline places its bones along a spline by
 * the spacing of a reference skeleton, then freezes the posed skin into a plain mesh on a new
 * object.
 */
#include "track/pieces/deform/AlignSpline.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "track/pieces/deform/DeformToSpline.h"
#include "track/pieces/splines/SplineExtensions.h"

namespace grumm {
namespace {

// Runs the control points from `first` on, in the direction of `step`, straight out of the neighbour's end.
void AlignEnd(KitSpline& spline, int first, int step, const ControlPoint& end, float distance)
{
    // A step of -1 turns the reach round, so that the points run backwards from the start of the
    // outgoing neighbour.
    const Vec3 reach = end.Rotation() * kForward * (distance * static_cast<float>(step));
    for (int index = 0; index < AlignSpline::kMinCPsPerConn; ++index) {
        // Squaring crowds the points towards the joint: for a distance of 5 the three lie at 0,
        // 1.25 and 5 metres. The first coincides with the neighbour's end and alone takes its
        // rotation.
        const float share = static_cast<float>(index) / (AlignSpline::kMinCPsPerConn - 1);
        spline.PointAt(first + index * step).GetTransform().SetPosition(end.Position() + reach * (share * share));
    }
    spline.PointAt(first).GetTransform().SetRotation(end.Rotation());
}

// Depth first.
void CollectDescendants(const Transform& parent, std::vector<Transform*>& found)
{
    // A child comes before its own children. SpreadBones matches two skeletons by index in this
    // order, so both need the same layout.
    for (Transform& child : parent.Children()) {
        found.push_back(&child);
        CollectDescendants(child, found);
    }
}

std::vector<Transform*> DescendantsOf(const Component& top)
{
    std::vector<Transform*> found;
    CollectDescendants(top.GetTransform(), found);
    return found;
}

// The mesh as its bones hold it now, in the renderer's own space.
MeshData PosedShape(const SkinnedMeshRenderer& renderer)
{
    MeshData shape = renderer.SharedMesh()->Data();
    const Mat4 toLocal = renderer.GetTransform().WorldToLocal();
    // Each of the four bones carries the vertex from bind pose to world space, and the weights
    // blend the results. A mesh without skin data keeps its positions.
    for (size_t vertex = 0; vertex < shape.skin.size(); ++vertex) {
        Vec3 posed(0);
        for (int slot = 0; slot < 4; ++slot) {
            const size_t bone = shape.skin[vertex].bones[slot];
            const Mat4 toWorld = renderer.Bones().at(bone)->LocalToWorld() * shape.bindPoses.at(bone);
            posed += MultiplyPoint(toWorld, shape.positions[vertex]) * shape.skin[vertex].weights[slot];
        }
        shape.positions[vertex] = MultiplyPoint(toLocal, posed);
    }
    // The pose is now in the positions, so the skin data has no further use, and the normals have
    // to be worked out afresh.
    shape.skin.clear();
    shape.bindPoses.clear();
    shape.RecalculateNormals();
    return shape;
}

}  // namespace

DESCRIBE(AlignSpline)
{
    FIELD(incommingAlign);
    FIELD(outgoingAlign);
    FIELD(alignDistance);
    FIELD(execute);
    FIELD(executeAlways);
}

DESCRIBE(AlignBonesToSpline)
{
    FIELD(spline);
    FIELD(referenceMesh);
    FIELD(Realtime);
    FIELD(Execute);
}

void AlignSpline::OnFrame()
{
    if (std::exchange(execute, false) || executeAlways)
        Align(alignDistance);
}

void AlignSpline::Align(float distance)
{
    using namespace Spline_GetLastControlPoint;
    const Ref<KitSpline> spline = GetComponent<KitSpline>();
    if (!spline || (!incommingAlign && !outgoingAlign))
        return;
    // Six points for two aligned ends, so that they share none; four for one end, which leaves at
    // least one point free.
    const int needed = kMinCPsPerConn + (incommingAlign && outgoingAlign ? kMinCPsPerConn : 1);
    while (spline->ControlPointCount() < needed)
        spline->Add(GetFirstControlPoint(*spline));
    if (incommingAlign)
        AlignEnd(*spline, 0, 1, *GetLastControlPoint(*incommingAlign), distance);
    if (outgoingAlign)
        AlignEnd(*spline, spline->ControlPointCount() - 1, -1, *GetFirstControlPoint(*outgoingAlign), distance);
    spline->Refresh();
}

void AlignBonesToSpline::OnFrame()
{
    if (std::exchange(Execute, false) || Realtime)
        Align();
}

void AlignBonesToSpline::Align()
{
    if (!spline || !referenceMesh)
        return;
    const Ref<SkinnedMeshRenderer> own = GetComponent<SkinnedMeshRenderer>();
    if (!own) {
        Log::Info("AlignBonesToSpline belongs on an object with a skinned mesh", this);
        return;
    }
    // SpreadBones would overwrite the very spacing that it reads from the reference.
    if (own == referenceMesh) {
        Log::Error("Cannot use own mesh as reference", this);
        return;
    }
    SpreadBones();
    DeformToSpline::CreateMeshFilterForMesh(CreateAsset<Mesh>(PosedShape(*own)), own)->GetObject().SetName("Copy");
}

void AlignBonesToSpline::SpreadBones()
{
    const std::vector<Transform*> references = DescendantsOf(*referenceMesh);
    // Running sum of the bones' local offsets, with the first bone at 0 whatever its own offset.
    // Offsets of 1, 2 and 3 give 0, 2 and 5, and so shares of 0, 0.4 and 1.
    std::vector<float> reach{0};
    for (size_t bone = 1; bone < references.size(); ++bone)
        reach.push_back(reach.back() + Magnitude(references[bone]->LocalPosition()));

    const std::vector<Transform*> bones = DescendantsOf(*this);
    // Parents are placed before their children, so no later move carries off a bone that is
    // already in place.
    for (size_t bone = 0; bone < bones.size(); ++bone) {
        // Bones beyond the reference's count take its last reach and so gather at the end of the
        // spline.
        const float share = InverseLerp(0, reach.back(), reach[std::min(bone, reach.size() - 1)]);
        const float tf = bone + 1 == bones.size() ? 1 : spline->DistanceToTF(share * spline->Length());
        bones[bone]->SetPositionAndRotation(spline->Interpolate(tf), spline->GetOrientationFast(tf));
    }
}

}  // namespace grumm
