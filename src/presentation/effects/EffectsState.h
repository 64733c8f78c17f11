#pragma once

#include "engine/render/Atmosphere.h"
#include "presentation/music/MusicBehaviour.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace grumm {

// The look and the sound of a zone.
struct EffectsState {
    RECORD(EffectsState);

    ENUM(eBackground, SkyQuad, SkyBox, SkyCamera);

    static constexpr int kGradient_MaxKeys = 8;
    static constexpr int kGradientTextureHeight = 32;

    // Becomes a blend of the two, with the weight `t` but for the bloom. What cannot be blended stays as it is.
    void Blend(const EffectsState& from, const EffectsState& to, float t, float bloomWeight, bool useHSB);

    std::string effectName;
    bool audioChange = false;   // entering it changes the music
    bool renderChange = false;  // without this it is ignored

    bool fogActive = false;
    Color fogColor;
    float fogDensity = 0;
    float fogStart = 0;
    float fogEnd = 0;

    Color fog2Color;
    float fog2Density = 0;
    float fog2Start = 0;
    float fog2End = 0;  // also the draw distance

    Color characterTint = Color::White();
    Daylight daylight;

    eBackground backgroundMode = eBackground::SkyQuad;
    Gradient skyQuadGradient;  // from the top down
    Ref<Material> skyBoxMaterial;
    Color cameraClearColor;

    float bloomThreshold = 0;
    float bloomIntensity = 0;
    Curve BloomCurve;     // of the blend into this zone
    float bloomTime = 0;  // seconds of the blend out of it

    MusicBehaviour::Music m_Music = MusicBehaviour::Music::Menu;
    MusicBehaviour::eAmbient m_Ambient = MusicBehaviour::eAmbient::Menu;
    Ref<Texture> m_ZoneParticleTexture;
    bool m_ZoneParticles = false;
};

// The shape of a change of zone. Without a curve it is even; a curve must end at 1.
struct TransitionData {
    RECORD(TransitionData);

    Curve transitionCurve;
};

}  // namespace grumm
