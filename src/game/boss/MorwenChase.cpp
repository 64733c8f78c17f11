// Morwen's chase: her flight behind the hero, and the bolts she casts at him from her broom.

#include "engine/physics/Collider.h"
#include "game/boss/Morwen.h"
#include "game/follow/FollowManager.h"
#include "game/hero/GrummController.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;

}  // namespace

// Returns null for an index outside the list, so an empty m_Spells means a chase without attacks
// rather than a bad read.
MorwenSpell* Morwen::CurrentSpell()
{
    return m_SpellIndex >= 0 && m_SpellIndex < int(m_Spells.size()) ? &m_Spells[m_SpellIndex] : nullptr;
}

// Moves her for one frame. While m_DoChase holds, m_Distance climbs to 1 and she then bobs in
// place; once it is lowered, the distance falls back to 0 and the state's ending runs.
void Morwen::UpdateChase()
{
    const Ref<FollowManager> follow = FollowManager::Instance();
    const float dt = Time::Delta();
    if (m_DoChase) {
        if (!m_MorwenActive) {
            m_MorwenActive = true;
            m_ChaseDistanceTime = 2;
            m_Distance = 0;
            m_SpellIndex = 0;
            m_Morwen->SetRotation(LookRotation(Hero().GetGrummCollisionFront() - m_Morwen->Position()));
            if (m_Collider)
                m_Collider->SetEnabled(true);
            Play("Broom_Cycle");
            if (!m_SpellActive) {
                Invoke("Attack_Invoke", 1);
                m_SpellActive = true;
            }
        }
        if (m_Distance < 1) {
            // The approach takes two seconds: a frame of 0.02 seconds adds 0.01. The retreat
            // subtracts dt itself, so a full one takes a second.
            m_Distance = std::min(m_Distance + dt / m_ChaseDistanceTime, 1.0f);
            m_MorwenDistance = m_MorwenDistanceCurve.Evaluate(m_Distance);
        } else {
            m_MorwenTimer += dt;
            const float t = m_MorwenTimer;
            // The bob is read at a different rate for each axis, so they do not move in step.
            m_MorwenDistance = m_MorwenDistanceCurve.Evaluate(m_Distance) + m_MorwenBob.Evaluate(-0.1f * t);
            if (m_MorwenSub)
                m_MorwenSub->SetLocalPosition(
                    Vec3(m_MorwenBob.Evaluate(0.2f * t), 0.1f * m_MorwenBob.Evaluate(t) + 0.5f, 0));
        }
        if (follow)
            follow->UpdateDistance(m_MorwenDistance, *m_Morwen);
        return;
    }
    // At 0 she has not set out or is already back, which keeps the ending below from running
    // twice.
    if (m_Distance <= 0)
        return;
    CancelChaseSpell();
    m_Distance -= dt;
    if (follow)
        follow->UpdateDistance(m_MorwenDistanceCurve.Evaluate(m_Distance), *m_Morwen);
    if (m_Distance > 0)
        return;
    if (m_AttackState == eAttackState::ChaseGame) {
        MorwenGameChaseReset();
    } else if (m_AttackState == eAttackState::Chase) {
        MorwenEnd();
        SetNextAttackState_Invoke();
    }
}

// Starts one cast: the pose now, the hand effect and the bolt by delayed calls. It clears the
// shock left by an earlier hit.
void Morwen::Attack_Invoke()
{
    MorwenSpell* spell = CurrentSpell();
    if (!spell || !m_MorwenSub || !m_MorwenSub->GetObject().IsActiveInHierarchy() || !m_SpellActive)
        return;
    Hero().ShockState(false);
    if (!m_Positions.empty())
        m_SpellPositionIndex = Random::Range(0, int(m_Positions.size()));
    Play(m_RightHandCast ? "Broom_Right_Cast" : "Broom_Left_Cast");
    m_HandPos = m_RightHandCast ? m_RightHand : m_LeftHand;
    if (spell->m_HandSpell && m_HandPos) {
        Transform& effect = spell->m_HandSpell->GetTransform();
        effect.SetParent(m_HandPos, Keep::LocalPose);
        effect.SetLocalPosition(kZero);
        effect.SetLocalRotation(kNoRotation);
    }
    m_RightHandCast = !m_RightHandCast;
    Queue("Broom_Cycle");
    Invoke("CastSpell_Invoke", m_SpellDelay);
    Invoke("CastSpellParticle_Invoke", spell->m_SpellParticleDelay);
    // A spell that hits queues no attack here, because Laugh_Invoke does it after the bolt; doing
    // both would double the chain.
    if (!spell->m_Hit)
        Invoke("Attack_Invoke", m_SpellIndex == 0 ? Random::Range(1.0f, 1.5f) : Random::Range(1.8f, 3.0f));
}

