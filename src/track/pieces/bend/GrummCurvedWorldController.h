#pragma once

#include "base/performance/PerformanceThreshold.h"
#include "kits/curvedworld/CurvedWorldController.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace grumm {

// The game's curved world. To the kit's it adds the far fog and its gradient, a start for the sideways bend, the wind,
// and the switch for fine shading.
class GrummCurvedWorldController : public CurvedWorldController {
    TYPE(GrummCurvedWorldController, CurvedWorldController);

public:
    // The active one.
    static Ref<GrummCurvedWorldController> get() { return Active().As<GrummCurvedWorldController>(); }

    // Hands the far fog to the shaders; call it after writing that. All else follows by itself, once a frame.
    void UpdateShaderValues();
    void StarwickToggleHighQuality(bool pEnabled);

    float& _Y_Camera_Bend_Offset_GLOBAL() { return m_CameraBendOffset; }

    Color _Fog_2_Color_GLOBAL = Color::White();
    float _Fog_2_Density_GLOBAL = 0;
    float _Fog_2_Start_GLOBAL = 0;
    float _Fog_2_End_GLOBAL = 0;
    float _X_Camera_Bend_Offset_GLOBAL = 0;
    Vec3 WindDisplacement{0};

    bool HighQualityShader = false;
    PerformanceThresholdData highQualityThreshold;

    // The gradient's scale rises from its least to its most over `camMaxHeight` metres above `camMinHeight`.
    Ref<Texture> FogGradientTexture;
    Ref<Camera> p_MainCamera;  // the main camera, unless set
    float camMinHeight = 5;
    float camMaxHeight = 20;
    float fogGradientMin = 0.5f;
    float fogGradientMax = 1;
    float camHeightT = 0;
    float fogGradientScale = 0;

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void OnDetectionComplete();
    void PushSidewaysOffset();
    void PushFogGradient();
    void RemoveToggle();

    int m_ToggleId = -1;
};

}  // namespace grumm
