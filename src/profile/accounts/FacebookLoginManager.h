#pragma once

#include "Prelude.h"
#include "services/metrics/MetricsManager.h"
#include "ui/framework/WidgetTypes.h"

namespace TessNetClient::Facebook::SignIn {
struct ConnectFacebook;
}

namespace grumm {

class AuthenticatedTessNetter;
class BasicTessNetter;

// Everything the game does with the social network itself: its login, with the wait panel, the link of the social
// account to the player's account on the back end, the restoration of a session that survived, the logout, and
// friends' pictures. It decides nothing about cloud data: a login with another account than the one logged out of
// on this device goes to the listener of FacebookLoginPreviousAccountConflict, which says whether to go on.
// The linked account is kept in the device store ("FacebookUserId", "FacebookName"); tokens are never logged.
// It is also where the metrics' deep-link check finds the social network's links.
class FacebookLoginManager : public Component, public IDeepLinkSource {
    TYPE(FacebookLoginManager, Component);

public:
    using ConnectFacebook = TessNetClient::Facebook::SignIn::ConnectFacebook;
    using FacebookLoginCompleteHandler = std::function<void(ConnectFacebook&)>;
    using FacebookLoginCancelledHandler = std::function<void()>;
    using FacebookLoginPreviousAccountConflictHandler = std::function<void(std::function<void(bool)> proceed)>;

    static constexpr std::string_view kProfilePicturePrefix = "_ProfilePic_";
    // The most that a friend's picture may be, in bytes and in pixels along either side. The address comes from the
    // back end, and a larger picture would hold the game up as it is decoded.
    static constexpr size_t kProfilePictureBytes = 1 << 20;
    static constexpr int kProfilePictureSide = 1024;

    void Activate();
    static bool IsInitialized();
    // Linked in this session.
    bool IsLoggedIn() const { return !facebookConnectedAuthToken.empty(); }
    // Linked on this device, in this session or an earlier one.
    static bool HasFacebookAccount();
    std::string GetPermisssionsAsString() const;
    const std::string& ConnectedUserId() const { return facebookConnectedUserId; }

    // Ends with one of the three events.
    void Login(Ref<BasicTessNetter> sender);
    void CancelFacebookLogin();
    void LoginToFacebookWithAuthToken(std::string userId, std::string token,
                                      std::function<void(ConnectFacebook&)> completion = {});
    // Re-links a session that survived; the completion gets null when there was none.
    void RestoreFacebookSession(Ref<AuthenticatedTessNetter> sender, std::function<void(ConnectFacebook*)> completion);
    void DisconnectFacebook(Ref<AuthenticatedTessNetter> sender, std::function<void(bool success)> completion);
    // Logs the social network out and forgets the account that this session linked, without a word to the back end:
    // what a switch of accounts that failed leaves, so that the next login asks again.
    void ForgetLink();

    // Downloads an http or https picture into the widget, once a frame as the caller's component steps it; one beyond
    // the bounds above is refused before it is decoded. The completion comes only after a success. The tag names
    // nothing; it is there for the caller's log.
    static Routine LoadSocialNetworkProfilePictureAsync(std::string url, Ref<Picture> widget,
                                                        std::function<void()> completion = {}, std::string tag = {});
    // Destroys the picture that the widget shows, if it is one of the downloaded ones.
    static void DeleteProfielPicture(const Ref<Picture>& widget);

    static void CheckForDeferredDeepLink(std::function<void(const Json& result)> completion);
    static void CheckForAppLinks(std::function<void(const Json& result)> completion);

    // The links' addresses, for the metrics.
    bool IsInitialised() const override { return IsInitialized(); }
    void FetchDeferredDeepLink(Handler handler) override;
    void FetchAppLinks(Handler handler) override;

    Event<ConnectFacebook&> FacebookLoginComplete;
    Event<> FacebookLoginCancelled;
    Event<std::function<void(bool)>> FacebookLoginPreviousAccountConflict;

private:
    void OnFirstFrame() override;
    void OnPause(bool paused) override;

    void FBLoginCallback(const std::optional<std::string>& error);
    void OnAccountConflictAnswered(bool proceed);
    void CompleteFacebookLogin(ConnectFacebook& request, std::function<void(ConnectFacebook&)> completion);
    void FireFacebookLoginComplete(ConnectFacebook& request);
    void CloseWaitPanel();
    void cancelButtonCallback();

    std::string facebookConnectedUserId;
    std::string facebookConnectedAuthToken;  // the back end's, after a link
    std::vector<std::string> permissions{"public_profile", "user_friends"};
    Ref<BasicTessNetter> _tessnet;
    bool m_HasStarted = false;
    bool m_IsLoginPending = false;  // from Login until the network's answer or a cancel
};

}  // namespace grumm
