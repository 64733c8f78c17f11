/*
 * Culls with a wider field of view than it draws with: the camera's culling callback stores the
 * real angle and sets the wide one, and a renderer below the controller puts the real one back
 * when it is about to draw.
 */
#include "presentation/camera/CameraCullController.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace grumm {

DESCRIBE(CameraCullController)
{
    FIELD(preCullFOV);
    FIELD(m_EnableOverdraw);
}

void CameraCullController::OnCreated()
{
    Super::OnCreated();
    m_MainCamera = GetComponent<Camera>();
    m_MainCamera->Culling.Subscribe(this, &CameraCullController::OnCulling);
}

void CameraCullController::OnCulling()
{
    if (!m_EnableOverdraw)
        return;
    m_RenderingFieldOfView = m_MainCamera->FieldOfView();
    m_MainCamera->SetFieldOfView(preCullFOV);
}

void CameraCullController::RestoreFieldOfView(Camera& camera)
{
    // The stored angle doubles as a flag, so only the first call after a widened culling restores
    // it.
    if (m_MainCamera != &camera || !m_RenderingFieldOfView)
        return;
    camera.SetFieldOfView(*m_RenderingFieldOfView);
    camera.ResetProjection();
    m_RenderingFieldOfView.reset();
}

DESCRIBE(CameraCullHackScript) {}

void CameraCullHackScript::OnCreated()
{
    parentController = GetComponentInParents<CameraCullController>();
    GetComponent<Renderer>()->WillRender().Subscribe(parentController.Get(), &CameraCullController::RestoreFieldOfView);
}

}  // namespace grumm
