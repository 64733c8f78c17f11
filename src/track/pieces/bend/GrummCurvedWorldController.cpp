/*
 * Feeds fog, bend offset, wind and shading quality to the shaders as global values. The far fog
 * goes out on the first frame and again when UpdateShaderValues is called; the other values go out
 * in every late frame, ordered late so that they pick up what other hooks wrote. The quality flag
 * starts off, then follows the performance detector and the debug console, both through
 * StarwickToggleHighQuality.
 */
#include "track/pieces/bend/GrummCurvedWorldController.h"

#include "base/performance/PerformanceDetector.h"
#include "debugconsole/Starwick.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderValues.h"

namespace grumm {
namespace {

// After whatever moves the camera or writes the bend in its own late hook.
constexpr int kAfterAllOthers = 10000;

}  // namespace

DESCRIBE(GrummCurvedWorldController)
{
    ORDER(kAfterAllOthers);
    FIELD(_Fog_2_Color_GLOBAL);
    FIELD(_Fog_2_Density_GLOBAL);
    FIELD(_Fog_2_Start_GLOBAL);
    FIELD(_Fog_2_End_GLOBAL);
    FIELD(_X_Camera_Bend_Offset_GLOBAL);
    FIELD(WindDisplacement);
    FIELD(HighQualityShader);
    FIELD(highQualityThreshold);
    FIELD(FogGradientTexture);
    FIELD(p_MainCamera);
    FIELD(camMinHeight);
    FIELD(camMaxHeight);
    FIELD(fogGradientMin);
    FIELD(fogGradientMax);
}

void GrummCurvedWorldController::OnFirstFrame()
{
    UpdateShaderValues();
    HighQualityShader = false;
    const Ref<PerformanceDetector> detector = PerformanceDetector::Instance();
    if (!detector)
        return;
    detector->onDetectionComplete.Subscribe(this, &GrummCurvedWorldController::OnDetectionComplete);
    // A detection that was complete before the subscription is handled here at once.
    if (detector->isComplete())
        OnDetectionComplete();
}

void GrummCurvedWorldController::OnDestroyed()
{
    // The console entry holds a callback to this object, so it has to go with it.
    RemoveToggle();
}

void GrummCurvedWorldController::OnDetectionComplete()
{
    StarwickToggleHighQuality(!highQualityThreshold.IsBelowThreshold());
}

void GrummCurvedWorldController::StarwickToggleHighQuality(bool pEnabled)
{
    HighQualityShader = pEnabled;
    // The label spells out the state, so a change replaces the entry with a new one.
    RemoveToggle();
    m_ToggleId = Starwick::AddToggle(-1, pEnabled ? "HiQual Shader: On" : "HiQual Shader: Off", pEnabled,
                                     Callback<bool>(this, &GrummCurvedWorldController::StarwickToggleHighQuality));
}

void GrummCurvedWorldController::RemoveToggle()
{
    // -1 means no entry. The id is reset as it is handed over, so a second call does nothing.
    if (m_ToggleId != -1)
        Starwick::RemoveToggle(std::exchange(m_ToggleId, -1));
}

void GrummCurvedWorldController::UpdateShaderValues()
{
    Atmosphere::SetFarFog({_Fog_2_Color_GLOBAL, _Fog_2_Density_GLOBAL, _Fog_2_Start_GLOBAL, _Fog_2_End_GLOBAL});
    PushSidewaysOffset();
}

void GrummCurvedWorldController::OnLateFrame()
{
    PushSidewaysOffset();
    ShaderGlobals::SetKeyword("CW_HIGH_QUALITY", HighQualityShader);
    ShaderGlobals::Values().SetVector("WindDisplacement", Vec4(WindDisplacement, 0));
    PushFogGradient();
}

void GrummCurvedWorldController::PushSidewaysOffset()
{
    ShaderGlobals::Values().SetFloat("_Camera_Bend_Offset_GLOBAL2", _X_Camera_Bend_Offset_GLOBAL);
}

void GrummCurvedWorldController::PushFogGradient()
{
    // With the defaults, a camera at height 15 gives (15 - 5) / 20 = 0.5 and so a scale of 0.75.
    // Without a camera the last share stays in use.
    if (const Ref<Camera> camera = p_MainCamera ? p_MainCamera : Camera::Main())
        camHeightT = (camera->GetTransform().Position().y - camMinHeight) / camMaxHeight;
    fogGradientScale = Lerp(fogGradientMin, fogGradientMax, camHeightT);
    ShaderGlobals::Values().SetTexture("CW_GLOBAL_FOGGRADIENT_TEXTURE", FogGradientTexture);
    ShaderGlobals::Values().SetFloat("CW_GLOBAL_FOGGRADIENT_SCALE", fogGradientScale);
}

}  // namespace grumm
