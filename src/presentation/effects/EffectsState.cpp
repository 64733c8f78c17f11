/*
 * Mixes two zone looks into one by weight, and lists the fields of both records by name. Blend
 * does the mixing: colours go through BlendColor, the sky gradient through BlendGradient and the
 * light through BlendDaylight. It reads the two sources and writes into the object it is called
 * on, so it can be repeated with a new weight as a change moves on.
 */
#include "presentation/effects/EffectsState.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "presentation/effects/ColorBlend.h"

namespace grumm {
namespace {

constexpr float kTintStart = 0.8f;

Color BlendColor(Color from, Color to, float t, bool useHSB)
{
    return useHSB ? LerpHSB(from, to, t) : Lerp(from, to, t);
}

Gradient BlendGradient(const Gradient& from, const Gradient& to, float t, bool useHSB)
{
    // At either end the zone's own gradient comes back with its own keys, not a resampled copy.
    if (t <= 0 || t >= 1)
        return t <= 0 ? from : to;
    std::vector<Gradient::Key> keys(EffectsState::kGradient_MaxKeys);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Evenly spaced from 0 to 1: with 8 keys, key 3 stands at 3/7, about 0.43. Both gradients
        // are read at the same time, so their own keys need not match in number or place.
        const float time = float(i) / float(keys.size() - 1);
        keys[i] = {time, Color32(BlendColor(from.Evaluate(time), to.Evaluate(time), t, useHSB))};
    }
    return Gradient(std::move(keys));
}

Daylight BlendDaylight(const Daylight& from, const Daylight& to, float t)
{
    return {Lerp(from.towardsSun, to.towardsSun, t), Lerp(from.sun, to.sun, t), Lerp(from.sky, to.sky, t),
            Lerp(from.ground, to.ground, t),         Lerp(from.rim, to.rim, t), Lerp(from.fill, to.fill, t),
            Lerp(from.fillReach, to.fillReach, t)};
}

}  // namespace

DESCRIBE(EffectsState)
{
    FIELD(effectName);
    FIELD(audioChange);
    FIELD(renderChange);
    FIELD(fogActive);
    FIELD(fogColor);
    FIELD(fogDensity);
    FIELD(fogStart);
    FIELD(fogEnd);
    FIELD(fog2Color);
    FIELD(fog2Density);
    FIELD(fog2Start);
    FIELD(fog2End);
    FIELD(characterTint);
    FIELD(daylight);
    FIELD(backgroundMode);
    FIELD(skyQuadGradient);
    FIELD(skyBoxMaterial);
    FIELD(cameraClearColor);
    FIELD(bloomThreshold);
    FIELD(bloomIntensity);
    FIELD(BloomCurve);
    FIELD(bloomTime);
    FIELD(m_Music);
    FIELD(m_Ambient);
    FIELD(m_ZoneParticleTexture);
    FIELD(m_ZoneParticles);
}

DESCRIBE(TransitionData)
{
    FIELD(transitionCurve);
}

void EffectsState::Blend(const EffectsState& from, const EffectsState& to, float t, float bloomWeight, bool useHSB)
{
    using Self = EffectsState;
    for (Color Self::*color : {&Self::fogColor, &Self::fog2Color, &Self::cameraClearColor})
        this->*color = BlendColor(from.*color, to.*color, t, useHSB);
    for (float Self::*value :
         {&Self::fogDensity, &Self::fogStart, &Self::fogEnd, &Self::fog2Density, &Self::fog2Start, &Self::fog2End})
        this->*value = Lerp(from.*value, to.*value, t);
    // At t = 0.9 the tint's weight is (0.9 - 0.8) / (1 - 0.8), or 0.5. It is mixed in HSB whatever
    // useHSB says.
    characterTint = LerpHSB(from.characterTint, to.characterTint, InverseLerp(kTintStart, 1, t));
    daylight = BlendDaylight(from.daylight, to.daylight, t);
    bloomThreshold = Lerp(from.bloomThreshold, to.bloomThreshold, bloomWeight);
    bloomIntensity = Lerp(from.bloomIntensity, to.bloomIntensity, bloomWeight);

    const bool fromQuad = from.backgroundMode == eBackground::SkyQuad;
    const bool toQuad = to.backgroundMode == eBackground::SkyQuad;
    if (!fromQuad && !toQuad) {
        // Modes cannot be mixed, so the old one holds until t is exactly 1.
        backgroundMode = t == 1 ? to.backgroundMode : from.backgroundMode;
        return;
    }
    backgroundMode = eBackground::SkyQuad;
    // When just one side has a sky quad the weight is 0 or 1, so BlendGradient hands back that
    // side's gradient unmixed for the whole change.
    const float skyWeight = fromQuad && toQuad ? t : float(toQuad);
    skyQuadGradient = BlendGradient(from.skyQuadGradient, to.skyQuadGradient, skyWeight, useHSB);
}

}  // namespace grumm
