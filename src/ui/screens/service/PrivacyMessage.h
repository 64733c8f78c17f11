#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// The notice of the first start: the game's privacy policy and terms. Once it is accepted, it removes itself at every
// later start as soon as it is created, and what it held back is activated.
class PrivacyMessage : public Component {
    TYPE(PrivacyMessage, Component);

public:
    static constexpr std::string_view kDoneKey = "privacy_done";

    void ContinueCallback();
    void PrivacyCallback();
    void TermsCallback();

    // While the notice stands, the menu beneath it takes no start key: only its own buttons answer.
    static bool IsOpen();

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

    Ref<SceneObject> enableOnContinue;
    std::string privacyUrl = "https://grumm.example/privacy";
    std::string termsUrl = "https://grumm.example/terms";
    bool debugClear = false;
};

// The shop's small print.
class DisclaimerPopup : public UISingletonScreen<DisclaimerPopup> {
    TYPE(DisclaimerPopup, UISingletonScreen<DisclaimerPopup>);

public:
    std::string_view ScreenName() const override { return "Disclaimer"; }
};

}  // namespace grumm
