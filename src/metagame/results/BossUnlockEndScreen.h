#pragma once

#include "metagame/results/EndFlowPage.h"

namespace grumm {

class DailyWordDisplay;

// The page after a run that announces Morwen: once the day's word is spelled she is staged before the cutscene camera,
// and the word is spelled out beneath her. It is stacked at most once for each word.
class BossUnlockEndScreen : public EndFlowPage<BossUnlockEndScreen> {
    TYPE(BossUnlockEndScreen, EndFlowPage<BossUnlockEndScreen>);

public:
    std::string_view ScreenName() const override { return "BossUnlockEndFlowInner"; }
    // Marks the word as announced, so asking again the same day says no.
    bool NeedToShow() const override;
    void ShowMenu() override;
    void HideMenu() override;

    Ref<DailyWordDisplay> m_WordDisplay;  // optional
    Vec3 m_MorwenPosition{0};
    Vec3 m_MorwenRotation{0};  // Euler degrees

private:
    void ShowMenu_InvokeNextFrame() override;
};

}  // namespace grumm
