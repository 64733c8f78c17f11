/*
 * Sends one scene's bend, daylight and fog to Atmosphere. Activation makes a controller the active
 * one and pushes its values at once; after that a frame task in the render phase calls Push on
 * whichever is active. Push compares the current fields with the last set it sent, so an unchanged
 * frame sends nothing.
 */
#include "kits/curvedworld/CurvedWorldController.h"

#include "engine/core/FrameTask.h"
#include "engine/render/Camera.h"

namespace kits {

DESCRIBE(CurvedWorldController)
{
    FIELD(m_IsBendDisabled);
    FIELD(m_BendSizeX);
    FIELD(m_BendSizeY);
    FIELD(m_BendBias);
    FIELD(m_CameraBendOffset);
    FIELD(m_Daylight);
    FIELD(m_IsFogActive);
    FIELD(m_FogColor);
    FIELD(m_FogDensity);
    FIELD(m_FogStart);
    FIELD(m_FogEnd);
}

namespace {

Static<Ref<CurvedWorldController>> s_Active;

void PushActive()
{
    if (*s_Active)
        (*s_Active)->Push();
}

const FrameTask kPush("Curved world", FrameTask::Phase::Render, &PushActive, -10);

}  // namespace

Ref<CurvedWorldController> CurvedWorldController::Active()
{
    return *s_Active;
}

void CurvedWorldController::OnActivated()
{
    *s_Active = this;
    // Another controller may have pushed since this one last did. An empty m_Pushed equals no
    // values, so the next Push sends even unchanged ones.
    m_Pushed.reset();
    Push();
}

void CurvedWorldController::OnDeactivated()
{
    // One that has already been replaced must not clear its successor's bend.
    if (*s_Active != this)
        return;
    *s_Active = nullptr;
    // Daylight and fog keep the values last sent.
    Atmosphere::SetBend(Vec2(0));
}

Vec3 CurvedWorldController::BendPoint(Vec3 point, Vec3 cameraPosition) const
{
    return Atmosphere::GetBend().Apply(point, cameraPosition);
}

Vec3 CurvedWorldController::BendPoint(Vec3 point) const
{
    const Ref<Camera> camera = Camera::Main();
    return camera ? BendPoint(point, camera->GetTransform().Position()) : point;
}

CurvedWorldController::Values CurvedWorldController::CurrentValues() const
{
    return {.bendSize = m_IsBendDisabled ? Vec2(0) : Vec2(m_BendSizeX, m_BendSizeY),
            .bendBias = m_BendBias,
            .cameraBendOffset = m_CameraBendOffset,
            .daylight = m_Daylight,
            .isFogActive = m_IsFogActive,
            .fog = {m_FogColor, m_FogDensity, m_FogStart, m_FogEnd}};
}

void CurvedWorldController::Push()
{
    const Values values = CurrentValues();
    if (std::exchange(m_Pushed, values) == values)
        return;
    Atmosphere::SetBend(values.bendSize, values.bendBias, values.cameraBendOffset);
    Atmosphere::SetDaylight(values.daylight);
    Atmosphere::SetFogEnabled(values.isFogActive);
    Atmosphere::SetFog(values.fog);
}

}  // namespace kits
