#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// A speedometer with the speed level's name and icon. Each of its parts may be left out.
class QuestSpeedLevel : public Component {
    TYPE(QuestSpeedLevel, Component);

public:
    void ResetUI();

private:
    void OnActivated() override { ResetUI(); }

    Ref<Label> m_LevelName;
    Ref<Sprite> m_LevelIcon;
    Ref<Transform> m_Speedomiter;
    float m_StartRotation = 180;  // degrees
    float m_SegmentRotation = 10;
};

// Tells that the speed level has just gone up. Each of its parts may be left out.
class SpeedLevelUpgradePopup : public UISingletonScreen<SpeedLevelUpgradePopup> {
    TYPE(SpeedLevelUpgradePopup, UISingletonScreen<SpeedLevelUpgradePopup>);

public:
    std::string_view ScreenName() const override { return "SpeedLevelUpgradeInner"; }
    void ShowMenu() override;

private:
    Ref<Label> m_OldLevelLabel;
    Ref<Label> m_NewLevelLabel;
    Ref<Sprite> m_OldLevelIcon;
    Ref<Sprite> m_NewLevelIcon;
    Ref<Transform> m_Dial;  // set to the old level; the layout turns it on from there
    int m_StartAngle = 0;
    int m_SegmentAngle = 0;
};

}  // namespace grumm
