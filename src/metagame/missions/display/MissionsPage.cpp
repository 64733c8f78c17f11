/*
 * Fills the mission stacks when the page becomes active, swaps a card when its mission completes,
 * and shows the level with its points. RefreshLevel compares the manager's figures with those of
 * its previous call, and from the difference picks the point sound, the level-up show and, at the
 * highest level, a mystery box. The goals menu adds the button for the achievements.
 */
#include "metagame/missions/display/MissionsPage.h"

#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/results/GoalsEndScreen.h"
#include "services/achievements/QWAchievementManager.h"
#include "ui/widgets/progress/VariableSegmentedProgress.h"

namespace grumm {

DESCRIBE(MissionsPage)
{
    FIELD(m_CardGroups);
    FIELD(m_AllowSkip);
    FIELD(m_LevelLabel);
    FIELD(m_LevelLowLabel);
    FIELD(m_SegmentProgress);
    FIELD(m_DiceSprite);
    FIELD(m_StarSprite);
    FIELD(m_LevelUpParticles);
    FIELD(m_LevelUpAudio);
    FIELD(m_PointIncreaseAudio);
}

DESCRIBE(GoalsMenu)
{
    FIELD(m_GameCenterButton);
    METHOD(OSAchievements);
}

void MissionsPage::OnActivated()
{
    MissionManager& manager = *MissionManager::Instance();
    const std::vector<MissionGroup>& groups = manager.GetActiveMissions();
    // The shorter list decides: groups without a stack are not shown, and stacks without a group
    // keep what they hold.
    for (size_t i = 0; i < std::min(groups.size(), m_CardGroups.size()); ++i)
        m_CardGroups[i]->Init(groups[i].Missions(), m_AllowSkip, true);
    manager.OnMissionComplete.Subscribe(this, &MissionsPage::OnMissionComplete);
    RefreshLevel(true);
    m_LevelUpParticles->SetActive(false);
}

void MissionsPage::OnDeactivated()
{
    MissionManager::Instance()->OnMissionComplete.Unsubscribe(this, &MissionsPage::OnMissionComplete);
}

Ref<MissionGroupDisplay> MissionsPage::StackToppedBy(const MissionPtr& mission) const
{
    // Just the top card of a stack is compared. A mission further down gives null, and its
    // completion then leaves the stacks as they are.
    const auto found = std::ranges::find_if(m_CardGroups, [&](const auto& s) { return s->GetTopMission() == mission; });
    return found == m_CardGroups.end() ? nullptr : *found;
}

void MissionsPage::OnMissionComplete(const MissionPtr& completed, const MissionPtr& replacement)
{
    if (const Ref<MissionGroupDisplay> stack = StackToppedBy(completed)) {
        stack->PopTop();
        stack->PushNew(replacement);
    }
}

void MissionsPage::PopMissionFromGroup(const MissionPtr& mission)
{
    if (const Ref<MissionGroupDisplay> stack = StackToppedBy(mission))
        stack->PopTop();
    else
        Log::Error("Unable to pop mission from group, mission did not appear as top mission on any group.");
}

void MissionsPage::RefreshLevel(bool firstTime)
{
    const MissionManager& manager = *MissionManager::Instance();
    const int level = manager.CurrentLevel();
    const int points = manager.CurrentScore();
    const bool isHighest = level >= GrummController::Instance()->m_maxScoreMultiplier;

    m_LevelLowLabel->SetText(Format("x{0}", level));
    m_LevelLabel->SetText(isHighest ? "" : Format("x{0}", level + 1));
    m_DiceSprite->SetActive(isHighest);
    if (m_StarSprite)
        m_StarSprite->SetActive(!isHighest);
    m_SegmentProgress->SetSegmentCount(manager.PointsForCurrentLevel());
    m_SegmentProgress->SetValue(points);

    // The figures are stored before the early return, so a first showing sets the base for the
    // next comparison without celebrating old progress.
    const int knownLevel = std::exchange(m_PrevKnownLevel, level);
    const int knownPoints = std::exchange(m_PrevKnownPoints, points);
    if (firstTime || knownLevel < 0)
        return;
    if (points > knownPoints)
        m_PointIncreaseAudio.PlayClip();
    // Fewer points than before also count as a level-up, as the level may stay the same: at the
    // highest level, going from 9 points to 0 celebrates and wins a prize.
    if (level > knownLevel || points < knownPoints) {
        CelebrateLevelUp();
        if (isHighest)
            WinPrize();
    }
}

void MissionsPage::CelebrateLevelUp()
{
    m_LevelUpAudio.PlayClip();
    for (const Ref<Tween>& tween : m_LevelLabel->GetComponents<Tween>())
        tween->Replay();
    // Switching on an object that is already active changes nothing, so it goes off first to start
    // the effect again.
    m_LevelUpParticles->SetActive(false);
    m_LevelUpParticles->SetActive(true);
}

void MissionsPage::WinPrize()
{
    const Ref<MysteryBoxRewardsPage> boxes = MysteryBoxRewardsPage::Instance();
    const auto prize = boxes->m_MysteryBoxRequest_Quest.AddRandomPrize();
    // The active screen decides where the prize goes: the goals menu opens it at once, the end
    // screen holds it until the player leaves, and otherwise it joins the boxes collected by the
    // hero.
    if (GoalsMenu::Instance()->IsScreenActive()) {
        boxes->AddPendingMysteryBoxPrize(prize);
        boxes->ShowMenu();
    } else if (GoalsEndScreen::Instance()->IsScreenActive()) {
        GoalsEndScreen::Instance()->AddMissionPrize(prize);
    } else {
        GrummController::Instance()->AddMysteryBoxCollected(prize);
    }
}

void GoalsMenu::ShowMenu()
{
    m_GameCenterButton->SetActive(QWAchievementManager::Instance()->LoggedIn());
    Super::ShowMenu();
}

void GoalsMenu::OSAchievements()
{
    QWAchievementManager::Instance()->ShowAchievements();
}

}  // namespace grumm
