#pragma once

#include "services/adverts/IConsentService.h"

namespace grumm {

// Runs the consent flow before adverts start: it updates the consent information, loads the service's form and shows
// it for as long as the service says that consent is required. The mediation plug-in starts it on every start.
class CMPDialog : public Component {
    TYPE(CMPDialog, Component);

public:
    static Ref<CMPDialog> Instance() { return *_instance; }

    void Initialize();
    void LoadConsentForm();

    // For tests: the service to use from now on.
    void SetService(std::unique_ptr<IConsentService> service) { m_Service = std::move(service); }

    bool runOnStart = false;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnConsentInfoUpdated(const std::string& error);
    void OnLoadConsentForm(std::shared_ptr<IConsentService::Form> form, const std::string& error);
    void OnShowForm(const std::string& error);

    static inline Static<Ref<CMPDialog>> _instance;

    std::unique_ptr<IConsentService> m_Service;
    std::shared_ptr<IConsentService::Form> _consentForm;
};

// Asks for the permission to track across apps where the platform has one; this one has none.
class AppTrackingTransparencyController : public Component {
    TYPE(AppTrackingTransparencyController, Component);
};

}  // namespace grumm
