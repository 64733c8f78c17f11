#include "engine/render/effects/Billboard.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

DESCRIBE(Billboard)
{
    ORDER(1000);  // after the camera has moved
    FIELD(m_StaysUpright);
}

void Billboard::OnLateFrame()
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const Transform& eye = camera->GetTransform();
    GetTransform().SetRotation(m_StaysUpright ? LookRotation(ProjectOnPlane(eye.Forward(), kUp)) : eye.Rotation());
}

}  // namespace engine
