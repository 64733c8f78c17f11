#pragma once

#include "engine/net/WebRequest.h"
#include "profile/accounts/ISocialNetwork.h"

namespace grumm {

// The social network while the game runs against a server: its login asks the stand-in server for a token, in the
// name of the account that the device store's "StandInSocialAccount" names, or "miner". Like a network's own library
// it keeps its session in the app's storage, so a session survives a restart. Without a server it is unavailable,
// and a login fails at once with an error. It knows no app links.
class StandInSocialNetwork final : public ISocialNetwork {
public:
    static constexpr std::string_view kUnavailable = "The social network is not available.";

    bool IsAvailable() const override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override {}

    bool IsLoggedIn() const override { return CurrentAccessToken().has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override;
    void LogInWithReadPermissions(std::span<const std::string> permissions,
                                  std::function<void(const LoginResult&)> onResult) override;
    void LogOut() override;

    void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> onResult) override;
    void GetAppLink(std::function<void(const AppLinkResult&)> onResult) override;
    // It has no feed to show: a post of a logged-in player goes to the log and succeeds.
    void FeedShare(const FeedPost& post, std::function<void(const ShareResult&)> onResult) override;

    // Hands over the reply to a login, once it has come. The engine calls it at the start of each frame.
    void Poll();

private:
    void Keep(std::optional<AccessToken> token);

    bool m_IsInitialized = false;
    mutable std::optional<std::optional<AccessToken>> m_Token;  // read from the storage when first asked for
    std::optional<WebRequest> m_Login;
    std::function<void(const LoginResult&)> m_OnLoginResult;
};

}  // namespace grumm
