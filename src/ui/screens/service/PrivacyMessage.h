#pragma once

#include "ui/framework/UISingletonScreen.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// The notice of the first start: the game's privacy policy and terms. Once it is accepted, it removes itself at every
// later start as soon as it is created, and what it held back is activated. Its two pages open in the system's browser,
// and only at an https address; where none opens, the note under the buttons says so and where the page is. While it
// stands, it takes the start key and holds the back key from the screens beneath it: only its own buttons answer.
class PrivacyMessage : public Component {
    TYPE(PrivacyMessage, Component);

public:
    void ContinueCallback();
    void PrivacyCallback();
    void TermsCallback();

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDeactivated() override;
    void OpenPage(const std::string& url);

    Ref<SceneObject> enableOnContinue;
    Ref<Label> unopenedNote;  // hidden until a page fails to open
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
