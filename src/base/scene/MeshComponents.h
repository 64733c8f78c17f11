#pragma once

#include "Prelude.h"

namespace engine {
class Mesh;
}

namespace grumm {

// Gives the mesh on its object bounds of another size, for every user of that mesh.
class MeshBoundsExtender : public Component {
    TYPE(MeshBoundsExtender, Component);

public:
    void DrawGizmo(bool selected) const;

    Vec3 sizeOverride = kOne;

private:
    void OnCreated() override;
    Ref<Mesh> ExtendedMesh() const;
};

// Owns a generated mesh, which is destroyed with it.
class MeshDestroyer : public Component {
    TYPE(MeshDestroyer, Component);

public:
    Ref<Mesh> meshToDestroy;

private:
    void OnDestroyed() override;
};

// Stands for another template at its place, where a MeshVisualiser draws that.
class ProxyTemplate : public Component {
    TYPE(ProxyTemplate, Component);

public:
    Ref<SceneObject> m_Template;
};

}  // namespace grumm
