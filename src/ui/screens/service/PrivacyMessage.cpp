#include "ui/screens/service/PrivacyMessage.h"

#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "profile/settings/SettingKeys.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/BackKey.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

// Before the screens, so that it takes the start key first.
constexpr int kOrder = -1;

}  // namespace

DESCRIBE(PrivacyMessage)
{
    FIELD(enableOnContinue);
    FIELD(privacyUrl);
    FIELD(termsUrl);
    FIELD(debugClear);
    FIELD(unopenedNote);
    METHOD(ContinueCallback);
    METHOD(PrivacyCallback);
    METHOD(TermsCallback);
    ORDER(kOrder);
}

DESCRIBE(DisclaimerPopup) {}

// The notice has no way out but its own buttons: the back key leaves it standing, and asks nothing of the screens
// beneath it.
void PrivacyMessage::OnActivated()
{
    const Ref<Panel> panel = GetComponent<Panel>();
    BackKey::Hold(*this, panel ? panel->Depth() : std::numeric_limits<int>::max());
}

// The start key starts nothing while the notice stands: it takes the key before the screens beneath it ask.
void PrivacyMessage::OnFrame()
{
    UI::TakeStartPress();
}

void PrivacyMessage::OnDeactivated()
{
    BackKey::Release(*this);
}

void PrivacyMessage::OnCreated()
{
    if (debugClear) {
        Prefs::Delete(keys::kPrivacyDone);
        Prefs::Save();
    }
    if (Prefs::Get(keys::kPrivacyDone) != 0)
        ContinueCallback();
}

void PrivacyMessage::ContinueCallback()
{
    if (enableOnContinue)
        enableOnContinue->SetActive(true);
    Prefs::Set(keys::kPrivacyDone, 1);
    Prefs::Save();
    Destroy(GetObject());
}

void PrivacyMessage::PrivacyCallback()
{
    OpenPage(privacyUrl);
}

void PrivacyMessage::TermsCallback()
{
    OpenPage(termsUrl);
}

void PrivacyMessage::OpenPage(const std::string& url)
{
    // Only the game's own pages are opened, and only over https.
    const bool hasAddress = url.starts_with("https://") && url.size() > std::string_view("https://").size();
    if (hasAddress && Application::OpenUrl(url)) {
        if (unopenedNote)
            unopenedNote->GetObject().SetActive(false);
        return;
    }
    if (!unopenedNote)
        return;
    unopenedNote->SetText(hasAddress ? Localise("Privacy_NotOpened", url) : Localise("Privacy_NoAddress"));
    unopenedNote->GetObject().SetActive(true);
}

}  // namespace grumm
