#pragma once

#include "base/SingletonComponent.h"

namespace TessNetClient::Facebook::SignIn {
struct ConnectFacebook;
}

namespace grumm {

class BasicTessNetter;
class FacebookLoginManager;
class FacebookLoginOperation;

// What the screens may ask of the social account.
class IGameFacebookManager {
public:
    virtual ~IGameFacebookManager() = default;
    virtual bool IsLoggedIn() const = 0;
    virtual bool HasFacebookAccount() const = 0;
    virtual void DisconnectFacebook(std::function<void(bool success)> completion) = 0;
};

// The game's one entry to the social network: screens ask it to log in or out, and whether the player is. It runs
// logins one after another, restores a surviving session whenever the back end is reached, and after a login
// refreshes push registration and bulletins.
//     GrummFacebookMgr::Instance()->BeginFacebookLogin([](bool success) { ... });
class GrummFacebookMgr : public SingletonComponent<GrummFacebookMgr>, public IGameFacebookManager {
    TYPE(GrummFacebookMgr, SingletonComponent<GrummFacebookMgr>);

public:
    ~GrummFacebookMgr() override;

    // The handler is told the outcome; after a success the profile already records the login.
    void BeginFacebookLogin(std::function<void(bool success)> handler = {}, std::function<void()> hint = {});
    bool IsLoggedIn() const override;
    bool HasFacebookAccount() const override;
    void DisconnectFacebook(std::function<void(bool success)> completion) override;
    // Whether this profile has ever logged in, on any device.
    bool HasFBLoggedInEver();
    // Whether the social network can be offered at all; the screens leave their offers out when it cannot.
    static bool IsAvailable();

    const Ref<FacebookLoginManager>& LoginManager() const { return m_LoginMgr; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void OnLoginCancelled();
    void OnLoginComplete(TessNetClient::Facebook::SignIn::ConnectFacebook& request);
    void OnConnectionUp(BasicTessNetter& sender);
    void FacebookConnected();
    void SetHasFBLoggedInEver(bool value);

    Ref<FacebookLoginManager> m_LoginMgr;
    std::vector<std::unique_ptr<FacebookLoginOperation>> m_RunningFacebookOperations;
    std::optional<bool> m_HasFBLoggedInEver;
};

}  // namespace grumm
