#pragma once

#include "game/hero/GrummController.h"
#include "presentation/audio/AudioPoolClip.h"
#include "presentation/characters/CharacterHandler.h"

namespace grumm {

// A playable character's model. The hero's own also makes the sounds of his actions and steps.
class CharacterHandlerGrumm : public CharacterHandler {
    TYPE(CharacterHandlerGrumm, CharacterHandler);

public:
    // The hero, his counterpart, or a copy for a menu.
    ENUM(CharacterType, Main, Opposite, UI);

    void Init(std::string characterName, CharacterType characterType);
    bool Opposite() const { return m_CharacterType == CharacterType::Opposite; }
    void DoFootsteps();
    void CharacterActionCallback(GrummController::eAction action);

private:
    void OnLateFrame() override;
    void OnItemLoadComplete(const AssetBundleLoadedArgs& args) override;
    void MoveMenuShadow();
    void Step(const Transform& foot, bool& isDown);

    float m_FoostepThreshold = 0;  // a foot less high than this is down
    Ref<Transform> m_LeftFootBoneTransform;
    Ref<Transform> m_RightFootBoneTransform;
    AudioPoolRandomClip m_FootSound;
    AudioPoolRandomClip m_AudioJump;
    AudioPoolRandomClip m_AudioLand;
    AudioPoolRandomClip m_AudioSlam;
    AudioPoolRandomClip m_AudioDuck;
    AudioPoolRandomClip m_AudioDoubleJump;
    AudioPoolRandomClip m_AudioLaneSwap;
    AudioPoolRandomClip m_AudioGlance;
    AudioPoolRandomClip m_AudioScream;
    AudioPoolRandomClip m_AudioDeath;

    CharacterType m_CharacterType = CharacterType::UI;
    Ref<Transform> m_Floor;
    bool m_LeftFootDown = false;
    bool m_RightFootDown = false;
};

}  // namespace grumm
