#pragma once

#include "metagame/missions/display/MissionGroupDisplay.h"
#include "presentation/audio/AudioPoolClip.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class VariableSegmentedProgress;

// The active missions, under the multiplier and the points towards the next one.
class MissionsPage : public Component {
    TYPE(MissionsPage, Component);

public:
    // But for the first time it also celebrates what has changed, and at the highest level that wins a mystery box.
    void RefreshLevel(bool firstTime);
    void PopMissionFromGroup(const MissionPtr& mission);

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnMissionComplete(const MissionPtr& completed, const MissionPtr& replacement);
    Ref<MissionGroupDisplay> StackToppedBy(const MissionPtr& mission) const;
    void CelebrateLevelUp();
    static void WinPrize();

    std::vector<Ref<MissionGroupDisplay>> m_CardGroups;  // in the order of the groups
    bool m_AllowSkip = false;
    Ref<Label> m_LevelLabel;  // the next multiplier; its tweens play at a level-up
    Ref<Label> m_LevelLowLabel;
    Ref<VariableSegmentedProgress> m_SegmentProgress;
    Ref<SceneObject> m_DiceSprite;
    Ref<SceneObject> m_StarSprite;  // optional
    Ref<SceneObject> m_LevelUpParticles;
    AudioPoolClip m_LevelUpAudio;
    AudioPoolClip m_PointIncreaseAudio;

    int m_PrevKnownLevel = -1;
    int m_PrevKnownPoints = -1;
};

// The main menu's screen of missions.
class GoalsMenu : public UISingletonScreen<GoalsMenu> {
    TYPE(GoalsMenu, UISingletonScreen<GoalsMenu>);

public:
    std::string_view ScreenName() const override { return "GoalsInner"; }
    void ShowMenu() override;
    void OSAchievements();

private:
    Ref<SceneObject> m_GameCenterButton;  // shown while the player is signed in to the game service
};

}  // namespace grumm
