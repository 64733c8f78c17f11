#pragma once

#include "Prelude.h"

namespace grumm {

// The identifier by which the back end knows this player. It is the account's only secret: never log or show it.
// A new one is provisional until a sign-in confirms or replaces it. Every change is saved at once.
class AnonymousIdentifierManager {
public:
    // Makes one when the device has none.
    static std::string AnonymousIdentifier();
    static void SetAnonymousIdentifier(std::string identifier);
    static bool AnonymousIdentifierIsProvisional();

    static void GenerateNewAnonymousIdentifier();
    static void ConfirmProvisionalIdentifier();
    static void OnNewIdentifierProvidedByServer(std::string identifier);

    // These two switch to the linked account's identifier, or to a new one, and sign in again. The completion runs
    // when that has ended, well or badly. An empty identifier stands for a new one.
    static void OnSocialNetworkLogin(std::string identifier, std::function<void()> completion = {});
    static void OnSocialNetworkLogout(std::function<void()> completion = {});
    // Takes up the identifier that the device store holds again, as after the store was put back, and signs in
    // with it when it is another than the one in use.
    static void ReloadIdentifier();

    // Raised when the sign-in after a social login has ended.
    static Event<>& OnAnonymousIdentifierChanged();
};

}  // namespace grumm
