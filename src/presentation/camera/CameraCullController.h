#pragma once

#include "base/SingletonComponent.h"

namespace engine {
class Camera;
}

namespace grumm {

// Lets the camera on its object cull with another field of view than it draws with.
class CameraCullController : public SingletonComponent<CameraCullController> {
    TYPE(CameraCullController, SingletonComponent<CameraCullController>);

public:
    // To be called between culling and drawing.
    void RestoreFieldOfView(Camera& camera);

    float preCullFOV = 179;
    bool m_EnableOverdraw = false;

private:
    void OnCreated() override;
    void OnCulling();

    Ref<Camera> m_MainCamera;
    std::optional<float> m_RenderingFieldOfView;  // while the wide one is in its place
};

// On a renderer that the camera above it always sees: tells the cull controller when culling is over.
class CameraCullHackScript : public Component {
    TYPE(CameraCullHackScript, Component);

    void OnCreated() override;

    Ref<CameraCullController> parentController;
};

}  // namespace grumm
