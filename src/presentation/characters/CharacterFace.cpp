/*
 * Turns the scale of a face bone into picture numbers, one step per frame. Update advances the
 * blink first, then compares this frame's scale with the last one's for eyes and mouth: a moving
 * scale only notes a pending choice, a resting one makes it current.
 */
#include "presentation/characters/CharacterFace.h"

#include "engine/math/Random.h"

namespace grumm {
namespace {

constexpr int kClosedEyes = 0;
constexpr int kOpenEyes = 1;
constexpr float kLeastMovement = 0.01f;

}  // namespace

CharacterFace::CharacterFace(int eyeCount, int mouthCount, Timing timing)
    : m_Eyes{.count = eyeCount}, m_Mouth{.count = mouthCount}, m_Timing(timing),
      m_BlinkTimer(Random::Range(timing.openMin, timing.openMax))
{
}

bool CharacterFace::Update(Vec3 boneScale, float elapsed)
{
    bool changed = UpdateBlink(elapsed);
    changed |= m_Eyes.Follow(m_OldFaceBoneScale.z, boneScale.z, m_Blink);
    changed |= m_Mouth.Follow(m_OldFaceBoneScale.y, boneScale.y, false);
    m_OldFaceBoneScale = boneScale;
    return changed;
}

bool CharacterFace::UpdateBlink(float elapsed)
{
    m_BlinkTimer -= elapsed;
    if (m_BlinkTimer > 0)
        return false;

    m_Blink = !m_Blink;
    if (m_Blink) {
        m_BlinkTimer = Random::Range(m_Timing.blinkMin, m_Timing.blinkMax);
        return std::exchange(m_Eyes.current, kClosedEyes) != kClosedEyes;
    }
    m_BlinkTimer = Random::Range(m_Timing.openMin, m_Timing.openMax);
    // The eyes from before the blink return unless the animation chose others meanwhile. They are
    // only pending here, and the Follow later in the same Update shows them.
    if (m_Eyes.pending == kNone)
        m_Eyes.pending = m_Eyes.old;
    return false;
}

bool CharacterFace::Feature::Follow(float oldScale, float scale, bool isHeld)
{
    if (std::abs(oldScale - scale) >= kLeastMovement) {
        // A scale resting at 0.2 gives 2 - 1 = picture 1. Passing 0.14 on the way notes picture 0,
        // which is overwritten before it shows.
        Choose(std::abs(scale));
        return false;
    }
    if (isHeld || pending == kNone)
        return false;
    old = Clamp(std::exchange(pending, kNone), 0, count - 1);
    return std::exchange(current, old) != old;
}

void CharacterFace::Change(Vec3 boneScale)
{
    m_Eyes.Choose(boneScale.z);
    m_Mouth.Choose(boneScale.y);
    // With the scale stored, the next Update sees no movement if the bone has this scale, and
    // shows the choice at once.
    m_OldFaceBoneScale = boneScale;
}

void CharacterFace::Reset()
{
    m_Blink = false;
    m_BlinkTimer = 1;
    m_Eyes.pending = m_Eyes.old = kOpenEyes;
    m_Mouth.pending = m_Mouth.old = 0;
}

}  // namespace grumm
