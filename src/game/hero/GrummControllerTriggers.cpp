/*
 * Decides what happens when the runner touches a trigger, and keeps the tutorial hints in step
 * with his moves. TriggeEffect chooses by the collider's tag, while its name tells variants apart:
 * the obstacle, the tutorial step, or the entry and exit of a gate. ShowTutorialStep remembers the
 * current step and where the one before it stood; DoAction hides the hint once the right move is
 * made, and RestartTutorialStep uses the remembered position after a reset.
 */
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "metagame/missions/MissionManager.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/messages/MessageManager.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

// Triggers that stand in pairs, one named ...Enter and one ...Exit.
bool IsGate(std::string_view tag)
{
    // PassGate takes a gate tag that it does not name to be the Morwen chase, so a tag added here
    // needs its own branch there.
    return tag == "Trigger_Tunnel" || tag == "Trigger_TallTunnel" || tag == "Trigger_Duck" ||
           tag == "Trigger_MorwenChase";
}

EObjectiveType JumpObjectiveOf(std::string_view name)
{
    if (name.starts_with("Gator"))
        return EObjectiveType::k_jumpGator;
    return name.starts_with("Boulder") ? EObjectiveType::k_jumpBoulder : EObjectiveType::k_jumpSmallObstacles;
}

}  // namespace

void GrummController::TriggeEffect(const Ref<Collider>& trigger)
{
    const std::string_view tag = trigger->GetObject().Tag();
    // The suffix is cut from tutorial names because PassTutorialHint compares them whole.
    // Trigger_Action_Jump fills the same buffer as a swipe up, so the jump waits until
    // ControlsJump accepts it. A tag without a branch goes to the trigger itself as a message,
    // except Trigger_Basher, which is ignored here.
    if (tag == "Trigger_JumpDetection")
        CountJumpOver(trigger->Name());
    else if (tag == "Trigger_DuckDetection")
        CountDuckUnder();
    else if (tag == "Trigger_Knocker")
        LaneKnockerTrigger(trigger);
    else if (tag == "Trigger_Tutorial")
        ShowTutorialStep(Replace(trigger->Name(), "(Clone)", ""), trigger->GetTransform().Position().z);
    else if (tag == "Trigger_RunningMode")
        SetState(eState::Running);
    else if (tag == "Trigger_Action_Jump")
        m_BufferedJumping = true;
    else if (IsGate(tag))
        PassGate(trigger);
    else if (tag == "Boss_ChaseEnd")
        Morwen::Instance()->ChaseEnd();
    else if (tag != "Trigger_Basher")
        trigger->SendMessage(kTriggerEnter, trigger);
}

void GrummController::CountJumpOver(std::string_view name)
{
    // Crossing the detector on the ground is not a jump, and earns nothing.
    if (m_OnGround)
        return;
    if (name.starts_with("Gator"))
        QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kGatorBully, "Rank{0}_GatorBully");
    MissionManager::Instance()->IncrementMissionScore(JumpObjectiveOf(name), 1);
}

void GrummController::CountDuckUnder()
{
    if (!m_DuckingState)
        return;
    DuckingLeway();
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_duckSmallObstacles, 1);
}

void GrummController::ShowTutorialStep(std::string name, float at)
{
    // After a step at 50 and a new one at 120, this holds 50. Meeting the step at 120 again after
    // a restart must leave it at 50, or RestartTutorialStep would compare the respawn point with
    // the step's own position.
    if (name != m_TutorialStep)
        m_TutorialStepAfter = m_TutorialStepAt;
    m_TutorialStep = name;
    m_TutorialStepAt = at;
    UI::Instance()->TutorialDisplay(name);
    if (name.starts_with("Tutorial_End"))
        CompleteTutorial();
    else if (m_TutorialSlowDownTime > 0)
        SetSlowDownTime(m_TutorialSlowDownTime);
}

void GrummController::DoAction(eAction action)
{
    m_ActionCallback.Raise(action);
    PassTutorialHint(action);
}

void GrummController::PassTutorialHint(eAction action)
{
    if (m_TutorialStep.empty())
        return;
    std::string_view done;
    switch (action) {
    // The direction must be set before the action is raised, since it decides which of the two
    // hints counts as done.
    case eAction::LaneChange: done = m_CurrentLaneChangeDirection < 0 ? "Tutorial_Left" : "Tutorial_Right"; break;
    case eAction::Jumnp:
    case eAction::DoubleJump: done = "Tutorial_Jump"; break;
    case eAction::Duck: done = "Tutorial_Duck"; break;
    case eAction::Slam: done = "Tutorial_Slam"; break;
    default: return;
    }
    // Only the display is hidden. The step's name stays, so that RestartTutorialStep can show the
    // hint again.
    if (m_TutorialStep == done && UI::Instance())
        UI::Instance()->TutorialHide(m_TutorialStep);
}

void GrummController::RestartTutorialStep()
{
    // Has to come first, as it may replace m_RespawnPoint, which is compared below. With the
    // earlier step at 50, a point at 100 shows the hint and one at 30 hides it.
    ResetToSpawnPoint();
    // Back within the step, its hint shows again at once, and afresh when he passes its trigger. Back before the hint
    // of an earlier step, the stale one would ask for the wrong move: that step's own hint comes first.
    if (m_RespawnPoint.z > m_TutorialStepAfter)
        UI::Instance()->TutorialDisplay(m_TutorialStep);
    else
        UI::Instance()->TutorialHide(m_TutorialStep);
}

void GrummController::CompleteTutorial()
{
    GameController::Instance()->SetTutorialComplete(true);
    HUDEndlessPage::Instance()->ShowHideHUDElements();
    MessageScreens::MessageManager::Instance()->SetTutorialComplete(true);
    MissionManager::Instance()->ToastCurrentProgress();
    MissionManager::Instance()->StartMissions();
    ResetDistance();
    StartMetrics();
}

void GrummController::PassGate(const Ref<Collider>& gate)
{
    // The word must end the name: one such as "TunnelEnter2" matches neither test and the gate
    // does nothing.
    const bool enters = gate->Name().ends_with("Enter");
    if (!enters && !gate->Name().ends_with("Exit"))
        return;

    const std::string_view tag = gate->GetObject().Tag();
    if (tag == "Trigger_Tunnel") {
        // Looked up before SetTunnelView, which switches the roof off.
        if (enters)
            m_RoofTransform = gate->GetTransform().Parent()->FindDescendant("RoofCollider");
        SetTunnelView(enters, false);
    } else if (tag == "Trigger_TallTunnel") {
        SetTunnelView(enters, true);
    } else if (tag == "Trigger_Duck") {
        if (enters)
            DuckingLeway();
        SetDuckView(enters);
    } else if (!IsBoosting()) {
        // The remaining tag is Trigger_MorwenChase; during a boost neither of its gates has an
        // effect.
        MorwenChase(enters);
    }
}

}  // namespace grumm
