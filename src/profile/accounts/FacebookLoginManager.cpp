/*
 * Links the player's Facebook account to the game's back end, and also restores and undoes that
 * link, loads profile pictures and fetches app links. A login passes through Login,
 * FBLoginCallback, LoginToFacebookWithAuthToken and CompleteFacebookLogin, with a question to the
 * listener in between when another account was linked before. The steps are joined by callbacks
 * that may arrive much later, so they test that the component still exists. The stored ids in
 * Prefs outlast the session, while the connected id and token are held in memory.
 */
#include "profile/accounts/FacebookLoginManager.h"

#include "TessNet/client/AnonymousIdentifierManager.h"
#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "engine/core/Strings.h"
#include "engine/device/Prefs.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "kits/widgets/display/Picture.h"
#include "profile/accounts/ISocialNetwork.h"
#include "profile/settings/SettingKeys.h"
#include "ui/screens/UI.h"

namespace grumm {

using namespace TessNetClient::Facebook::SignIn;

namespace {

// Stored in place of an id when no account is linked. DisconnectFacebook writes it, and the
// readers compare against it.
constexpr std::string_view kNone = "none";
constexpr std::string_view kGraphHttp = "http://graph.facebook.com/";
constexpr std::string_view kGraphHttps = "https://graph.facebook.com/v4.0/";

ISocialNetwork& Network()
{
    return ISocialNetwork::Current();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // matched again: "a" to "aa" turns "aba" into "aabaa". An empty `from` would match at every
    // position and never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsWebAddress(std::string_view url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

// Why a downloaded profile picture is not to be decoded; empty when it may be.
std::string RefusalOf(const WebRequest& download)
{
    if (!download.Error().empty())
        return download.Error();
    // The size is measured before the picture is decoded, so one that is too large is turned down
    // without unpacking its pixels. A side exactly at the limit passes.
    const std::optional<glm::ivec2> size = Image::Measure(download.Bytes());
    if (!size)
        return "not a picture";
    if (std::max(size->x, size->y) > FacebookLoginManager::kProfilePictureSide)
        return fmt::format("{} by {} pixels is too large", size->x, size->y);
    return {};
}

void LogAppLink(std::string_view prefix, const ISocialNetwork::AppLinkResult& result)
{
    if (!result.error.empty())
        return Log::Info(fmt::format("{}Error = {}", prefix, result.error));
    Log::Info(fmt::format("{}Url = {}", prefix, result.url));
    Log::Info(fmt::format("{}TargetUrl = {}", prefix, result.targetUrl));
    Log::Info(fmt::format("{}Extras = {}", prefix, result.extras.IsNull() ? std::string() : result.extras.Dump()));
}

// A failed fetch is passed on as well, with its text under "Error". PassUrl looks up "Url" by the
// name given here, so the two must change together.
Json ToJson(const ISocialNetwork::AppLinkResult& result)
{
    return Json::Object(
        {{"Error", result.error}, {"Url", result.url}, {"TargetUrl", result.targetUrl}, {"Extras", result.extras}});
}

std::function<void(const Json&)> PassUrl(IDeepLinkSource::Handler handler)
{
    // A missing or non-text "Url" reaches the handler as an empty view. Otherwise the view points
    // into `result`, so a handler that wants to keep the address must copy it.
    return [handler](const Json& result) {
        const Json* url = result.Find("Url");
        if (handler)
            handler(url && url->IsString() ? std::string_view(url->AsString()) : std::string_view());
    };
}

}  // namespace

DESCRIBE(FacebookLoginManager)
{
    FIELD(permissions);
    METHOD(cancelButtonCallback);
}

void FacebookLoginManager::OnFirstFrame()
{
    m_HasStarted = true;
    Activate();
}

void FacebookLoginManager::OnPause(bool paused)
{
    // The flag keeps a resume that comes before the first frame from starting the network early;
    // OnFirstFrame does that itself.
    if (!paused && m_HasStarted)
        Activate();
}

void FacebookLoginManager::Activate()
{
    const auto activated = [] {
        Log::Info("[Facebook] Activated");
        Network().ActivateApp();
    };
    if (Network().IsInitialized())
        activated();
    else
        Network().Init(activated);
}

bool FacebookLoginManager::IsInitialized()
{
    return Network().IsInitialized();
}

bool FacebookLoginManager::HasFacebookAccount()
{
    const std::string id = Prefs::Get(keys::kFacebookUserId);
    return !id.empty() && id != kNone;
}

std::string FacebookLoginManager::GetPermisssionsAsString() const
{
    return Join(permissions, ",");
}

void FacebookLoginManager::Login(Ref<BasicTessNetter> sender)
{
    const Ref<UI> ui = UI::Instance();
    ui->DisplayWaitPanelWithCancelButton(true);
    // Removed before it is added, so that a second Login does not leave the button registered
    // twice.
    ui->RemoveOnWaitBackButtonPressed(Callback<>(this, &FacebookLoginManager::cancelButtonCallback));
    ui->AddOnWaitBackButtonPressed(Callback<>(this, &FacebookLoginManager::cancelButtonCallback));
    _tessnet = std::move(sender);
    // Set before the sign-in check, because FBLoginCallback drops an answer when no login is
    // pending, and the branch below calls it at once.
    m_IsLoginPending = true;
    if (Network().IsLoggedIn()) {
        Log::Info("[Facebook] The social network is already signed in");
        return FBLoginCallback(std::nullopt);
    }
    Log::Info("[Facebook] Starting a login");
    const Ref<FacebookLoginManager> self(this);
    Network().LogInWithReadPermissions(permissions, [self](const ISocialNetwork::LoginResult& result) {
        if (self)
            self->FBLoginCallback(result.error);
    });
}

void FacebookLoginManager::cancelButtonCallback()
{
    Log::Info("Running FacebookLoginManager.cancelButtonCallback");
    CloseWaitPanel();
    CancelFacebookLogin();
}

void FacebookLoginManager::CloseWaitPanel()
{
    if (const Ref<UI> ui = UI::Instance()) {
        ui->DisplayWaitPanelWithCancelButton(false);
        ui->RemoveOnWaitBackButtonPressed(Callback<>(this, &FacebookLoginManager::cancelButtonCallback));
    }
}

// The common end for the cancel button, for a dialog that leaves no user and for a refused change
// of account. Clearing the pending flag is what makes FBLoginCallback ignore a network answer that
// is still on its way.
void FacebookLoginManager::CancelFacebookLogin()
{
    m_IsLoginPending = false;
    facebookConnectedUserId.clear();
    facebookConnectedAuthToken.clear();
    CloseWaitPanel();
    FacebookLoginCancelled.Raise();
}

void FacebookLoginManager::FBLoginCallback(const std::optional<std::string>& error)
{
    // An answer that comes after the player cancelled links nothing.
    if (!std::exchange(m_IsLoginPending, false))
        return Log::Info("[Facebook] The login was cancelled before the network answered");
    if (!FacebookLoginPreviousAccountConflict.HasHandlers())
        Log::Error("[Facebook] Expected FacebookLoginPreviousAccountConflict to have a delegate assigned. We won't be "
                   "able to handle account switching without one.");
    Log::Info("[Facebook] FBLoginCallback");
    // No value and an empty text both mean success so far; Login passes the former when the
    // network is already signed in.
    if (error && !error->empty()) {
        Log::Info("[Facebook] The login ended with an error");
        CloseWaitPanel();
        // This request is never sent. It only carries the error to the listeners, and it lives on
        // the stack, so they may use it during Raise but not keep a reference to it.
        ConnectFacebook failed;
        failed.tessnetError = std::make_shared<TessNetError>("FacebookLoginManager error: " + *error);
        FacebookLoginComplete.Raise(failed);
        return;
    }
    const std::optional<ISocialNetwork::AccessToken> token = Network().CurrentAccessToken();
    if (!Network().IsLoggedIn() || !token) {
        Log::Info("[Facebook] No user after the dialog: the login is taken as cancelled");
        return CancelFacebookLogin();
    }
    Log::Info("[Facebook] Logged in to the social network; linking the account");
    const std::string previous = Prefs::Get(keys::kPreviousFacebookUserId);
    // The stored id is the one DisconnectFacebook left behind. If it was "42" and the token now
    // says "42", the link goes ahead; if the token says "77", the listener is asked first.
    if (previous == kNone || previous == token->userId)
        return LoginToFacebookWithAuthToken(token->userId, token->token);
    if (!FacebookLoginPreviousAccountConflict.HasHandlers())
        return Log::Error("[Facebook] YOU MUST ASSIGN A LISTENER FOR FacebookLoginAccountConflict EVENTS! Facebook "
                          "Login flow terminated.");
    const Ref<FacebookLoginManager> self(this);
    // The flow rests here until the listener calls the function it is given: true goes on to the
    // link, false signs out.
    FacebookLoginPreviousAccountConflict.Raise([self](bool proceed) {
        if (self)
            self->OnAccountConflictAnswered(proceed);
    });
}

void FacebookLoginManager::OnAccountConflictAnswered(bool proceed)
{
    if (!proceed) {
        // Without this the network would stay signed in, and the next Login would skip the dialog
        // and return to the same account.
        Network().LogOut();
        return CancelFacebookLogin();
    }
    const Ref<FacebookLoginManager> self(this);
    AnonymousIdentifierManager::OnSocialNetworkLogout([self] {
        // The token is read again instead of being carried over from FBLoginCallback, since the
        // player's answer and the logout both take time.
        const std::optional<ISocialNetwork::AccessToken> token = Network().CurrentAccessToken();
        if (self && token)
            self->LoginToFacebookWithAuthToken(token->userId, token->token);
    });
}

void FacebookLoginManager::LoginToFacebookWithAuthToken(std::string userId, std::string token,
                                                        std::function<void(ConnectFacebook&)> completion)
{
    // Shared ownership is needed: CompleteFacebookLogin calls shared_from_this on the request to
    // keep it alive until the identifier is updated.
    const auto request = std::make_shared<ConnectFacebook>(std::move(userId), std::move(token));
    const Ref<FacebookLoginManager> self(this);
    request->tessnetRequestCompleteCallback = [self, completion](TessNetRequest& answered) {
        if (self)
            self->CompleteFacebookLogin(static_cast<ConnectFacebook&>(answered), completion);
    };
    if (!_tessnet) {
        // A missing sender ends in the same place as a failed request, so listeners and
        // `completion` hear of it in the usual way.
        request->tessnetError = std::make_shared<TessNetError>("There is no sender to link the account through.");
        return CompleteFacebookLogin(*request, completion);
    }
    _tessnet->Send(request);
}

void FacebookLoginManager::CompleteFacebookLogin(ConnectFacebook& request,
                                                 std::function<void(ConnectFacebook&)> completion)
{
    // After an error the reply is not looked at. Past the branch below, a reply exists and
    // tessnetError is null; on the way out through it, tessnetError is set, so a caller can tell
    // the outcomes apart by that field.
    const Shared<ConnectFacebookResponse> reply =
        request.tessnetError ? nullptr : request.ResponseAs<ConnectFacebookResponse>();
    if (!reply) {
        // A reply of another class is no link, whatever it says.
        if (!request.tessnetError)
            request.tessnetError = std::make_shared<TessNetError>("The back end did not link the account.");
        FireFacebookLoginComplete(request);
        if (completion)
            completion(request);
        return;
    }
    Log::Info("[Facebook] Storing the account's details");
    Prefs::Set(keys::kFacebookUserId, request.UserId);
    Prefs::Set(keys::kFacebookName, reply->DisplayName);
    Prefs::Save();
    Log::Info("[Facebook] The account's details are saved");
    // Kept in memory for DisconnectFacebook, which sends this id and later stores it as the
    // previous one.
    facebookConnectedUserId = request.UserId;
    facebookConnectedAuthToken = reply->NewAccessToken;
    Log::Info("[Facebook] Updating IdentifierManager");
    const Ref<FacebookLoginManager> self(this);
    const auto shared = std::static_pointer_cast<ConnectFacebook>(request.shared_from_this());
    // Success is announced from this callback, after the identifier manager has finished, so
    // listeners do not run while the change of identifier is still under way.
    AnonymousIdentifierManager::OnSocialNetworkLogin(reply->ExistingIdentifier, [self, shared, completion] {
        if (!self)
            return;
        self->CloseWaitPanel();
        self->FireFacebookLoginComplete(*shared);
        if (completion)
            completion(*shared);
    });
}

void FacebookLoginManager::FireFacebookLoginComplete(ConnectFacebook& request)
{
    if (!FacebookLoginComplete.HasHandlers())
        return Log::Warning("[Facebook] No callback assigned to FacebookLoginComplete delegate.");
    Log::Info("[Facebook] Invoking FacebookLoginComplete delegate");
    FacebookLoginComplete.Raise(request);
}

void FacebookLoginManager::RestoreFacebookSession(Ref<AuthenticatedTessNetter> sender,
                                                  std::function<void(ConnectFacebook*)> completion)
{
    // LoginToFacebookWithAuthToken sends through this member, so it has to be set before the link
    // is tried.
    _tessnet = sender;
    Log::Info("[Facebook] RestoreFacebookSession called");
    if (!Network().IsInitialized()) {
        Log::Info("[Facebook] The social network is not ready: the restoration waits for it");
        const Ref<FacebookLoginManager> self(this);
        return Network().Init([self, sender, completion] {
            if (!self)
                return;
            // Init was given this callback and not the one from Activate, so the activation is
            // made up for here before the restoration starts over.
            self->Activate();
            self->RestoreFacebookSession(sender, completion);
        });
    }
    std::string id = Prefs::Get(keys::kFacebookUserId);
    const std::optional<ISocialNetwork::AccessToken> token = Network().CurrentAccessToken();
    if (Network().IsLoggedIn() && token) {
        if (id == kNone)
            id = token->userId;
        Log::Info("[Facebook] Session is restorable, begin restoration. Existing Fbuid: " + id);
        // `completion` gets the request when a link was tried, successful or not, and null when
        // there was no session to restore. tessnetError on the request tells the first two apart.
        return LoginToFacebookWithAuthToken(token->userId, token->token, [completion](ConnectFacebook& request) {
            if (completion)
                completion(&request);
        });
    }
    Log::Info(fmt::format("[Facebook] The session is not restored: logged in {}, stored id {}",
                          Network().IsLoggedIn() ? "True" : "False", id));
    if (completion)
        completion(nullptr);
}

void FacebookLoginManager::DisconnectFacebook(Ref<AuthenticatedTessNetter> sender,
                                              std::function<void(bool success)> completion)
{
    // The full name is needed because inside this class the short one means the method.
    const auto request = std::make_shared<TessNetClient::Facebook::SignIn::DisconnectFacebook>();
    request->UserId = facebookConnectedUserId;
    const Ref<FacebookLoginManager> self(this);
    request->tessnetRequestCompleteCallback = [self, completion](TessNetRequest& answered) {
        // A back end that answers FacebookRequiresLogin counts as disconnected, so the local
        // details are cleared in that case too.
        const bool failed = answered.tessnetError && !answered.ErrorAs<FacebookRequiresLogin>();
        if (failed) {
            Log::Error("[Facebook] Failed to log out with error: " + answered.tessnetError->message);
        } else if (self) {
            Log::Info("[Facebook] Logged out successfully");
            // Stored before the id is cleared below. The next login compares its own id with this
            // one to decide whether to ask about a change of account.
            Prefs::Set(keys::kPreviousFacebookUserId, self->facebookConnectedUserId);
            Prefs::Set(keys::kFacebookUserId, std::string(kNone));
            Prefs::Save();
            self->facebookConnectedAuthToken.clear();
            self->facebookConnectedUserId.clear();
        }
        if (completion)
            completion(!failed);
    };
    sender->Send(request);
    // The network is signed out at once, without waiting for the back end; the stored details
    // change only when the answer arrives.
    Network().LogOut();
}

// Unlike DisconnectFacebook, this sends nothing to the back end and leaves the stored ids as they
// are.
void FacebookLoginManager::ForgetLink()
{
    Network().LogOut();
    facebookConnectedUserId.clear();
    facebookConnectedAuthToken.clear();
}

// The parameters are taken by value because a coroutine goes on after its caller's arguments are
// gone. If the picture is refused or cannot be decoded, the widget keeps what it shows and
// `completion` is not called.
Routine FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(std::string url, Ref<Picture> widget,
                                                                   std::function<void()> completion, std::string)
{
    if (url.empty() || !widget)
        co_return;
    // Moves an address on the plain graph host to the encrypted, versioned one. The rest stays,
    // such as "42/picture?type=large"; other hosts are left alone.
    ReplaceAll(url, kGraphHttp, kGraphHttps);
    Log::Info("[Facebook] Download image at url:" + url);
    if (!IsWebAddress(url)) {
        Log::Info("[Facebook] Error downloading image at url:" + url + "  error: not a web address");
        co_return;
    }
    WebRequest download(HttpRequest{.url = url, .maxReplyBytes = kProfilePictureBytes});
    while (!download.IsDone())
        co_yield Wait::Frame();
    const std::string refusal = RefusalOf(download);
    const Ref<Texture> texture = refusal.empty() ? Texture::Decode(download.Bytes()) : Ref<Texture>();
    if (!texture) {
        const std::string error = refusal.empty() ? "not a picture" : refusal;
        Log::Info("[Facebook] Error downloading image at url:" + url + "  error: " + error);
        co_return;
    }
    std::string name = url;
    ReplaceAll(name, kGraphHttps, kProfilePicturePrefix);
    // The name drops the query: "42/picture?type=large" becomes the prefix followed by
    // "42/picture". The prefix is how DeleteProfielPicture knows a texture that was loaded here.
    texture->SetName(name.substr(0, name.find('?')));
    // Tested again, since the widget may have been destroyed while the download ran.
    if (widget)
        widget->SetTexture(texture);
    co_yield Wait::Frame();
    if (completion)
        completion();
}

void FacebookLoginManager::DeleteProfielPicture(const Ref<Picture>& widget)
{
    // Without the prefix the texture did not come from the graph address, and other widgets may
    // share it, so it is not destroyed.
    if (!widget || !widget->GetTexture() || !widget->GetTexture()->Name().starts_with(kProfilePicturePrefix))
        return;
    // Destroying the texture leaves the widget pointing at it, so the widget is emptied right
    // after.
    DestroyNow(widget->GetTexture());
    widget->SetTexture({});
}

void FacebookLoginManager::CheckForDeferredDeepLink(std::function<void(const Json&)> completion)
{
    Network().FetchDeferredAppLinkData([completion](const ISocialNetwork::AppLinkResult& result) {
        LogAppLink("_DeferredAppLinkCallback: ", result);
        if (completion)
            completion(ToJson(result));
    });
}

void FacebookLoginManager::CheckForAppLinks(std::function<void(const Json&)> completion)
{
    Network().GetAppLink([completion](const ISocialNetwork::AppLinkResult& result) {
        LogAppLink("_AppLinkCallback: ", result);
        if (completion)
            completion(ToJson(result));
    });
}

void FacebookLoginManager::FetchDeferredDeepLink(Handler handler)
{
    CheckForDeferredDeepLink(PassUrl(std::move(handler)));
}

void FacebookLoginManager::FetchAppLinks(Handler handler)
{
    CheckForAppLinks(PassUrl(std::move(handler)));
}

}  // namespace grumm
