/*
 * Covers what follows a hit: stumbling and recovery, death, revival and the helmet. A stumble
 * starts a blinking time and then a vulnerable time, which UpdateRecovery counts down one after
 * the other. A crash runs from BeginDamaged through a two-frame wait to Death, which stops the run
 * with EndGame and opens the revive menu. The two resume methods undo what EndGame and the
 * cutscene changed, each for its own state. The helmet goes on and off by the invincibility
 * callback, with hiding delayed until its clip ends.
 */
#include "base/DelayedCalls.h"
#include "base/scene/Generic.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/boss/Morwen.h"
#include "game/hero/DizzyStars.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "kits/widgets/core/Panel.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/revive/SaveMeScreen.h"
#include "presentation/camera/CameraController.h"
#include "presentation/characters/CharacterHandler.h"
#include "presentation/characters/TrolleyGame.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

constexpr float kStumbleShake = 0.5f;
constexpr float kSmokeTime = 2;
constexpr int kFramesToDeath = 2;
constexpr float kDeathCameraDepth = 15;

Color GlowColor(bool white)
{
    return white ? Color::White() : Color::Black();
}

void ShowMainCamera(bool shown)
{
    CameraController::Instance()->mainCamera->GetObject().SetActive(shown);
}

}  // namespace

// Halves his speed and sets both timers at once. The smokescreen is hidden by a separate delayed
// call that does not depend on them.
void GrummController::StartGrummRecovery()
{
    m_DizzyStars->StartDizzy();
    ShakeCamera(kStumbleShake);
    m_CurrentVelocity /= 2;
    m_RecoveryTime = m_CollisionInvincibleTime;
    m_VulnerableTime = m_CollisionVulnerableTime;
    m_InvincibleFlashTimer = m_InvincibleFlashInterval;
    Invoke("EndGrummRecovery", kSmokeTime);
}

void GrummController::EndGrummRecovery()
{
    UI::Instance()->DisplayPanel("Smokescreen", false);
}

void GrummController::CancelGrummRecorvery()
{
    // The name must match the one given to Invoke in StartGrummRecovery.
    CancelInvoke("EndGrummRecovery");
}

// Clears the timers, stars and glow, but leaves the delayed smokescreen call pending.
void GrummController::ResetGrummRecovery()
{
    m_RecoveryTime = m_VulnerableTime = m_InvincibleFlashTimer = 0;
    m_DizzyStars->StopDizzy();
    SetGlow(false);
}

void GrummController::UpdateRecovery()
{
    // The vulnerable time starts to run only when the blinking is over: with 1 and 3 seconds he is
    // back to normal after 4.
    if (m_RecoveryTime <= 0)
        return UpdateVulnerability();

    m_RecoveryTime = std::max(0.0f, m_RecoveryTime - Time::Delta());
    m_InvincibleFlashTimer -= Time::Delta();
    if (m_RecoveryTime == 0) {
        // Blinking may stop on a white phase, so the glow is switched off explicitly.
        SetGlow(false);
    } else if (m_InvincibleFlashTimer <= 0) {
        m_InvincibleFlashTimer = m_InvincibleFlashInterval;
        SetGlow(!m_Flash);
    }
}

void GrummController::UpdateVulnerability()
{
    if (!IsVulnerable())
        return;
    m_VulnerableTime = std::max(0.0f, m_VulnerableTime - Time::Delta());
    // Passing this second test means the time ran out in this very frame, so what follows happens
    // once.
    if (IsVulnerable())
        return;

    m_DizzyStars->StopDizzy();
    // The gesture is skipped if he is doing something else, such as jumping or ducking.
    if (IsAnimationOfTypePlaying("Cycle"))
        PlayThenCycle("ThumbsUp");
}

void GrummController::SetGlow(bool white)
{
    m_Flash = white;
    if (m_CharacterHandler)
        m_CharacterHandler->CharacterAdditiveColour(GlowColor(white));
}

void GrummController::ResetFace()
{
    if (m_CharacterHandler)
        m_CharacterHandler->ResetFace();
}

void GrummController::BeginDamaged(eState previous)
{
    UI::Instance()->DisableAllPanels();
    MovementAudioStop();
    if (previous == eState::Boss)
        Morwen::Instance()->PlayerDamaged();
    InvokeFrameQW(this, "Death", kFramesToDeath);
}

// The death action comes first so that the crash sound plays, then the run is stopped and the menu
// opened.
void GrummController::Death()
{
    CameraController::Instance()->ClearCameraBehaviour();
    DoAction(eAction::Death);
    EndGame();
    SaveMeScreen::Instance()->ShowMenu();
}

