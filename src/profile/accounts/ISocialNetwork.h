#pragma once

#include "Prelude.h"

namespace grumm {

// The social network through which a player logs in and finds friends. It answers on the main thread, inside the
// call or later, and always answers: a callback that can outlive its caller captures a Ref. Its token is a secret:
// never log or show it.
class ISocialNetwork {
public:
    struct AccessToken {
        std::string userId;
        std::string token;
    };

    // An empty error and no token means that the player closed the dialog.
    struct LoginResult {
        std::string error;
    };

    struct AppLinkResult {
        std::string error;
        std::string url;
        std::string targetUrl;
        Json extras;  // an object, or null
    };

    // A post on the player's own feed when the recipient is empty; empty fields are left out.
    struct FeedPost {
        std::string toId;
        std::string link;
        std::string linkName;
        std::string linkCaption;
        std::string linkDescription;
        std::string picture;
        std::string mediaSource;
    };

    // An empty error means that the post went out.
    struct ShareResult {
        std::string error;
    };

    virtual ~ISocialNetwork() = default;

    // When it is not, logins fail at once with an error, and the game leaves the offer out.
    virtual bool IsAvailable() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(std::span<const std::string> permissions,
                                          std::function<void(const LoginResult&)> onResult) = 0;
    virtual void LogOut() = 0;

    virtual void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> onResult) = 0;
    virtual void GetAppLink(std::function<void(const AppLinkResult&)> onResult) = 0;

    virtual void FeedShare(const FeedPost& post, std::function<void(const ShareResult&)> onResult) = 0;

    // The one the game uses: the stand-in while the game runs against a server, and otherwise one that is
    // unavailable. A test may put its own in place.
    static ISocialNetwork& Current();
    static void SetCurrent(std::unique_ptr<ISocialNetwork> network);
};

}  // namespace grumm
