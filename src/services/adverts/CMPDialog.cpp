/*
 * Drives consent as a chain of callbacks: update the information, load a form, show it if
 * required, then load again once it is dismissed. An error at any step is logged and ends the
 * chain.
 */
#include "services/adverts/CMPDialog.h"

namespace grumm {

namespace {

// The consent service applies debug settings only to the devices listed.
constexpr std::string_view kTestDeviceHashedId = "0000000000000000000000000000TEST";

}  // namespace

DESCRIBE(CMPDialog)
{
    FIELD(runOnStart);
}
DESCRIBE(AppTrackingTransparencyController) {}

void CMPDialog::OnCreated()
{
    // The first instance stays, and a duplicate destroys its own object before it creates a
    // service.
    if (*_instance && _instance->Get() != this) {
        Destroy(Ref(GetObject()));
        return;
    }
    *_instance = this;
    // A service set beforehand is kept.
    if (!m_Service)
        m_Service = MakeConsentService();
}

void CMPDialog::OnFirstFrame()
{
    if (runOnStart)
        Initialize();
}

void CMPDialog::OnDestroyed()
{
    // A duplicate is destroyed too, and must not clear the reference to the instance that stays.
    if (_instance->Get() == this)
        *_instance = nullptr;
}

void CMPDialog::Initialize()
{
    Log::Info("CMP initialize");
    IConsentService::RequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeography = IConsentService::DebugGeography::EEA;
    parameters.testDeviceHashedIds = {std::string(kTestDeviceHashedId)};
    // The answer may come after the component is gone, so the callback tests its reference before
    // using it.
    m_Service->Update(parameters, [self = Ref(this)](std::string error) {
        if (self)
            self->OnConsentInfoUpdated(error);
    });
}

void CMPDialog::OnConsentInfoUpdated(const std::string& error)
{
    Log::Info("CMP OnConsentInfoUpdated");
    if (!error.empty()) {
        Log::Error("CMP, consent info update error: " + error);
        return;
    }
    // With no form available the flow ends here without an error.
    if (m_Service->IsConsentFormAvailable())
        LoadConsentForm();
}

void CMPDialog::LoadConsentForm()
{
    Log::Info("CMP LoadConsentForm");
    m_Service->LoadForm([self = Ref(this)](std::shared_ptr<IConsentService::Form> form, std::string error) {
        if (self)
            self->OnLoadConsentForm(std::move(form), error);
    });
}

void CMPDialog::OnLoadConsentForm(std::shared_ptr<IConsentService::Form> form, const std::string& error)
{
    Log::Info("CMP OnLoadConsentForm");
    if (!error.empty()) {
        Log::Error("CMP, consent form load error: " + error);
        return;
    }
    // Held in a member so that the form lives on after this callback returns, while it is on
    // screen.
    _consentForm = std::move(form);
    if (_consentForm && m_Service->ConsentStatus() == IConsentService::Status::Required) {
        _consentForm->Show([self = Ref(this)](std::string dismissed) {
            if (self)
                self->OnShowForm(dismissed);
        });
    }
}

void CMPDialog::OnShowForm(const std::string& error)
{
    Log::Info("CMP OnShowForm");
    if (!error.empty()) {
        Log::Error("CMP, consent form show error: " + error);
        return;
    }
    // Loading again leads back to the status check in OnLoadConsentForm: the form returns while
    // consent is still required, and otherwise is only kept loaded. Because a show error returns
    // above, a form that cannot be shown is not retried endlessly.
    LoadConsentForm();
}

}  // namespace grumm
