/*
 * Keeps the requested logins in a queue and steps the front one each frame, so BeginFacebookLogin
 * returns before anything has started. The outcome comes back through a wrapper that runs
 * FacebookConnected after a success and then the caller's handler. The login manager's own events
 * are heard separately, for metrics and the error message. That manager is fetched in
 * OnFirstFrame, and login, logout and restoration all need it.
 */
#include "profile/accounts/GrummFacebookMgr.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "game/GameController.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/accounts/FacebookLoginOperation.h"
#include "profile/accounts/ISocialNetwork.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/bulletins/BulletinManager.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/Message.h"

namespace grumm {

using TessNetClient::Facebook::SignIn::ConnectFacebook;
using namespace TessNetClient::GrummRumble2::LeaderboardOverride;

namespace {

// One event name serves the whole flow, and the parameter's name tells the step: "Login" is sent
// with the value "1", "Failed Login" with the error's message.
void LogFacebookEvent(std::string_view parameter, std::string_view value = "1")
{
    MetricsManager::LogEventWithParameters("Facebook", {{std::string(parameter), std::string(value)}}, false);
}

}  // namespace

DESCRIBE(GrummFacebookMgr) {}

// Defined here, where FacebookLoginOperation is complete: the header only declares it, and the
// unique_ptrs need the whole type to delete it.
GrummFacebookMgr::~GrummFacebookMgr() = default;

void GrummFacebookMgr::OnFirstFrame()
{
    m_LoginMgr = GetComponent<FacebookLoginManager>();
    m_LoginMgr->FacebookLoginCancelled.Subscribe(this, &GrummFacebookMgr::OnLoginCancelled);
    m_LoginMgr->FacebookLoginComplete.Subscribe(this, &GrummFacebookMgr::OnLoginComplete);
    if (const Ref<ConnectivityMonitor::TessNetterLink> link = ConnectivityMonitor::Primary())
        link->OnConnectionUp.Subscribe(this, &GrummFacebookMgr::OnConnectionUp);
}

// Destroying the operations takes their handlers off the login manager. A login cut short this way
// does not call its caller's handler.
void GrummFacebookMgr::OnDestroyed()
{
    m_RunningFacebookOperations.clear();
    Super::OnDestroyed();
}

void GrummFacebookMgr::OnLoginCancelled()
{
    LogFacebookEvent("Cancelled Login");
}

void GrummFacebookMgr::OnLoginComplete(ConnectFacebook& request)
{
    // A success is left to FacebookConnected, which runs once the operation has ended, after the
    // cloud sync and the reward.
    if (!request.tessnetError)
        return;
    LogFacebookEvent("Failed Login", request.tessnetError->message);
    Message::Instance()->DisplaySimpleMessage(Localise(LocalisationEnum::Error_Title),
                                              Localise(LocalisationEnum::Error_Facebook));
}

// Runs each time the connection comes up. The completion gets null when there was no session to
// restore, so it only logs and does not touch the request.
void GrummFacebookMgr::OnConnectionUp(BasicTessNetter&)
{
    m_LoginMgr->RestoreFacebookSession(GameController::tessNetter(), [](ConnectFacebook*) {
        Log::Info("[Facebook] RestoreFacebookSession callback was called.");
    });
}

void GrummFacebookMgr::OnFrame()
{
    // A finished login makes way for the next in the same frame: with two queued, the second
    // begins as soon as the first returns false. A handler may queue another login from inside
    // Step; that can move the vector's pointers but not the operations, and the finished one is
    // still at the front when it is erased.
    while (!m_RunningFacebookOperations.empty()) {
        if (m_RunningFacebookOperations.front()->Step())
            return;
        m_RunningFacebookOperations.erase(m_RunningFacebookOperations.begin());
    }
}

void GrummFacebookMgr::BeginFacebookLogin(std::function<void(bool)> handler, std::function<void()> hint)
{
    const Ref<GrummFacebookMgr> self(this);
    // The caller's handler is told the outcome even if this manager is gone; only the work of
    // FacebookConnected needs it.
    auto wrapper = [self, handler](bool success) {
        if (success && self)
            self->FacebookConnected();
        if (handler)
            handler(success);
    };
    m_RunningFacebookOperations.push_back(
        std::make_unique<FacebookLoginOperation>(m_LoginMgr, std::move(wrapper), std::move(hint)));
    LogFacebookEvent("Login");
}

bool GrummFacebookMgr::IsLoggedIn() const
{
    // The login manager is null until the first frame, and the answer is false until then.
    return m_LoginMgr && m_LoginMgr->IsLoggedIn();
}

bool GrummFacebookMgr::HasFacebookAccount() const
{
    return FacebookLoginManager::HasFacebookAccount();
}

bool GrummFacebookMgr::IsAvailable()
{
    return ISocialNetwork::Current().IsAvailable();
}

// An empty optional means not read yet, which differs from false. After the first read the kept
// value answers, and only SetHasFBLoggedInEver changes it.
bool GrummFacebookMgr::HasFBLoggedInEver()
{
    if (!m_HasFBLoggedInEver)
        m_HasFBLoggedInEver = User::Instance()->Get(keys::kFacebookLoggedIn);
    return *m_HasFBLoggedInEver;
}

void GrummFacebookMgr::SetHasFBLoggedInEver(bool value)
{
    // The getter fills the kept value first, so the profile is written only on a real change; a
    // second login writes nothing.
    if (HasFBLoggedInEver() == value)
        return;
    m_HasFBLoggedInEver = value;
    User::Instance()->Set(keys::kFacebookLoggedIn, value);
}

void GrummFacebookMgr::FacebookConnected()
{
    Log::Info("[Facebook] Connected");
    SetHasFBLoggedInEver(true);
    LogFacebookEvent("Logged In");
    const Ref<User> user = User::Instance();
    // A flag of its own lets the first connection be logged and the best score be posted once per
    // profile. It is set before the request goes out, and the answer is only logged, so a failed
    // post is not repeated by a later login.
    if (!user->Get(keys::kLoggedFacebookConnect)) {
        user->Set(keys::kLoggedFacebookConnect, true);
        LogFacebookEvent("First Connect");
        const auto submit = std::make_shared<SubmitScore>();
        submit->LeaderboardKey = EnumName(LeaderboardType::BestScore);
        submit->Score = user->BestScore();
        GameController::tessNetter()->Ask(submit, [](TessNetRequest& request) {
            if (request.tessnetError)
                Log::Error("An error occurred posting the BestScore to the server for the first facebook login.");
            else
                Log::Info("No error, BestScore posted to server for new facebook login");
        });
    }
    Log::Info("[Facebook] ConnectFacebookRequest succeeded.");
    if (const Ref<GameController> game = GameController::Instance())
        game->StartRoutine(game->UpdatePushNotificaitonRegistration(0));
    if (const Ref<BulletinManager> bulletins = BulletinManager::Instance())
        bulletins->RequestBulletins(0);
}

// "Logout" counts the requests and "Logged Out" the successes. The completion is told either
// outcome, and the record that the profile has ever logged in stays as it is.
void GrummFacebookMgr::DisconnectFacebook(std::function<void(bool)> completion)
{
    LogFacebookEvent("Logout");
    m_LoginMgr->DisconnectFacebook(GameController::tessNetter(), [completion](bool success) {
        if (success)
            LogFacebookEvent("Logged Out");
        if (completion)
            completion(success);
    });
}

}  // namespace grumm
