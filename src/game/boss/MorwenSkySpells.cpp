// Morwen in the sky: her spawn cycles and spells, the taps that throw rocks back, and the hits that cost her life.

#include "bundles/pools/PooledAssetProvider.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/boss/Morwen.h"
#include "game/boss/ReturnFireObject.h"
#include "game/input/SwipeInterpreter.h"
#include "game/pickups/CoinStreamController.h"
#include "kits/widgets/controls/ProgressBar.h"
#include "presentation/animation/AnimationManager.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;
using InputState = InputController::State;

// Runs the sky phase as a loop of casts that taps can interrupt. StartSpawnCycles repeats
// DoLaneWalkerSpawn_Invoke, which spawns walkers and plays the spell until the cycle count runs
// out. UpdateLaneWalkers finds the walker under a tap, stops the loop and throws the rock;
// ReturnFireHit then takes a life and either restarts the loop or schedules the end of the battle.
// m_NumReturned counts the rocks in flight and decides when the loop may restart.
constexpr uint32_t kTapLayerMask = 512;
constexpr float kTapRayLength = 100;
constexpr float kReturnFireDuration = 0.5f;

}  // namespace

void Morwen::StartSpawnCycles(float delay)
{
    InvokeRepeating("DoLaneWalkerSpawn_Invoke", delay, Difficulty().m_LaneWalker_LoopTime);
}

void Morwen::DoLaneWalkerSpawn_Invoke()
{
    // The count rises before the test: with an m_LaneWalker_Count of 3, three calls cast and the
    // fourth ends the phase.
    if (++m_LaneWalkerLoopCount > Difficulty().m_LaneWalker_Count) {
        Play("Sky_Outro");
        m_AudioScream.PlayClip();
        // Leaving LaneWalkers runs CancelAllCalls, which also stops this repeating call. The
        // Invoke below must come after it or it would be cancelled too.
        SetAttackState(eAttackState::Idle);
        SetTrackState(eAttackState::ChaseIntro, true);
        Invoke("LaneWalkerEndAnimation_Invoke", 2);
        return;
    }
    if (m_SpawnLaneWalkers)
        UpdateLaneWalkerSpawns();
    Play("Sky_Cast");
    Queue("Sky_Cycle");
    m_AudioCast.PlayClipTimed(m_AudioTime_Cast);
    m_AudioLaugh.PlayClipTimed(m_AudioTime_LaughCast);
    Invoke("LaneWalkerEndSpell_Invoke", 2.2f);
    if (const MorwenSpell* spell = CurrentSpell())
        Invoke("LaneWalkerEndSpellPsrticle_Invoke", spell->m_SpellParticleDelay);
}

void Morwen::RecordTapTask()
{
    // Each tap sets one bit, so the first gives BoulderTap1 and the second BoulderTap2, which
    // closes the panel; further taps return early.
    const int done = int(m_TutorialsComplete);
    if (!(done & int(eTutorialTasks::BoulderTap1)))
        m_TutorialsComplete = eTutorialTasks(done | int(eTutorialTasks::BoulderTap1));
    else if (!(done & int(eTutorialTasks::BoulderTap2)))
        m_TutorialsComplete = eTutorialTasks(done | int(eTutorialTasks::BoulderTap2));
    else
        return;
    // Two taps teach it.
    if (int(m_TutorialsComplete) & int(eTutorialTasks::BoulderTap2))
        UI::Instance()->DisplayPanel("Tutorial_TapTarget", false);
}

void Morwen::UpdateLaneWalkers()
{
    // She hovers where the sky camera root is, which goes along with the hero.
    if (m_SkyCameraRoot) {
        m_Morwen->SetLocalPosition(m_SkyCameraRoot->Position());
        m_Morwen->SetLocalRotation(m_SkyCameraRoot->Rotation());
    }

    Ref<ReturnFireObject> tapped;
    if (WasTapped()) {
        if (const Ref<Camera> camera = Camera::Main()) {
            const Ray ray = camera->ScreenPointToRay(GetTapPosition());
            if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, kTapRayLength, kTapLayerMask)) {
                tapped = hit->collider->GetComponentInParents<ReturnFireObject>();
                // A tap on anything of the Tap layer counts for the tutorial.
                RecordTapTask();
            }
        }
    }

    for (int lane = 0; lane < kLanes; ++lane) {
        const Ref<ReturnFireObject> walker = m_DestructableWalkers.at(lane);
        if (!walker)
            continue;
        PlaceOverWalker(lane, *walker);
        if (tapped != walker)
            continue;
        // No new cycle starts while rocks fly. ReturnFireHit starts the loop again when the last
        // one lands, provided Morwen still has life.
        CancelInvoke("DoLaneWalkerSpawn_Invoke");
        SetTargetVisible(lane, false);
        if (IsTutorialMarkerVisible(lane)) {
            SetTutorialMarkerVisible(lane, false);
            Time::SetScale(1);
        }
        // A rock already under way is not thrown or counted again, so m_NumReturned gains one per
        // throw, matched by the one ReturnFireHit takes off.
        if (!walker->started) {
            const Ref<Morwen> self(this);
            walker->StartReturnFire(
                m_ReturnServeCurve, kReturnFireDuration, m_HitPosition,
                [self](ReturnFireObject& source) {
                    if (self)
                        self->ReturnFireHit(&source);
                },
                [self](ReturnFireObject& source) {
                    if (self)
                        self->ReturnFireHitFinished(&source);
                });
            m_AudioBoulderTap.PlayClip();
            ++m_NumReturned;
        }
        // The slot empties now, but the token stays in m_ActiveWalkerTokens until
        // ReturnFireHitFinished hands the walker back.
        m_DestructableWalkers.at(lane) = nullptr;
    }

    if (m_DebugAutoPlay && (m_DebugTimeToAttack -= Time::Delta()) < 0) {
        m_DebugTimeToAttack = 1;
        // Raised first because ReturnFireHit lowers it; otherwise the count would go from 0 to -1
        // and miss the restart at zero. The hit never reads its source, so null will do.
        ++m_NumReturned;
        ReturnFireHit(nullptr);
    }
}

