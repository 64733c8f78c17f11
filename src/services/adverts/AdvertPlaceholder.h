#pragma once

#include "services/adverts/IAdMediation.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// The card that the stand-in mediation service shows in place of an advert: a plain panel of the game's own, with a
// countdown and a close button. Once the countdown has run out, a button in the countdown's place closes the card too,
// and a rewarded video counts as watched.
class AdvertPlaceholder : public UISingletonScreen<AdvertPlaceholder> {
    TYPE(AdvertPlaceholder, UISingletonScreen<AdvertPlaceholder>);

public:
    // Told whether the countdown had run out when the card was closed.
    using Closed = std::function<void(bool watched)>;

    std::string_view ScreenName() const override { return "AdvertPlaceholder"; }
    void ShowCard(IAdMediation::Placement placement, Closed onClosed);
    void ClosePressed();
    void ShowDeferred();
    void BackButton() override { ClosePressed(); }
    bool IsShowing() const { return bool(m_OnClosed); }

    float m_Seconds = 5;  // of real time

private:
    void OnFrame() override;
    void ShowRemaining();

    Ref<Label> m_Countdown;
    Ref<Label> m_Kind;
    Ref<Button> m_Onward;  // may be empty
    Closed m_OnClosed;
    float m_Remaining = 0;
    bool m_IsRewarded = false;
};

}  // namespace grumm
