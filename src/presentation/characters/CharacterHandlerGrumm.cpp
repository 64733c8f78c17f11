/*
 * Adds the hero's shadow, sounds and track tint to the general character model. Init decides the
 * role, and only the main role finds the floor and subscribes to the hero's actions, so the other
 * models stay silent. Each late frame then moves the menu shadow or checks the feet, depending on
 * the game's state, before the base class handles the face.
 */
#include "presentation/characters/CharacterHandlerGrumm.h"

#include "game/GameController.h"
#include "track/effects/TrackTintMgr.h"

namespace grumm {

DESCRIBE(CharacterHandlerGrumm)
{
    FIELD(m_FoostepThreshold);
    FIELD(m_LeftFootBoneTransform);
    FIELD(m_RightFootBoneTransform);
    FIELD(m_FootSound);
    FIELD(m_AudioJump);
    FIELD(m_AudioLand);
    FIELD(m_AudioSlam);
    FIELD(m_AudioDuck);
    FIELD(m_AudioDoubleJump);
    FIELD(m_AudioLaneSwap);
    FIELD(m_AudioGlance);
    FIELD(m_AudioScream);
    FIELD(m_AudioDeath);
}

void CharacterHandlerGrumm::Init(std::string characterName, CharacterType characterType)
{
    SetCharacterName(std::move(characterName));
    m_CharacterType = characterType;
    if (characterType != CharacterType::Main)
        return;
    GrummController& hero = *GrummController::Instance();
    m_Floor = hero.GetTransform().Find("Floor");
    hero.m_ActionCallback.Subscribe(this, &CharacterHandlerGrumm::CharacterActionCallback);
}

void CharacterHandlerGrumm::OnLateFrame()
{
    const GameController::State state = GameController::Instance()->state();
    if (state == GameController::State::MainMenu)
        MoveMenuShadow();
    else if (state == GameController::State::Boss)
        DoFootsteps();
    Super::OnLateFrame();
}

void CharacterHandlerGrumm::MoveMenuShadow()
{
    // The counterpart stands in the same picture, and must not take the hero's shadow from him.
    if (!m_ShadowBoneTransform || Opposite())
        return;
    const Vec3 bone = m_ShadowBoneTransform->Position();
    // Only x and z follow the bone. The height stays as ResetShadow took it, so the shadow remains
    // on the ground when the animation lifts the body.
    m_ShadowPos = {bone.x, m_ShadowPos.y, bone.z};
    GrummController::Instance()->m_FloorTransform->SetPosition(m_ShadowPos);
}

void CharacterHandlerGrumm::DoFootsteps()
{
    // m_Floor is set for the main role alone, so this also stops counterparts and menu copies from
    // making steps.
    if (!m_Floor || !m_LeftFootBoneTransform || !m_RightFootBoneTransform)
        return;
    Step(*m_LeftFootBoneTransform, m_LeftFootDown);
    Step(*m_RightFootBoneTransform, m_RightFootDown);
}

void CharacterHandlerGrumm::Step(const Transform& foot, bool& isDown)
{
    // Only the change from up to down sounds. With a threshold of 0.1, heights of 0.15, 0.08, 0.05
    // and 0.12 play one step, at 0.08.
    const bool wasDown = std::exchange(isDown, foot.Position().y - m_Floor->Position().y < m_FoostepThreshold);
    if (isDown && !wasDown)
        m_FootSound.PlayClip();
}

void CharacterHandlerGrumm::OnItemLoadComplete(const AssetBundleLoadedArgs& args)
{
    Super::OnItemLoadComplete(args);
    // The base class may just have built the outfit, whose new materials do not have the track's
    // tint yet. Menu copies keep their plain colours.
    if (m_CharacterType != CharacterType::UI)
        CharacterTint(TrackTintMgr::Instance()->CurrentTint());
}

void CharacterHandlerGrumm::CharacterActionCallback(GrummController::eAction action)
{
    using enum GrummController::eAction;
    static constexpr std::pair<GrummController::eAction, AudioPoolRandomClip Self::*> kSounds[] = {
        {Jumnp, &Self::m_AudioJump},    {Land, &Self::m_AudioLand},   {DoubleJump, &Self::m_AudioDoubleJump},
        {Duck, &Self::m_AudioDuck},     {Slam, &Self::m_AudioSlam},   {LaneChange, &Self::m_AudioLaneSwap},
        {Glance, &Self::m_AudioGlance}, {Death, &Self::m_AudioDeath}, {Scream, &Self::m_AudioScream},
    };
    // An action without an entry in the table passes without a sound.
    for (const auto& [cause, sound] : kSounds) {
        if (cause == action)
            (this->*sound).PlayClip();
    }
}

}  // namespace grumm
