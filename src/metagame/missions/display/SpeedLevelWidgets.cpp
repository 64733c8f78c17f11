/*
 * Shows the speed level as a name, an icon and a needle angle, all derived from the mission
 * manager's index. The plain widget redraws on activation or on request, while the pop-up sets the
 * previous level beside the new one before it opens. Both go through the same two helpers.
 */
#include "metagame/missions/display/SpeedLevelWidgets.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/missions/MissionManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

void ShowLevel(const Ref<Label>& label, const Ref<Sprite>& icon, int index, const std::string& nameId)
{
    if (label)
        label->SetText(Localise(nameId));
    UI::Instance()->SetSprite(icon, Format("speedLevel{0}", index));
}

void TurnNeedle(const Ref<Transform>& needle, float degrees)
{
    if (needle)
        needle->SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

DESCRIBE(QuestSpeedLevel)
{
    FIELD(m_LevelName);
    FIELD(m_LevelIcon);
    FIELD(m_Speedomiter);
    FIELD(m_StartRotation);
    FIELD(m_SegmentRotation);
}

DESCRIBE(SpeedLevelUpgradePopup)
{
    FIELD(m_OldLevelLabel);
    FIELD(m_NewLevelLabel);
    FIELD(m_OldLevelIcon);
    FIELD(m_NewLevelIcon);
    FIELD(m_Dial);
    FIELD(m_StartAngle);
    FIELD(m_SegmentAngle);
}

void QuestSpeedLevel::ResetUI()
{
    const MissionManager& manager = *MissionManager::Instance();
    const int index = manager.SpeedLevelIndex();
    ShowLevel(m_LevelName, m_LevelIcon, index, manager.SpeedLevelName());
    // With the default angles, index 3 puts the needle at 180 + 10 * 3 = 210 degrees.
    TurnNeedle(m_Speedomiter, m_StartRotation + m_SegmentRotation * static_cast<float>(index));
}

void SpeedLevelUpgradePopup::ShowMenu()
{
    const MissionManager& manager = *MissionManager::Instance();
    const int index = manager.SpeedLevelIndex();
    // The manager must already be on the new level, with an index of at least 1, since the old
    // level is taken as one below it.
    TurnNeedle(m_Dial, static_cast<float>(m_StartAngle + m_SegmentAngle * (index - 1)));
    ShowLevel(m_OldLevelLabel, m_OldLevelIcon, index - 1, manager.SpeedLevelNamePrev());
    ShowLevel(m_NewLevelLabel, m_NewLevelIcon, index, manager.SpeedLevelName());
    Super::ShowMenu();
}

}  // namespace grumm