void GrummController::EndGame()
{
    m_SlowDownTime = 0;
    // The crash may come during a slow-down, so normal time is restored.
    Time::SetScale(1);
    m_CurrentVelocity = 0;
    RestoreRoof();
    CancelGrummRecorvery();
    EndEffects();
    // Pickups are paused, not ended, so that SaveMeResumeGame can continue them.
    PickupManager::Instance()->PausePickups(true);
    HUDEndlessPage::Instance()->EndGame();
    SetAnimationPrefix(eAnimationPrefix::FrontEnd);

    m_LeanAngle.z = 0;
    m_TiltPivot->SetLocalRotation(kNoRotation);
    m_TiltOffset->SetLocalRotation(kNoRotation);
    if (m_Trolley)
        m_Trolley->Reset();
    MorwenChase(false);
}

void GrummController::EndEffects()
{
    // The pending call goes first; otherwise it could switch the particles back on up to a second
    // later.
    CancelInvokeQW(this, "StartSkyCoinsParticles");
    StartSkyCoinsParticles(false);
    SpeedParticles(false);
    for (const std::string_view name : {"Dirt", "Leaves"})
        if (const Ref<Panel> splash = UI::Instance()->GetPanel(name))
            splash->GetObject().SetActive(false);
    SetGlow(false);
    m_DizzyStars->ResetDizzy();
}

void GrummController::DeathCutscene()
{
    const Ref<CutsceneManager> cutscenes = CutsceneManager::Instance();
    cutscenes->PlayCutscene("Death01", true, false);
    // Clears depth only, so the cutscene is drawn over the existing picture. Both resume methods
    // show the main camera again.
    cutscenes->CutsceneCamera()->SetClearMode(Camera::ClearMode::Depth);
    cutscenes->CutsceneCamera()->SetDepth(kDeathCameraDepth);
    ShowMainCamera(false);
    MissionManager::Instance()->StopMissions();
    if (m_CharacterHandler)
        m_CharacterHandler->CharacterTint(Color::White());
}

void GrummController::SaveMeResumeGame()
{
    // He restarts at a share of the target speed: a factor of 0.5 and a target of 20 give 10.
    m_CurrentVelocity = m_TargetVelocity * m_RecoverySpeedFactor;
    ResetCamera();
    ShowMainCamera(true);
    ResetFace();
    ResetGrummRecovery();
    UpdatePositions();
    UpdateDriving();
    HUDEndlessPage::Instance()->ShowMenu();
    PickupManager::Instance()->PausePickups(false);
    // Exempts the obstacle he died on before he moves again.
    RunOnThroughWhatWasHit();

    SetState(m_SaveMeRespawn ? eState::Respawn : eState::Running);
    if (!m_SaveMeRespawn)
        UI::Instance()->DisplayPanel(UI::kResumePanel, true);
    DoAction(eAction::Revive);
    StopAnimation();
    // EndGame left the FrontEnd prefix, so this must change before "Cycle" is played.
    SetAnimationPrefix(GameAnimationPrefix());
    PlayAnimationInstant("Cycle");
}

void GrummController::SaveMeBossResumeGame()
{
    ShowMainCamera(true);
    ResetFace();
    UpdatePositions();
    HUDEndlessPage::Instance()->ShowMenu();
    UI::Instance()->DisplayPanel(UI::kResumePanel, true);
    SetState(eState::Boss);
    // Called last, once the Boss state is in place again.
    Morwen::Instance()->SaveMeBossResumeGame();
}

void GrummController::PickupCallback_Invincibility(bool on)
{
    if (on)
        PutOnHelmet();
    else
        TakeOffHelmet();
}

void GrummController::PutOnHelmet()
{
    // The last helmet may still be flying off.
    CancelInvoke("SaucepanOut_Invoke");
    PickupFlash_Invincibility(false);
    if (m_CharacterHandler)
        Generic::ObjectAttach(m_Saucepan, m_CharacterHandler->HeadBoneTransform());
    m_Saucepan->SetActive(true);
    m_SaucepanAnimation->Play("Saucepan_In");
    // A helmet starts unhit, so TakeOffHelmet plays "Saucepan_Out" unless a hit sets the flag.
    m_InvincibilityHit = false;
    ResetGrummRecovery();
}

void GrummController::TakeOffHelmet()
{
    const std::string_view clip = m_InvincibilityHit ? "Saucepan_Hit" : "Saucepan_Out";
    if (m_InvincibilityHit)
        m_AudioSaucepanHit.PlayClip();
    const bool plays = m_SaucepanAnimation && m_SaucepanAnimation->Play(clip);
    // Waits for the length of the clip; if nothing plays, the delay is 0.
    Invoke("SaucepanOut_Invoke", plays ? m_SaucepanAnimation->GetClip(clip)->Length() : 0);
}

void GrummController::SaucepanOut_Invoke()
{
    // Moves the helmet from the head bone back to the controller's own object before it is hidden.
    Generic::ObjectAttach(m_Saucepan, GetTransform());
    m_Saucepan->SetActive(false);
}

void GrummController::PickupFlash_Invincibility(bool on)
{
    m_SaucepanMaterial->SetColor("_QWAddativeColor", GlowColor(on));
}

}  // namespace grumm
