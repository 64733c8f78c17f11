#pragma once

#include "Prelude.h"
#include "engine/render/Atmosphere.h"

namespace kits {

// Owns the bend, the light and the near fog of a scene. Anyone may write its fields; what changed reaches the shaders
// just before the frame is drawn. A subclass that overrides the activation hooks calls these too.
class CurvedWorldController : public Component {
    TYPE(CurvedWorldController, Component);

public:
    // The one that was activated last, while it stays so.
    static Ref<CurvedWorldController> Active();

    // Where a camera at `cameraPosition` draws a point of the world, by the bend that the shaders have.
    Vec3 BendPoint(Vec3 point, Vec3 cameraPosition) const;
    // The same for the main camera; the point itself when there is none.
    Vec3 BendPoint(Vec3 point) const;

    // Hands what changed to the shaders now.
    void Push();

    bool m_IsBendDisabled = false;
    float m_BendSizeX = 0;         // see Bend for the scale; positive is to the right
    float m_BendSizeY = 0;         // positive is up
    float m_BendBias = 0;          // metres from the camera before either bend starts
    float m_CameraBendOffset = 0;  // and as many more before the vertical one does

    Daylight m_Daylight;

    bool m_IsFogActive = false;
    Color m_FogColor = Color::White();
    float m_FogDensity = 1;
    float m_FogStart = 30;
    float m_FogEnd = 120;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    struct Values {
        Vec2 bendSize;
        float bendBias;
        float cameraBendOffset;
        Daylight daylight;
        bool isFogActive;
        Fog fog;

        bool operator==(const Values&) const = default;
    };

    Values CurrentValues() const;

    std::optional<Values> m_Pushed;
};

}  // namespace kits
