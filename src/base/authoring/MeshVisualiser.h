#pragma once

#include "Prelude.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace grumm {

// Shows a template wherever it is going to stand, without making objects: it gathers the template's meshes once, and
// draws them under any matrix from then on.
class MeshVisualiser {
public:
    struct Model {
        Ref<Mesh> mesh;
        Mat4 matrix{1};  // from the mesh's space to the visualised object's
        std::vector<Ref<Material>> materials;
        bool destroyMesh = false;  // the visualiser made the mesh itself
    };

    int ModelCount() const { return static_cast<int>(m_Models.size()); }
    const std::vector<Model>& Models() const { return m_Models; }
    void AddModel(Model model) { m_Models.push_back(std::move(model)); }

    // Adds the enabled renderers in and below the source, active or not: plain ones, then skinned ones in their present
    // pose, then those of the templates that its proxies stand for.
    void BuildSceneObject(const Ref<SceneObject>& source, const Mat4& worldToLocal);
    // Destroys the meshes that it made, and forgets all models.
    void DestroyMeshes();

    // For this frame.
    void DrawMeshes(const Mat4& localToWorld) const;
    // A box for each mesh. The second form keeps to the colour that any visualiser was given last.
    void DrawGizmos(Color colour, const Mat4& localToWorld) const;
    void DrawGizmos(const Mat4& localToWorld) const;

    // Around the meshes' own bounds, without their matrices.
    Bounds GetModelBounds() const;

private:
    void AddPlain(const MeshRenderer& renderer, const SceneObject& source, const Mat4& worldToLocal);
    void AddSkinned(const SkinnedMeshRenderer& renderer, const SceneObject& source, const Mat4& worldToLocal);
    void FollowProxies(const SceneObject& source, const Mat4& worldToLocal);

    std::vector<Model> m_Models;
    std::vector<Ref<SceneObject>> m_BeingBuilt;  // a proxy that leads back to one of these is not followed
};

}  // namespace grumm
