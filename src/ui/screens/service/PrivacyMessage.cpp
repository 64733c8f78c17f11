#include "ui/screens/service/PrivacyMessage.h"

#include "engine/device/Application.h"
#include "engine/device/Prefs.h"

namespace grumm {

DESCRIBE(PrivacyMessage)
{
    FIELD(enableOnContinue);
    FIELD(privacyUrl);
    FIELD(termsUrl);
    FIELD(debugClear);
    METHOD(ContinueCallback);
    METHOD(PrivacyCallback);
    METHOD(TermsCallback);
}

DESCRIBE(DisclaimerPopup) {}

namespace {

Static<int> s_OpenNotices{0};

}  // namespace

bool PrivacyMessage::IsOpen()
{
    return *s_OpenNotices > 0;
}

void PrivacyMessage::OnActivated()
{
    ++*s_OpenNotices;
}

void PrivacyMessage::OnDeactivated()
{
    --*s_OpenNotices;
}

void PrivacyMessage::OnCreated()
{
    if (debugClear) {
        Prefs::Delete(kDoneKey);
        Prefs::Save();
    }
    if (Prefs::GetInt(kDoneKey) != 0)
        ContinueCallback();
}

void PrivacyMessage::ContinueCallback()
{
    if (enableOnContinue)
        enableOnContinue->SetActive(true);
    Prefs::SetInt(kDoneKey, 1);
    Prefs::Save();
    Destroy(GetObject());
}

void PrivacyMessage::PrivacyCallback()
{
    Application::OpenUrl(privacyUrl);
}

void PrivacyMessage::TermsCallback()
{
    Application::OpenUrl(termsUrl);
}

}  // namespace grumm
