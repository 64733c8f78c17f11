/*
 * Moves the look of the world from one named effects state to another: fog and daylight, bloom,
 * sky, music and zone particles. DoEffect either applies a state at once or stores a transition,
 * which OnLateFrame then advances, blending into m_CurrentEffect and applying the result each
 * frame. Most values follow the distance the hero has covered, while bloom follows time, and the
 * transition ends only when both are done. Music and particles of the new state wait for that end.
 */
#include "presentation/effects/EffectsManager.h"

#include "base/performance/PerformanceDetector.h"
#include "bundles/resman/Context.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraController.h"
#include "track/pieces/bend/GrummCurvedWorldController.h"

namespace grumm {
namespace {

using eBackground = EffectsState::eBackground;

// Keeps the inverse taken in DoEffect finite when a state has a bloom time of zero.
constexpr float kShortestBloomTime = 0.001f;

float HeroZ()
{
    return GrummController::Instance()->GetGrummCollisionFront().z;
}

Camera::ClearMode ClearModeFor(eBackground mode)
{
    if (mode == eBackground::SkyQuad)
        return Camera::ClearMode::Color;
    // Clearing only depth leaves in place whatever an earlier camera has drawn, such as a separate
    // sky.
    return mode == eBackground::SkyBox ? Camera::ClearMode::Sky : Camera::ClearMode::Depth;
}

void ApplyAir(const EffectsState& state)
{
    GrummCurvedWorldController& world = *CameraController::Instance()->CurvedWorldController();
    world.m_Daylight = state.daylight;
    world.m_IsFogActive = state.fogActive;
    world.m_FogColor = state.fogColor;
    world.m_FogDensity = state.fogDensity;
    world.m_FogStart = state.fogStart;
    world.m_FogEnd = state.fogEnd;
    world._Fog_2_Color_GLOBAL = state.fog2Color;
    world._Fog_2_Density_GLOBAL = state.fog2Density;
    world._Fog_2_Start_GLOBAL = state.fog2Start;
    world._Fog_2_End_GLOBAL = state.fog2End;
    // Comes after all the assignments, so that the update works from the complete new state.
    world.UpdateShaderValues();
}

}  // namespace

DESCRIBE(EffectsManager)
{
    FIELD(useHSBColorLerp);
    FIELD(m_MainCamera);
    FIELD(m_SkyCameraRoot);
    FIELD(m_GradientTexture);
    FIELD(m_ZoneParticleSystem);
    FIELD(m_EffectStates);
}

void EffectsManager::OnCreated()
{
    Super::OnCreated();
    m_Skybox = m_MainCamera->GetComponent<Skybox>();
    m_FastBloom = m_MainCamera->GetComponent<Bloom>();
    // Bloom stays off until the first state is applied, when ApplyBloom decides by performance
    // level.
    if (m_FastBloom)
        m_FastBloom->SetEnabled(false);
}

const EffectsState* EffectsManager::FindEffectsState(std::string_view name) const
{
    return FindOrNull(m_EffectStates, name, &EffectsState::effectName);
}

std::string EffectsManager::FindZoneName(const Context& themeContext) const
{
    // The first theme in the context's search order that has a state wins. An empty result means
    // that none has one.
    for (const std::string& theme : themeContext.SearchOrder()) {
        if (FindEffectsState(theme))
            return theme;
    }
    return {};
}

void EffectsManager::DoEffect(std::string_view zoneName, const TransitionData& transition, bool music, float length,
                              float startOffset)
{
    if (const EffectsState* state = FindEffectsState(zoneName))
        DoEffect(*state, transition, music, length, startOffset);
}

void EffectsManager::DoEffect(const EffectsState& state, const TransitionData& transition, bool music, float length,
                              float startOffset)
{
    Log::Info(Format("[Effects] Zone Change : {0} evaluated at Unscaled Distance: (Unscaled:{1}) ", state.effectName,
                     GrummController::Instance()->DistanceUnscaled()));
    // Drops a transition in progress but leaves m_CurrentEffect as last blended, so a new
    // transition starts from what is on screen, without a jump.
    m_Transition.reset();
    if (!state.renderChange)
        return;

    // With no current effect there is nothing to blend from, and a length near zero would be a
    // divisor in Weight, so both cases apply the state at once.
    if (!m_CurrentEffect || Approximately(length, 0)) {
        m_CurrentEffect = state;
        Apply(state);
        if (music)
            PlayCurrentEffectMusic();
        return;
    }
    StopCurretZoneParticles();
    // The outgoing effect sets how long bloom takes, while the incoming one supplies the curve in
    // OnLateFrame.
    const float bloomTime = std::max(kShortestBloomTime, m_CurrentEffect->bloomTime);
    m_Transition = {*m_CurrentEffect, state,     transition,    HeroZ() + startOffset,
                    length,           bloomTime, 1 / bloomTime, music};
}

// With a start of 100 and a length of 50, a hero at 125 gives a progress of 0.5. If there is a
// curve, it must reach 1 by its end, since OnLateFrame waits for a weight of 1 before it finishes.
float EffectsManager::Transition::Weight(float heroZ) const
{
    const float progress = Clamp01((heroZ - start) / length);
    return data.transitionCurve.IsEmpty() ? progress : data.transitionCurve.Evaluate(progress);
}

void EffectsManager::OnLateFrame()
{
    if (!m_Transition)
        return;
    Transition& blend = *m_Transition;
    blend.bloomTime = MoveTowards(blend.bloomTime, 0, Time::Delta());
    const float weight = blend.Weight(HeroZ());
    // The remaining time becomes progress from 0 to 1: with 1.5 of 2 seconds left, the curve is
    // read at 1 - 1.5 * 0.5 = 0.25.
    const float bloomWeight = blend.next.BloomCurve.Evaluate(1 - blend.bloomTime * blend.bloomTimeDelta);
    // Blends from the two stored states rather than from the previous frame's result, so nothing
    // accumulates from frame to frame.
    m_CurrentEffect->Blend(blend.last, blend.next, weight, bloomWeight, useHSBColorLerp);
    if (weight >= 1 && blend.bloomTime == 0)
        FinishTransition();
    // FinishTransition destroys what `blend` refers to, so from here on only m_CurrentEffect may
    // be used.
    Apply(*m_CurrentEffect);
}

void EffectsManager::FinishTransition()
{
    // Taking the target state itself makes the end exact, whatever the last weights were. It must
    // come first, as the music and particle calls read m_CurrentEffect, and the reset must come
    // last, as `music` is read from the transition.
    m_CurrentEffect = std::move(m_Transition->next);
    if (m_Transition->music)
        PlayCurrentEffectMusic();
    PlayCurretZoneParticles();
    m_Transition.reset();
}

void EffectsManager::Apply(const EffectsState& state)
{
    ApplyAir(state);
    ApplyBloom(state);
    ApplySky(state);
}

void EffectsManager::ApplyBloom(const EffectsState& state)
{
    if (!m_FastBloom)
        return;
    // The performance level is read only when a state is applied, so a change of level shows at
    // the next transition or immediate effect.
    m_FastBloom->SetEnabled(PerformanceDetector::Instance()->performanceLevel() == PerformanceLevel::HIGH);
    m_FastBloom->SetThreshold(state.bloomThreshold);
    m_FastBloom->SetIntensity(state.bloomIntensity);
}

void EffectsManager::ApplySky(const EffectsState& state)
{
    FillGradientTexture(state.skyQuadGradient);
    m_MainCamera->SetBackgroundColor(state.cameraClearColor);
    m_MainCamera->SetClearMode(ClearModeFor(state.backgroundMode));
    CameraController::Instance()->mainCameraSkyGradient->SetActive(state.backgroundMode == eBackground::SkyQuad);
    if (m_SkyCameraRoot)
        m_SkyCameraRoot->SetActive(state.backgroundMode == eBackground::SkyCamera);
    if (m_Skybox) {
        m_Skybox->SetEnabled(true);
        m_Skybox->SetMaterial(state.skyBoxMaterial);
    }
}

void EffectsManager::FillGradientTexture(const Gradient& gradient)
{
    constexpr int kHeight = EffectsState::kGradientTextureHeight;
    m_GradientTexture->Resize(1, kHeight);
    // Row 0 takes the end of the gradient and the last row its start. Dividing by kHeight - 1
    // makes both ends exact.
    for (int row = 0; row < kHeight; ++row)
        m_GradientTexture->SetPixel(0, row, gradient.Evaluate(1 - float(row) / (kHeight - 1)));
}

void EffectsManager::PlayMusic(const EffectsState& state)
{
    MusicBehaviour& player = *MusicBehaviour::Instance();
    player.SetPlaying(state.m_Music);
    player.SetPlayingAmbient(state.m_Ambient);
}

void EffectsManager::PlayMusic(std::string_view zoneName)
{
    if (const EffectsState* state = FindEffectsState(zoneName))
        PlayMusic(*state);
}

void EffectsManager::PlayCurrentEffectMusic()
{
    // A state without audioChange leaves the music and ambience that are already playing.
    if (m_CurrentEffect && m_CurrentEffect->audioChange)
        PlayMusic(*m_CurrentEffect);
}

void EffectsManager::PlayCurretZoneParticles()
{
    // Stops the system when the new zone has no particles, so none carry on from an earlier zone.
    if (!m_ZoneParticleSystem || !m_CurrentEffect || !m_CurrentEffect->m_ZoneParticles) {
        StopCurretZoneParticles();
        return;
    }
    m_ZoneParticleSystem->GetObject().SetActive(true);
    m_ZoneParticleSystem->OwnMaterial()->SetMainTexture(m_CurrentEffect->m_ZoneParticleTexture);
    m_ZoneParticleSystem->Play();
}

void EffectsManager::StopCurretZoneParticles()
{
    if (m_ZoneParticleSystem)
        m_ZoneParticleSystem->Stop();
}

}  // namespace grumm
