#pragma once

#include "services/messages/IMessage.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Offers one reward each UTC day, from a calendar of five. Coming back on the next day moves one along, the last
// repeats, and a missed day starts again at the first. Only collecting changes the profile.
class DailyRewardPopup : public UISingletonScreen<DailyRewardPopup>, public IMessage {
    TYPE(DailyRewardPopup, UISingletonScreen<DailyRewardPopup>);

public:
    // The streak's days are counted from 0, and its last one is repeated for as long as the streak lasts.
    static constexpr int kLastDay = 4;

    // A tile has a child of each name.
    ENUM(eRewardState, Collected, Active, Inactive);

    std::string_view ScreenName() const override { return "DailyRewardPopup"; }
    // Hides again at once when today's reward has been collected.
    void ShowMenu() override;

    void CreateMessage();
    // Also works out which day of the calendar it is.
    bool ReadyToDisplayMessage() override;
    void CollectRewardCallback();
    void SetupTile(int day, const StoreItem& item, eRewardState state);

private:
    void ShowMenu_InvokeNextFrame() override;
    // Hides all of its states, and gives it.
    Ref<Transform> ClearTile(int day);
    eRewardState StateOf(int day) const;

    Ref<SceneObject> m_Grid;  // holds "Day1/DailyRewardTile" and so on

    StoreItemPtr m_CurrentReward;
    int m_Day = 0;  // from 0
};

}  // namespace grumm