void Morwen::CastSpellParticle_Invoke()
{
    if (const MorwenSpell* spell = CurrentSpell())
        SetVisible(spell->m_HandSpell, true);
}

void Morwen::CastSpell_Invoke()
{
    MorwenSpell* spell = CurrentSpell();
    // The cast was queued earlier, so she may have been hidden or the chase stopped since then.
    if (!spell || !m_MorwenSub || !m_MorwenSub->GetObject().IsActiveInHierarchy() || !m_SpellActive)
        return;
    SetVisible(spell->m_HandSpell, false);
    m_AudioCast.PlayClip();
    // The index is tested again because an empty m_Positions leaves it undrawn.
    if (spell->m_LightningBolt && m_SpellPositionIndex < int(m_Positions.size())) {
        Transform& bolt = spell->m_LightningBolt->GetTransform();
        bolt.SetLocalPosition(m_Positions[m_SpellPositionIndex]->LocalPosition() + kForward * spell->m_Offset);
        if (m_HandPos)
            bolt.SetRotation(LookRotation(m_HandPos->Position() - bolt.Position()));
        spell->m_LightningBolt->SetActive(false);
        spell->m_LightningBolt->SetActive(true);
    }
    // Comes after the bolt is placed, since the explosion takes its position.
    PlayExplosion();
    // He looks back at the first bolt of each chase beside the endless track.
    if (m_AttackState == eAttackState::ChaseGame && !std::exchange(m_FirstSpell, true))
        Hero().MorwenChase_FirstSpell();
    if (spell->m_Shake)
        ShakeCamera();
    if (spell->m_Hit) {
        Hero().ShockState(true);
        Laugh_Invoke();
    }
}

// Uses the first explosion that is not active. If all are still playing, the bolt lands without
// one.
void Morwen::PlayExplosion()
{
    MorwenSpell* spell = CurrentSpell();
    if (!spell || !spell->m_LightningBolt)
        return;
    for (const Ref<SceneObject>& explosion : spell->m_Explosions) {
        if (!explosion || explosion->IsActiveInHierarchy())
            continue;
        explosion->GetTransform().SetPosition(spell->m_LightningBolt->GetTransform().Position());
        explosion->SetActive(true);
        m_AudioFloorExplosion.PlayClip();
        return;
    }
}

void Morwen::Laugh_Invoke()
{
    m_AudioLaugh.PlayClip();
    Play("Broom_Laugh");
    Queue("Broom_Cycle");
    // Carries the chain on after a hit, so the hero stays shocked for two to three seconds until
    // Attack_Invoke clears it.
    Invoke("Attack_Invoke", Random::Range(2.0f, 3.0f));
}

void Morwen::CancelChaseSpell()
{
    if (!m_SpellActive)
        return;
    // Attack_Invoke and CastSpell_Invoke also test this flag, so neither acts once it is cleared.
    m_SpellActive = false;
    for (const std::string_view name :
         {"Laugh_Invoke", "Attack_Invoke", "CastSpell_Invoke", "CastSpellParticle_Invoke"})
        CancelInvoke(name);
    m_AudioCast.Stop();
    m_AudioLaugh.Stop();
    m_AudioFloorExplosion.Stop();
}

// A chase ends at a collider on its piece; after the rewards the outro begins there.
void Morwen::ChaseEnd()
{
    if (m_AttackState == eAttackState::Rewards)
        SetAttackState(eAttackState::Outro);
    else if (m_AttackState == eAttackState::Chase)
        m_DoChase = false;
}

}  // namespace grumm
