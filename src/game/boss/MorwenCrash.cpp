// What the hero's crash cancels in Morwen's battle, and how each attack state resumes after a revive.

#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "presentation/camera/CameraController.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;
using eControlState = GrummController::eControlState;

}  // namespace

void Morwen::PlayerDamaged()
{
    CancelAllCalls();
    if (m_AttackState == eAttackState::Chase) {
        MetricsManager::LogEventWithParameters(
            "Boss", {{"Death", "1"}, {"Death Difficulty Chase", std::to_string(m_BossDifficultyIndex)}});
    } else if (m_AttackState == eAttackState::LaneWalkers) {
        HideAllTargetUI();
        ReturnAllLaneWalkers();
        // A rock in flight went back with its walker, and will never strike.
        m_NumReturned = 0;
        MetricsManager::LogEventWithParameters(
            "Boss", {{"Death", "1"}, {"Death Difficulty Walker", std::to_string(m_BossDifficultyIndex)}});
    }
}

void Morwen::SaveMeBossResumeGame()
{
    Hero().SetTargetVelocity(m_GrummVelocity);
    switch (m_AttackState) {
    case eAttackState::LaneWalkers:
        HUDEndlessPage::Instance()->BossUI(true);
        CameraController::Instance()->BeginUse("FollowBossLaneWalkers", true);
        Play("Sky_Cycle");
        // The crash cancelled the call that would have ended the battle.
        if (m_MorwenLife <= 0)
            Invoke("FinishBossBattle_Invoke", 0);
        else
            StartSpawnCycles(2);
        Hero().SetControlState(eControlState::Invert);
        break;
    case eAttackState::Chase:
        HUDEndlessPage::Instance()->BossUI(true);
        CameraController::Instance()->BeginUse("FollowBossChase", true);
        Play("Broom_Cycle");
        Invoke("Attack_Invoke", 1);
        m_SpellActive = true;
        Hero().SetControlState(eControlState::Normal);
        break;
    case eAttackState::Rewards:
        CameraController::Instance()->BeginUse("FollowBossChase", true);
        Hero().ResetToSpawnPoint();
        Hero().SetControlState(eControlState::Normal);
        break;
    case eAttackState::Switch:
        CutsceneManager::Instance()->StopCutscene();
        Hero().PlayAnimation("Cycle");
        // Its cutscene was to end the switch.
        EndSwitch_Callback();
        break;
    case eAttackState::Idle:
        // The crash cancelled the step to the next phase.
        SetNextAttackState_Invoke();
        break;
    case eAttackState::LaneWalkersIntro: NextState_Invoke(); break;
    default: break;
    }
}

}  // namespace grumm
