/*
 * Bends meshes along a baked spline and places copies of objects beside them. PlanFill turns a
 * mode and a section into a start distance, a scale and a number of copies; DeformMesh and
 * DuplicateObjectsAlong both use it, so tiles and objects line up. For a mesh, Tiled sets the
 * copies in a straight row along z, and Bent then swaps each z for a frame on the spline. The
 * result is a new mesh on a new object.
 */
#include "base/scene/MeshComponents.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "track/pieces/deform/DeformToSpline.h"

namespace grumm {
namespace {

// Copies follow one another as whole blocks, which lets Tiled tell the copy from the index. An
// empty channel stays empty, so a mesh without normals or colours does not gain any.
template <class T>
std::vector<T> Repeated(const std::vector<T>& channel, int times)
{
    std::vector<T> repeated;
    repeated.reserve(channel.size() * times);
    for (int copy = 0; copy < times; ++copy)
        repeated.insert(repeated.end(), channel.begin(), channel.end());
    return repeated;
}

// That many copies, end to end along z once the matrix has placed them.
MeshData Tiled(const MeshData& reference, const Mat4& matrix, int times, float spacing)
{
    MeshData tiled;
    tiled.positions = Repeated(reference.positions, times);
    tiled.normals = Repeated(reference.normals, times);
    tiled.uvs = Repeated(reference.uvs, times);
    tiled.colors = Repeated(reference.colors, times);
    const size_t vertices = reference.positions.size();
    for (size_t index = 0; index < tiled.positions.size(); ++index) {
        // The whole-number division gives the copy: with 4 vertices, index 9 belongs to copy 2 and
        // moves by twice the spacing. The shift comes after the matrix, so the spacing is measured
        // in the space the matrix leads to.
        const float along = static_cast<float>(index / vertices) * spacing;
        tiled.positions[index] = MultiplyPoint(matrix, tiled.positions[index]) + kForward * along;
    }
    for (const MeshData::Indices& subMesh : reference.subMeshes) {
        // An empty sub-mesh is kept as well, so the sub-meshes still match the list of materials
        // by index.
        MeshData::Indices& indices = tiled.subMeshes.emplace_back(Repeated(subMesh, times));
        for (size_t slot = 0; slot < indices.size(); ++slot)
            indices[slot] += static_cast<uint32_t>(slot / subMesh.size() * vertices);
    }
    return tiled;
}

// A mesh of the vertices, each put into the frame that `frameAt` gives for its z. Its bounds hold the origin.
Ref<Mesh> Bent(MeshData shape, std::string name, Vec2 centre, Vec3 origin, auto frameAt)
{
    Bounds bounds;
    SplinePose frame;
    std::optional<float> frameZ;
    for (size_t index = 0; index < shape.positions.size(); ++index) {
        Vec3& position = shape.positions[index];
        // Neighbouring vertices with the same z share one frame, which saves looking it up on the
        // spline again. The empty start value forces a lookup for the first vertex. This has to
        // come before the position is overwritten, as it needs the straight z.
        if (std::exchange(frameZ, position.z) != position.z)
            frame = frameAt(position.z);
        // Only x and y are left as an offset within the frame: with the centre at x = 1, a vertex
        // at x = 3 ends up 2 to the side of the spline.
        position = frame.Offset(Vec2(position) - centre).position - origin;
        bounds.Encapsulate(position);
        if (!shape.normals.empty())
            shape.normals[index] = frame.rotation * shape.normals[index];
    }
    const Ref<Mesh> mesh = CreateAsset<Mesh>(std::move(shape));
    mesh->SetName(std::move(name));
    mesh->SetBounds(bounds);
    return mesh;
}

void TakePlaceOf(SceneObject& made, const SceneObject& reference, const Ref<Transform>& parent, Vec3 position)
{
    made.SetName(reference.Name());
    made.SetTag(reference.Tag());
    made.SetLayer(reference.Layer());
    made.GetTransform().SetParent(parent);
    // Set after the parent, since the position is meant in world space. There is no rotation
    // because the vertices have already been turned by their frames.
    made.GetTransform().SetPositionAndRotation(position, kNoRotation);
}

}  // namespace

void DeformToSpline::DeformMesh(const Ref<Transform>& parentMeshesTo, const Ref<Transform>& parentObjectsTo, Mode mode,
                                const IBakedSpline& spline, const Ref<MeshRenderer>& refMeshFilter, bool hideMesh,
                                const RefSpan& span, float targetStartTf, float targetLengthTf,
                                std::span<const Ref<SceneObject>> refObjs)
{
    // Without a mesh, only the objects are placed.
    if (refMeshFilter && refMeshFilter->SharedMesh()) {
        const Mesh& reference = *refMeshFilter->SharedMesh();
        // Taken off the vertices and given to the new object as its position, so the two cancel
        // out and the mesh stays near its own origin.
        const Vec3 origin = spline.Interpolate(targetStartTf);
        // With a start of 30, a scale of 0.9 and a reference from z = -5 with length 10, the
        // second copy begins at z = 5 and so at 30 + 0.9 * 10 = 39 metres.
        const Fill fill = PlanFill(mode, spline, span, targetStartTf, targetLengthTf);
        const Ref<Mesh> mesh = Bent(
            Tiled(reference.Data(), refMeshFilter->GetTransform().LocalToWorld(), fill.iterations, span.refLengthZ),
            refMeshFilter->Name() + ":" + reference.Name(), {span.refCenterX, span.refCenterY}, origin,
            [&](float z) { return PoseAt(spline, spline.DistanceToTF(fill.DistanceAt(z))); });
        // A hidden mesh is still built and gets its object; just the renderer is off and has no
        // materials.
        const Ref<MeshRenderer> made = CreateMeshFilterForMesh(mesh, hideMesh ? nullptr : refMeshFilter);
        TakePlaceOf(made->GetObject(), refMeshFilter->GetObject(), parentMeshesTo, origin);
    }
    DuplicateObjectsAlong(parentObjectsTo, mode, spline, refObjs, span, targetStartTf, targetLengthTf);
}

void DeformToSpline::DuplicateObjectsAlong(const Ref<Transform>& parentObjectsTo, Mode mode, const IBakedSpline& spline,
                                           std::span<const Ref<SceneObject>> refObjs, const RefSpan& span,
                                           float targetStartTf, float targetLengthTf)
{
    const Fill fill = PlanFill(mode, spline, span, targetStartTf, targetLengthTf);
    for (const Ref<SceneObject>& original : refObjs) {
        const Vec3 position = original->GetTransform().Position();
        // The object keeps its place in the cross-section, measured from the same centre as the
        // mesh.
        const Vec2 offset = Vec2(position) - Vec2(span.refCenterX, span.refCenterY);
        for (int copy = 0; copy < fill.iterations; ++copy) {
            const float distance = fill.DistanceAt(static_cast<float>(copy) * span.refLengthZ + position.z);
            // The limit is the end of the whole spline, not of the section, so an unscaled copy
            // may stand beyond the section.
            if (distance > spline.Length())
                continue;
            const SplinePose pose = PoseAt(spline, spline.DistanceToTF(distance)).Offset(offset);
            // The object's own rotation is applied first and then turned by the frame, so it
            // stands to the spline as it stood to the z axis.
            Instantiate(original, pose.position, pose.rotation * original->GetTransform().Rotation())
                ->GetTransform()
                .SetParent(parentObjectsTo);
        }
    }
}

DeformToSpline::Fill DeformToSpline::PlanFill(Mode mode, const IBakedSpline& spline, const RefSpan& span,
                                              float targetStartTf, float targetLengthTf)
{
    const float start = spline.TFToDistance(targetStartTf);
    // Both ends are converted, and the length is their difference, because equal steps in tf need
    // not be equal distances.
    const float end = spline.TFToDistance(targetStartTf + targetLengthTf);
    return {CalculateScaleAndIterations(mode, end - start, span.refLengthZ), start, span.refMinZ};
}

std::vector<float> DeformToSpline::DuplicatedObjectTFValues(float objectRefSplineDist, const IBakedSpline& targetSpline,
                                                            float targetStartDist, float targetLength,
                                                            float refSplineScale, int refRepeat, float refSplineLength)
{
    std::vector<float> tfs;
    for (int copy = 0; copy < refRepeat; ++copy) {
        // Distance within the section, with the object's own place scaled too. For an object at 2,
        // a reference length of 10 and a scale of 0.9, the copies fall at 1.8, 10.8 and 19.8; a
        // target length of 15 drops the third. The section's start is added after that test.
        const float distance = (static_cast<float>(copy) * refSplineLength + objectRefSplineDist) * refSplineScale;
        if (distance > targetLength)
            break;
        tfs.push_back(targetSpline.DistanceToTF(distance + targetStartDist));
    }
    return tfs;
}

Ref<Mesh> DeformToSpline::DeformMeshSimple(const Mesh& refMesh, const Mat4& meshToSpline, const IBakedSpline& spline,
                                           float splineStartTf, float splineScale, Vec3 meshCenter, float endClamp)
{
    const float start = spline.TFToDistance(splineStartTf);
    // A single tile needs no spacing. The vertices' z counts from the start tf, so z = 0 after the
    // matrix lies exactly there.
    return Bent(Tiled(refMesh.Data(), meshToSpline, 1, 0), refMesh.Name(), Vec2(0), meshCenter, [&](float z) {
        const float tf = spline.DistanceToTF(start + z * splineScale);
        return EndPose(spline, tf, endClamp).value_or(spline.GetPoseFast(tf));
    });
}

Ref<MeshRenderer> DeformToSpline::CreateMeshFilterForMesh(const Ref<Mesh>& m, const Ref<MeshRenderer>& rendererRef)
{
    // The object starts with the mesh's name and no parent; callers that want another name or
    // place set it afterwards.
    const Ref<SceneObject> object = SceneObject::Create(m->Name());
    object->AddComponent<MeshDestroyer>()->meshToDestroy = m;
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(m);
    renderer->SetEnabled(bool(rendererRef));
    if (rendererRef)
        renderer->SetSharedMaterials(rendererRef->SharedMaterials());
    return renderer;
}

Ref<Mesh> DeformToSpline::ExtractSubMesh(const Mesh& source, int subMesh)
{
    const MeshData& whole = source.Data();
    const MeshData::Indices& indices = whole.subMeshes.at(subMesh);
    // For each old vertex, the last new one made from it. Indices 5, 7, 5 make new vertices 0, 1
    // and 2, and the new indices become 2, 1, 2; vertex 0 exists but is not used.
    std::vector<uint32_t> lastMadeFrom(whole.positions.size());
    for (uint32_t made = 0; made < indices.size(); ++made)
        lastMadeFrom.at(indices[made]) = made;
    // The bind poses are taken whole, because the copied skin entries still refer to bones by
    // their old numbers.
    return CreateAsset<Mesh>(MeshData{
        .positions = CopyArraySelection(whole.positions, indices),
        .normals = CopyArraySelection(whole.normals, indices),
        .uvs = CopyArraySelection(whole.uvs, indices),
        .colors = CopyArraySelection(whole.colors, indices),
        .skin = CopyArraySelection(whole.skin, indices),
        .bindPoses = whole.bindPoses,
        .subMeshes = {CopyArraySelection(lastMadeFrom, indices)},
    });
}

}  // namespace grumm