bool Morwen::WasTapped()
{
    return SwipeInterpreter::Instance()->InputController().WasActivated(InputState::Tap);
}

Vec2 Morwen::GetTapPosition()
{
    return Vec2(SwipeInterpreter::Instance()->InputController().m_TapPosition);
}

void Morwen::ReturnFireHit(ReturnFireObject*)
{
    // Lowered before the life test, so rocks landing after her defeat are still counted off.
    --m_NumReturned;
    if (m_MorwenLife <= 0)
        return;
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->Stop();
    --m_MorwenLife;
    if (m_MorwenLifeUI)
        m_MorwenLifeUI->SetValue(float(m_MorwenLife) / float(std::max(Difficulty().m_MorwenLife, 1)));
    HUDEndlessPage::Instance()->BossUISegments(m_MorwenLife);

    if (m_MorwenLife == 0) {
        Play("Sky_Defeat");
        Queue("Sky_Hide");
        SetVisible(m_VortexTransform, true);
        m_AudioRockHit.PlayClip();
        m_AudioDefeat.PlayClip();
        // Without an animation manager the length is 0, so the end of the battle is called with no
        // delay.
        const float defeat = m_MorwenAnimationManager ? m_MorwenAnimationManager->GetAnimationLength("Sky_Defeat") : 0;
        Invoke("FinishBossBattle_Invoke", defeat);
    } else {
        Play("Sky_Hit");
        Queue("Sky_Cycle");
        m_AudioRockHit.PlayClip();
        m_AudioMorwenHit.PlayClip();
        // Of two rocks in flight, the first to land leaves the count at 1 and restarts nothing;
        // the second brings it to 0. A hit clip of 1.5 then gives a first delay of 2.5.
        if (m_NumReturned == 0) {
            const float hit = m_MorwenAnimationManager ? m_MorwenAnimationManager->GetAnimationLength("Sky_Hit") : 0;
            StartSpawnCycles(hit + 1);
        }
    }
    if (m_CoinStreamController && m_HitPosition)
        m_CoinStreamController->StartCoinStream(m_themedAssetPools, m_ThemePackage->ThemeContext(), kZero,
                                                m_HitPosition, m_CoinStreamSpawnRadius, m_CoinStreamSpawnVelocity,
                                                m_CoinAssetPath, m_CoinStreamRewardCount, m_CoinStreamInterval);
}

void Morwen::ReturnFireHitFinished(ReturnFireObject* lSource)
{
    if (lSource)
        if (const Ref<BossWalkerController> walker = lSource->SplineWalkerController())
            ReturnWalker(*walker);
}

void Morwen::LaneWalkerEndSpellPsrticle_Invoke()
{
    // Called m_SpellParticleDelay after the cast. That delay has to stay under the 2.2 of
    // LaneWalkerEndSpell_Invoke for the effect to be hidden in its own cast.
    m_HandPos = m_LeftHand;
    if (const MorwenSpell* spell = CurrentSpell(); spell && spell->m_HandSpell && m_HandPos) {
        Transform& effect = spell->m_HandSpell->GetTransform();
        effect.SetParent(m_HandPos, Keep::LocalPose);
        effect.SetLocalPosition(kZero);
        effect.SetLocalRotation(kNoRotation);
        spell->m_HandSpell->SetActive(true);
    }
    m_AudioSkySpell.PlayClip();
}

void Morwen::LaneWalkerEndSpell_Invoke()
{
    if (const MorwenSpell* spell = CurrentSpell())
        SetVisible(spell->m_HandSpell, false);
}

}  // namespace grumm
