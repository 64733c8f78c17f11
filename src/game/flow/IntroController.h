#pragma once

#include "Prelude.h"
#include "presentation/audio/AudioPoolClip.h"

namespace engine {
class Material;
}

namespace grumm {

// The doors of the start line. They rattle while the track is being prepared, and their gauges show how far that is.
class IntroController : public Component {
    TYPE(IntroController, Component);

public:
    struct Door {
        RECORD(Door);

        Ref<engine::Transform> Transform;
        float MinRotation = 0;  // degrees about the vertical
        float MaxRotation = 0;
        float Direction = 1;
        float TimeOffset = 0;
        Vec3 InitialRotation = kZero;
    };

    // Stopping puts the doors back as they were authored.
    void Animate(bool animate);
    // Fills the materials one after another, from 0 to 1.
    void SetDoorMaterialProgress(float progress);

private:
    void OnCreated() override;
    void OnFrame() override;
    void Swing(const Door& door);
    void Knock();

    Curve m_RotationAnimation;  // over time: 0 is a door's least rotation, 1 its greatest
    std::vector<Door> m_Doors;
    std::vector<Ref<Material>> m_DoorMaterials;
    Curve m_DoorMaterialProgressCurve;
    AudioPoolRandomClip m_SfxClips;
    float MaxDeltaTime = 0.3f;

    bool m_Animate = false;
    float m_Time = 0;
    double m_SfxLastPlayTime = 0;
    float lastDoorAnim = 0;
};

}  // namespace grumm
