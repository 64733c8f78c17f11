/*
 * Gathers the meshes of an object hierarchy into a list of models that can be drawn without the
 * objects. BuildSceneObject adds plain renderers, then skinned ones frozen in their present pose,
 * then whatever proxies in the hierarchy stand for, by recursion. Each build adds to the same
 * list, which the drawing and bounds methods read. DestroyMeshes empties it and destroys the baked
 * meshes, but leaves shared ones alone.
 */
#include "base/authoring/MeshVisualiser.h"

#include "base/scene/MeshComponents.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

namespace {

Static<Color> s_GizmoColour{Color::White()};

// For each bone, from the mesh's space to the renderer's.
std::vector<Mat4> PoseOf(const SkinnedMeshRenderer& renderer, const MeshData& shape)
{
    const Mat4 worldToRenderer = renderer.GetTransform().WorldToLocal();
    std::vector<Mat4> pose(shape.bindPoses.size(), Mat4(1));
    // The two lists may differ in length; a bind pose without a bone keeps the identity matrix.
    for (std::size_t i = 0; i < std::min(pose.size(), renderer.Bones().size()); ++i) {
        // An empty bone slot follows the root bone; if that is empty too, the identity stays.
        if (const Ref<Transform>& bone = renderer.Bones()[i] ? renderer.Bones()[i] : renderer.RootBone())
            pose[i] = worldToRenderer * bone->LocalToWorld() * shape.bindPoses[i];
    }
    return pose;
}

MeshData Baked(const SkinnedMeshRenderer& renderer)
{
    // Works on a copy, so the shared mesh keeps its unposed shape. Without a mesh the result is
    // empty.
    MeshData shape = renderer.SharedMesh() ? renderer.SharedMesh()->Data() : MeshData();
    const std::vector<Mat4> pose = PoseOf(renderer, shape);
    for (std::size_t vertex = 0; vertex < shape.skin.size(); ++vertex) {
        Mat4 blend(0);
        // Sums the four bone matrices by weight: weights of 0.75 and 0.25 give three quarters of
        // the first plus a quarter of the second. A bone index without a bind pose makes at()
        // throw std::out_of_range.
        for (int i = 0; i < 4; ++i)
            blend += pose.at(shape.skin[vertex].bones[i]) * shape.skin[vertex].weights[i];
        shape.positions[vertex] = MultiplyPoint(blend, shape.positions[vertex]);
        // A blended matrix can change a normal's length, so it is brought back to 1.
        if (!shape.normals.empty())
            shape.normals[vertex] = Normalized(MultiplyVector(blend, shape.normals[vertex]));
    }
    // The pose is now part of the positions, so the skinning data must not be applied to them
    // again.
    shape.skin.clear();
    shape.bindPoses.clear();
    return shape;
}

}  // namespace

void MeshVisualiser::BuildSceneObject(const Ref<SceneObject>& source, const Mat4& worldToLocal)
{
    for (const Ref<MeshRenderer>& renderer : source->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        // Skinned renderers turn up in this search too; they are left to the next loop, which
        // bakes them.
        if (renderer->IsEnabled() && !renderer.As<SkinnedMeshRenderer>())
            AddPlain(*renderer, *source, worldToLocal);
    }
    for (const auto& renderer : source->GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        if (renderer->IsEnabled())
            AddSkinned(*renderer, *source, worldToLocal);
    }
    // The stack holds the objects now being expanded. A template that contains itself, directly or
    // through others, is found there and not entered again, while one used twice side by side is
    // still added twice.
    m_BeingBuilt.push_back(source);
    FollowProxies(*source, worldToLocal);
    m_BeingBuilt.pop_back();
}

void MeshVisualiser::AddPlain(const MeshRenderer& renderer, const SceneObject& source, const Mat4& worldToLocal)
{
    if (renderer.SharedMesh())
        AddModel(
            {renderer.SharedMesh(), worldToLocal * renderer.GetTransform().LocalToWorld(), renderer.SharedMaterials()});
    else
        Log::Warning(Format("[TrackBuilder] The renderer {0} of {1} has no mesh", renderer.Name(), source.Name()),
                     &renderer.GetObject());
}

void MeshVisualiser::AddSkinned(const SkinnedMeshRenderer& renderer, const SceneObject& source,
                                const Mat4& worldToLocal)
{
    // The baked vertices are in the renderer's space, so the model's matrix is built just as for a
    // plain mesh.
    const Ref<Mesh> mesh = CreateAsset<Mesh>(Baked(renderer));
    mesh->SetName("BakedSkinMeshRenderer:" + source.Name());
    AddModel({mesh, worldToLocal * renderer.GetTransform().LocalToWorld(), renderer.SharedMaterials(), true});
}

void MeshVisualiser::FollowProxies(const SceneObject& source, const Mat4& worldToLocal)
{
    for (const Ref<ProxyTemplate>& proxy : source.GetComponentsInChildren<ProxyTemplate>(Inactive::Include)) {
        const Ref<SceneObject>& shown = proxy->m_Template;
        // Inactive proxies are found as well, so the proxy's own switch and that of its object are
        // tested here; the state of its parents is not.
        const bool isUsed = shown && proxy->IsEnabled() && proxy->GetObject().IsActiveSelf();
        // The template's own placement is taken out before the proxy's is applied: a template at x
        // = 5 shown by a proxy at x = 20 appears at 20, not 25.
        if (isUsed && std::ranges::find(m_BeingBuilt, shown) == m_BeingBuilt.end())
            BuildSceneObject(shown, worldToLocal * proxy->GetTransform().LocalToWorld() *
                                        shown->GetTransform().WorldToLocal());
    }
}

void MeshVisualiser::DestroyMeshes()
{
    for (const Model& model : m_Models) {
        if (model.destroyMesh)
            DestroyNow(model.mesh);
    }
    m_Models.clear();
}

void MeshVisualiser::DrawMeshes(const Mat4& localToWorld) const
{
    constexpr int kLayer = 0;
    for (const Model& model : m_Models) {
        // The stored matrix leads to the space given at build time, and localToWorld leads on from
        // there, so one build can be drawn in several places.
        const Mat4 matrix = localToWorld * model.matrix;
        // A sub-mesh beyond the end of the material list is drawn with a null material.
        for (int i = 0; i < model.mesh->SubMeshCount(); ++i)
            Graphics::DrawMesh(model.mesh, matrix, i < std::ssize(model.materials) ? model.materials[i] : nullptr,
                               kLayer, i);
    }
}

void MeshVisualiser::DrawGizmos(Color colour, const Mat4& localToWorld) const
{
    *s_GizmoColour = colour;
    // The colour is shared by all visualisers and stays set for later calls that give none.
    DrawGizmos(localToWorld);
}

void MeshVisualiser::DrawGizmos(const Mat4& localToWorld) const
{
    for (const Model& model : m_Models)
        DebugLines::WireBox(model.mesh->GetBounds(), localToWorld * model.matrix, *s_GizmoColour);
}

Bounds MeshVisualiser::GetModelBounds() const
{
    // Starting from the first model keeps a default Bounds from being merged into the result; it
    // is returned only when there are no models.
    Bounds all = m_Models.empty() ? Bounds() : m_Models.front().mesh->GetBounds();
    for (const Model& model : m_Models)
        all.Encapsulate(model.mesh->GetBounds());
    return all;
}

}  // namespace grumm
