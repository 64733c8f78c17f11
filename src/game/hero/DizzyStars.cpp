/*
 * Runs the stars as a small state machine. StartDizzy and StopDizzy only set a state and a
 * one-second countdown, and OnLateFrame uses that countdown to grow the stars or fade them. Once
 * grown they stay in Dizzy until StopDizzy is called; once faded, ResetDizzy hides them and makes
 * them opaque again.
 */
#include "game/hero/DizzyStars.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/hero/GrummController.h"
#include "presentation/characters/CharacterHandler.h"

namespace grumm {

DESCRIBE(DizzyStars)
{
    FIELD(m_Stars);
    FIELD(m_Wobble);
    FIELD(m_WobbleOffset);
    FIELD(m_WobbleScale);
    FIELD(m_WobbleSpeed);
    FIELD(m_RotationSpeed);
}

void DizzyStars::OnCreated()
{
    // Fetched before ResetDizzy, which writes the alpha to this material.
    m_Material = m_Stars->GetComponentInChildren<Renderer>(Inactive::Include)->OwnMaterial();
    ResetDizzy();
}

void DizzyStars::StartDizzy()
{
    m_DizzyState = eDizzyState::In;
    m_TransistionTime = 1;
    m_Stars->SetLocalScale(kZero);
    m_Stars->GetObject().SetActive(true);
    SetAlpha(1);
}

void DizzyStars::StopDizzy()
{
    // If they are still growing, their scale stays as it is and they fade at that size.
    m_DizzyState = eDizzyState::Out;
    m_TransistionTime = 1;
}

void DizzyStars::ResetDizzy()
{
    m_DizzyState = eDizzyState::None;
    m_Stars->GetObject().SetActive(false);
    SetAlpha(1);
}

void DizzyStars::OnLateFrame()
{
    if (m_DizzyState == eDizzyState::None)
        return;

    // The clamp ends the countdown at exactly 0, which the equality tests below rely on.
    m_TransistionTime = std::max(0.0f, m_TransistionTime - Time::Delta());
    UpdateRotatiuon();
    if (m_DizzyState == eDizzyState::In) {
        m_Stars->SetLocalScale(Vec3(1 - m_TransistionTime));
        if (m_TransistionTime == 0)
            m_DizzyState = eDizzyState::Dizzy;
    } else if (m_DizzyState == eDizzyState::Out) {
        SetAlpha(m_TransistionTime);
        if (m_TransistionTime == 0)
            ResetDizzy();
    }
}

void DizzyStars::UpdateRotatiuon()
{
    // Until the character is loaded they spin without following a head.
    if (const Ref<CharacterHandler>& character = GrummController::Instance()->m_CharacterHandler) {
        const Transform& head = *character->HeadBoneTransform();
        GetTransform().SetPositionAndRotation(head.Position(), head.Rotation());
    }
    const float time = Time::SinceSceneLoad();
    const float wobble = m_Wobble.Evaluate(time * m_WobbleSpeed) * m_WobbleScale;
    m_Stars->SetLocalEulerAngles({m_WobbleOffset + wobble, time * m_RotationSpeed, 0});
}

void DizzyStars::SetAlpha(float alpha)
{
    m_Material->SetMainColor({1, 1, 1, alpha});
}

}  // namespace grumm
