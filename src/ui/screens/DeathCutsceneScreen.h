#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// The first page after a run. It lasts as long as the hero's death cutscene, and then uncovers the results, whose
// page of the interface atlas goes up meanwhile.
class DeathCutsceneScreen : public UISingletonScreen<DeathCutsceneScreen> {
    TYPE(DeathCutsceneScreen, UISingletonScreen<DeathCutsceneScreen>);

public:
    std::string_view ScreenName() const override { return "DeathCutscene"; }
    void ShowMenu() override;
    void HideMenu() override;

private:
    void OnFrame() override;

    Ref<Label> m_HintLabel;  // optional
};

}  // namespace grumm
