#pragma once

#include "presentation/effects/EffectsState.h"

namespace engine {
class Bloom;
class Camera;
class ParticleSystem;
class Skybox;
}  // namespace engine

namespace grumm {

class Context;

// Shows the zones' looks, and changes between them: at once, or over a stretch of track as the hero runs through it.
class EffectsManager : public SingletonComponent<EffectsManager> {
    TYPE(EffectsManager, SingletonComponent<EffectsManager>);

public:
    // Blends over `length` metres, from `startOffset` metres ahead of the hero; at once when the length is 0 or nothing
    // is shown yet. It cancels a blend that is under way. An unknown name does nothing.
    void DoEffect(std::string_view zoneName, const TransitionData& transition, bool music, float length = 0,
                  float startOffset = 0);
    void DoEffect(const EffectsState& state, const TransitionData& transition, bool music, float length = 0,
                  float startOffset = 0);

    // Null when there is none.
    const EffectsState* FindEffectsState(std::string_view name) const;
    // The last of the context's themes that has a state; empty when none has.
    std::string FindZoneName(const Context& themeContext) const;

    // What is shown, blended values included; null before the first change.
    const EffectsState* CurrentEffect() const { return m_CurrentEffect ? &*m_CurrentEffect : nullptr; }
    bool IsTransitioning() const { return m_Transition.has_value(); }
    float GetMaxDrawDistance() const { return m_CurrentEffect.value().fog2End; }

    // These two do not heed `audioChange`.
    void PlayMusic(const EffectsState& state);
    void PlayMusic(std::string_view zoneName);
    void PlayCurrentEffectMusic();
    void PlayCurretZoneParticles();
    void StopCurretZoneParticles();

private:
    struct Transition {
        float Weight(float heroZ) const;

        EffectsState last;
        EffectsState next;
        TransitionData data;
        float start;  // a z
        float length;
        float bloomTime;  // seconds left
        float bloomTimeDelta;
        bool music;
    };

    void OnCreated() override;
    void OnLateFrame() override;
    void FinishTransition();
    void Apply(const EffectsState& state);
    void ApplyBloom(const EffectsState& state);
    void ApplySky(const EffectsState& state);
    void FillGradientTexture(const Gradient& gradient);

    bool useHSBColorLerp = true;
    Ref<Camera> m_MainCamera;
    Ref<SceneObject> m_SkyCameraRoot;
    Ref<Texture> m_GradientTexture;
    Ref<ParticleSystem> m_ZoneParticleSystem;
    std::vector<EffectsState> m_EffectStates;

    std::optional<EffectsState> m_CurrentEffect;
    std::optional<Transition> m_Transition;
    Ref<Skybox> m_Skybox;
    Ref<Bloom> m_FastBloom;
};

}  // namespace grumm
