/*
 * Holds the player's identifier in memory and in the device store, together with a mark that tells
 * whether it is still provisional. Each new identifier goes through Keep, which updates both
 * places, while reloading takes the stored one back into memory. Social login, logout and
 * reloading then sign in again over the primary connection. Login and reloading raise the change
 * event once that has ended; logout does not.
 */
#include "TessNet/client/AnonymousIdentifierManager.h"

#include "TessNet/client/ConnectivityMonitor.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "engine/net/Encodings.h"

namespace grumm {

namespace {

constexpr Setting<std::string> kIdentifier{"AnonymousIdentifier", "", Kept::Device};
// "true" or "false".
constexpr Setting<std::string> kProvisional{"AnonymousIdentifierIsProvisional", "", Kept::Device};
constexpr size_t kIdentifierBytes = 30;

enum class Standing { Provisional, Final };

Static<std::string> s_Identifier;
Static<Event<>> s_OnChanged;

void Keep(std::string identifier, Standing standing)
{
    Prefs::Set(kIdentifier, identifier);
    Prefs::Set(kProvisional, standing == Standing::Provisional ? "true" : "false");
    Prefs::Save();
    *s_Identifier = std::move(identifier);
}

void SignInAgain(std::function<void()> completion)
{
    // The reply is not looked at, and without a connection this runs at once, so the completion
    // does not depend on a successful sign-in.
    const auto finish = [completion = std::move(completion)] {
        if (completion)
            completion();
    };
    if (const auto link = ConnectivityMonitor::Primary())
        link->Monitor().RefreshSession([finish](TessNetRequest&) { finish(); });
    else
        finish();
}

}  // namespace

std::string AnonymousIdentifierManager::AnonymousIdentifier()
{
    // Memory comes first, then the store, and a new identifier is made only when both are empty.
    if (s_Identifier->empty())
        *s_Identifier = Prefs::Get(kIdentifier);
    if (s_Identifier->empty())
        GenerateNewAnonymousIdentifier();
    return *s_Identifier;
}

void AnonymousIdentifierManager::SetAnonymousIdentifier(std::string identifier)
{
    Keep(std::move(identifier), Standing::Final);
}

bool AnonymousIdentifierManager::AnonymousIdentifierIsProvisional()
{
    // A device with no mark stored counts as not provisional.
    return Prefs::Get(kProvisional) == "true";
}

void AnonymousIdentifierManager::GenerateNewAnonymousIdentifier()
{
    const std::vector<uint8_t> bytes = Application::RandomBytes(kIdentifierBytes);
    // 30 bytes make 40 Base64 characters with no padding, as 30 divides by three.
    Keep(ToBase64(std::string(bytes.begin(), bytes.end())), Standing::Provisional);
}

void AnonymousIdentifierManager::ConfirmProvisionalIdentifier()
{
    // Writes the same identifier back, so that only the mark changes.
    SetAnonymousIdentifier(AnonymousIdentifier());
}

void AnonymousIdentifierManager::OnNewIdentifierProvidedByServer(std::string identifier)
{
    Log::Info("[AnonymousIdentifier] New Identifier has been provided by server, clash must have been detected.");
    SetAnonymousIdentifier(std::move(identifier));
}

void AnonymousIdentifierManager::OnSocialNetworkLogin(std::string identifier, std::function<void()> completion)
{
    // The same identifier causes neither a sign-in nor a change event.
    if (identifier == AnonymousIdentifier()) {
        Log::Info("[AnonymousIdentifier] Incoming Identifier (from Social Login) is already in place, no session "
                  "refresh required!");
        if (completion)
            completion();
        return;
    }
    // An empty identifier is stored as it is; the next call of AnonymousIdentifier then finds
    // memory and store empty and makes a new one.
    SetAnonymousIdentifier(std::move(identifier));
    SignInAgain([completion = std::move(completion)] {
        s_OnChanged->Raise();
        if (completion)
            completion();
    });
}

void AnonymousIdentifierManager::OnSocialNetworkLogout(std::function<void()> completion)
{
    GenerateNewAnonymousIdentifier();
    SignInAgain(std::move(completion));
}

void AnonymousIdentifierManager::ReloadIdentifier()
{
    std::string stored = Prefs::Get(kIdentifier);
    if (stored.empty() || stored == *s_Identifier)
        return;
    Log::Info("[AnonymousIdentifier] Taking up the stored identifier again.");
    *s_Identifier = std::move(stored);
    SignInAgain([] { s_OnChanged->Raise(); });
}

Event<>& AnonymousIdentifierManager::OnAnonymousIdentifierChanged()
{
    return *s_OnChanged;
}

}  // namespace grumm
