#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Interrupts the revive offer of a player who has never held gems, and gives a few when it is closed.
class GemTutorial : public UISingletonScreen<GemTutorial> {
    TYPE(GemTutorial, UISingletonScreen<GemTutorial>);

public:
    static bool ShouldShowGemTutorial();

    std::string_view ScreenName() const override { return "GetmTutorialPopup"; }
    void ShowMenu() override;
    void HideMenu() override;
};

}  // namespace grumm
