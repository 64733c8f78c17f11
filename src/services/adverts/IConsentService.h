#pragma once

#include "Prelude.h"

namespace grumm {

// The consent service: it decides whether the player must be asked for advertising consent, and shows its own form.
// Its callbacks run on the main thread, inside the call or later; an empty error text means none.
class IConsentService {
public:
    ENUM(Status, Unknown, NotRequired, Required, Obtained);
    ENUM(DebugGeography, Disabled, EEA, NotEEA);

    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
        DebugGeography debugGeography = DebugGeography::Disabled;
        std::vector<std::string> testDeviceHashedIds;  // debug settings apply to these devices only
    };

    // A loaded consent form.
    class Form {
    public:
        virtual ~Form() = default;
        virtual void Show(std::function<void(std::string error)> onDismissed) = 0;
    };

    virtual ~IConsentService() = default;

    virtual void Update(const RequestParameters& parameters, std::function<void(std::string error)> onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadForm(std::function<void(std::shared_ptr<Form> form, std::string error)> onLoaded) = 0;
    virtual Status ConsentStatus() const = 0;
};

// None is installed, so the service asks for nothing; against a server, a stand-in has a form that consent is never
// required for.
std::unique_ptr<IConsentService> MakeConsentService();

}  // namespace grumm
