// Morwen's looks: her pose, trail, tint and animations, and following the hero from frame to frame.

#include "base/DelayedCalls.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/TrailRenderer.h"
#include "game/GameController.h"
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/characters/CharacterHandlerGrumm.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;

// Resets Morwen's pose and trail, wraps her animation and tint calls, and drives her each late
// frame. OnLateFrame picks one update by game state and attack state, and does none of them while
// time stands still or the hero is absent. ResetMorwen puts her back at the origin or at the sky
// camera root, then ResetTrail blanks the trail and TrailRest_Invoke restores it. Play, Queue and
// TintMorwen do nothing when the part they drive is missing.
bool GameIsIn(GameController::State state)
{
    const Ref<GameController> game = GameController::Instance();
    return game && game->state() == state;
}

}  // namespace

void Morwen::ResetMorwen(bool lSkyCamera)
{
    if (!m_Morwen)
        return;
    if (lSkyCamera && m_SkyCameraRoot) {
        m_Morwen->SetLocalPosition(m_SkyCameraRoot->Position());
        m_Morwen->SetLocalRotation(m_SkyCameraRoot->Rotation());
    } else {
        // Also taken when the sky pose is asked for but there is no m_SkyCameraRoot. Only this
        // branch resets her own scale; the sky branch keeps whatever scale she had.
        m_Morwen->SetLocalPosition(kZero);
        m_Morwen->SetLocalRotation(kNoRotation);
        m_Morwen->SetLocalScale(Vec3(1));
    }
    if (m_MorwenSub) {
        m_MorwenSub->SetLocalPosition(kZero);
        m_MorwenSub->SetLocalRotation(kNoRotation);
        m_MorwenSub->SetLocalScale(Vec3(1));
    }
    ResetTrail();
}

void Morwen::ResetTrail()
{
    if (!m_Trail)
        return;
    // Clearing the trail and holding its time at -1 keeps it from drawing a streak from her old
    // place to the new one. The normal time comes back two frames later, unless CancelAllCalls
    // drops that call first.
    m_Trail->SetTrailTime(-1);
    m_Trail->Clear();
    InvokeFrameQW(this, "TrailRest_Invoke", 2);
}

void Morwen::TrailRest_Invoke()
{
    if (m_Trail)
        m_Trail->SetTrailTime(m_TrailTime);
}

void Morwen::InitMorwen()
{
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->Stop();
    ResetMorwen(false);
    if (m_MorwenSub)
        m_MorwenSub->GetObject().SetActive(true);
}

void Morwen::MorwenEnd()
{
    m_MorwenActive = m_SpellActive = false;
    if (m_Collider)
        m_Collider->SetEnabled(false);
    m_Distance = 0;
    if (const MorwenSpell* spell = CurrentSpell())
        SetVisible(spell->m_HandSpell, false);
    ShakeCamera();
}

void Morwen::TintMorwen(Color lColor)
{
    if (m_MorwenHandler)
        m_MorwenHandler->CharacterTint(lColor);
}

void Morwen::Play(std::string_view clip, bool instant)
{
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->PlayAnimation(clip, instant);
}

void Morwen::Queue(std::string_view clip)
{
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->PlayAnimationQueued(clip);
}

void Morwen::ShakeCamera() const
{
    CameraController::Instance()->DoCamersShake(0.5f, 1);
}

void Morwen::SetVisible(const Ref<SceneObject>& object, bool visible) const
{
    if (object)
        object->SetActive(visible);
}

void Morwen::OnLateFrame()
{
    UpdateTrackPools();
    if (Time::Scale() > 0 && GrummController::Instance()) {
        if (GameIsIn(GameController::State::Boss)) {
            // She follows the hero's lane during the switch only until EndSwitch_Callback clears
            // m_BossFollowCutscene.
            if (m_AttackState == eAttackState::Switch && m_BossFollowCutscene && m_MorwenSub)
                m_MorwenSub->SetLocalPosition(Hero().InterpolatedLanePosition());
            else if (m_AttackState == eAttackState::Chase)
                UpdateChase();
            else if (m_AttackState == eAttackState::LaneWalkers && Hero().GrummState() == GrummController::eState::Boss)
                UpdateLaneWalkers();
        } else if (GameIsIn(GameController::State::Endless)) {
            if (m_AttackState == eAttackState::ChaseGame)
                UpdateChase();
            else if (m_AttackState == eAttackState::TrackSide)
                UpdateTrackSide();
        }
    }
    // This runs even while time is stopped, and the trail goes out with a broom scaled to 0.1 or
    // less on x.
    if (m_Trail && m_MorwenBroom)
        m_Trail->GetObject().SetActive(m_MorwenBroom->LocalScale().x > 0.1f);
}

}  // namespace grumm
