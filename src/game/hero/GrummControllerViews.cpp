/*
 * Switches cameras, and lets the tunnel and duck views hold back other requests. While a view is
 * on, SetCameraState only notes the wanted camera in m_CameraName; ExitView then switches to it,
 * or to the follow camera if none was asked for. The roof hidden for a tunnel comes back on the
 * same exit.
 */
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraController.h"

namespace grumm {

namespace {
constexpr float kShakeTime = 0.5f;
// Must be a float to choose the overload that takes seconds; a plain int would be ambiguous
// between bool and float.
constexpr float kViewExitTime = 1;
}  // namespace

void GrummController::SetCameraState(std::string_view name, bool doTransition)
{
    if (IsInView())
        m_CameraName = name;
    else
        CameraController::Instance()->BeginUse(name, doTransition);
}

void GrummController::SetCameraState(std::string_view name, float seconds)
{
    if (IsInView())
        m_CameraName = name;
    else
        CameraController::Instance()->BeginUse(name, seconds);
}

void GrummController::ResetCamera()
{
    m_TunnelView = m_DuckView = false;
    SetCameraState(m_CameraFollow, false);
}

void GrummController::EndBasher()
{
    SetCameraState(m_CameraFollow, true);
}

void GrummController::SetTunnelView(bool state, bool transition)
{
    if (state == m_TunnelView)
        return;
    if (!state)
        return ExitView();

    EnterView(transition ? "FollowTunnelChange" : "FollowTunnel");
    m_TunnelView = true;
    if (m_RoofTransform)
        m_RoofTransform->GetObject().SetActive(false);
}

void GrummController::SetDuckView(bool state)
{
    if (state == m_DuckView)
        return;
    if (!state)
        return ExitView();

    EnterView("FollowDuck");
    m_DuckView = true;
}

void GrummController::EnterView(std::string_view camera)
{
    // Starts empty, so that ExitView can tell whether a camera was requested during the view.
    m_CameraName.clear();
    CameraController::Instance()->BeginUse(camera, true);
}

void GrummController::ExitView()
{
    // Either exit ends both views, so a second exit finds its flag down and does nothing.
    m_TunnelView = m_DuckView = false;
    if (m_CameraName.empty())
        SetCameraState(m_CameraFollow, kViewExitTime);
    else
        SetCameraState(m_CameraName, true);
    RestoreRoof();
}

void GrummController::RestoreRoof()
{
    // Emptied as it is read, so a later tunnel without a roof of its own does not hide this one.
    if (const Ref<Transform> roof = std::exchange(m_RoofTransform, nullptr))
        roof->GetObject().SetActive(true);
}

void GrummController::ShakeCamera(float intensity)
{
    CameraController::Instance()->DoCamersShake(kShakeTime, intensity);
}

}  // namespace grumm
