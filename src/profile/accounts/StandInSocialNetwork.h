#pragma once

#include "engine/net/WebRequest.h"
#include "profile/accounts/ISocialNetwork.h"

namespace grumm {

// The social network while the game runs against a server: its login asks the stand-in server for a token, in the
// name of the account that the device store's "StandInSocialAccount" names, or "miner". Without a server it is
// unavailable, and a login fails at once with an error. It knows no app links.
class StandInSocialNetwork final : public ISocialNetwork {
public:
    static constexpr std::string_view kAccountKey = "StandInSocialAccount";
    static constexpr std::string_view kUnavailable = "The social network is not available.";

    bool IsAvailable() const override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override {}

    bool IsLoggedIn() const override { return m_Token.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return m_Token; }
    void LogInWithReadPermissions(std::span<const std::string> permissions,
                                  std::function<void(const LoginResult&)> onResult) override;
    void LogOut() override { m_Token.reset(); }

    void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> onResult) override;
    void GetAppLink(std::function<void(const AppLinkResult&)> onResult) override;

    // Hands over the reply to a login, once it has come. The engine calls it at the start of each frame.
    void Poll();

private:
    bool m_IsInitialized = false;
    std::optional<AccessToken> m_Token;
    std::optional<WebRequest> m_Login;
    std::function<void(const LoginResult&)> m_OnLoginResult;
};

}  // namespace grumm
