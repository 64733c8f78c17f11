#include "profile/accounts/StandInSocialNetwork.h"

#include "engine/core/FrameTask.h"
#include "engine/core/Static.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "profile/settings/SettingKeys.h"

namespace grumm {
namespace {

Static<std::unique_ptr<ISocialNetwork>> s_Current;

void PollStandIn()
{
    // The slot is read directly rather than through Current(), so polling never creates a network.
    // An empty slot or another kind of network gives a null cast and is passed over.
    if (auto* standIn = dynamic_cast<StandInSocialNetwork*>(s_Current->get()))
        standIn->Poll();
}

const FrameTask kPoll("Social network", FrameTask::Phase::Begin, &PollStandIn, 1);

}  // namespace

ISocialNetwork& ISocialNetwork::Current()
{
    if (!*s_Current)
        *s_Current = std::make_unique<StandInSocialNetwork>();
    return **s_Current;
}

void ISocialNetwork::SetCurrent(std::unique_ptr<ISocialNetwork> network)
{
    *s_Current = std::move(network);
}

bool StandInSocialNetwork::IsAvailable() const
{
    return !Application::Launch().serverUrl.empty();
}

void StandInSocialNetwork::Init(std::function<void()> onInitialized)
{
    // Set before the callback runs, so that IsInitialized() is already true inside it.
    m_IsInitialized = true;
    if (onInitialized)
        onInitialized();
}

void StandInSocialNetwork::LogInWithReadPermissions(std::span<const std::string>,
                                                    std::function<void(const LoginResult&)> onResult)
{
    // One login at a time: m_Login stays filled from here until Poll takes it, and a second call
    // meanwhile is refused at once without disturbing the first one's callback.
    if (!IsAvailable() || m_Login) {
        if (onResult)
            onResult({.error = std::string(m_Login ? "A login is already under way." : kUnavailable)});
        return;
    }
    const std::string account = Prefs::Get(keys::kStandInAccount);
    constexpr size_t kMaxReplyBytes = 16 << 10;  // an id and a token
    m_Login.emplace(HttpRequest{
        .url = Application::Launch().serverUrl + "/social/login", .body = account, .maxReplyBytes = kMaxReplyBytes});
    m_OnLoginResult = std::move(onResult);
}

std::optional<ISocialNetwork::AccessToken> StandInSocialNetwork::CurrentAccessToken() const
{
    if (!IsAvailable())
        return std::nullopt;
    // The outer optional tells whether the storage has been read, the inner one whether there is a
    // session. A stored id without a token, or a token without an id, counts as none.
    if (!m_Token) {
        AccessToken stored{Prefs::Get(keys::kStandInUserId), Prefs::Get(keys::kStandInToken)};
        m_Token = stored.userId.empty() || stored.token.empty() ? std::nullopt : std::optional(stored);
    }
    return *m_Token;
}

void StandInSocialNetwork::LogOut()
{
    Keep(std::nullopt);
}

void StandInSocialNetwork::Keep(std::optional<AccessToken> token)
{
    if (token) {
        Prefs::Set(keys::kStandInUserId, token->userId);
        Prefs::Set(keys::kStandInToken, token->token);
    } else {
        Prefs::Delete(keys::kStandInUserId);
        Prefs::Delete(keys::kStandInToken);
    }
    Prefs::Save();
    // Fills the outer optional even when the token is nullopt, so after a logout the next query
    // finds "read, no session" and doesn't go back to the storage.
    m_Token = std::move(token);
}

void StandInSocialNetwork::Poll()
{
    if (!m_Login || !m_Login->IsDone())
        return;
    // The request is moved out and m_Login emptied before anyone is answered, so the callback may
    // start the next login itself.
    const WebRequest login = std::move(*m_Login);
    m_Login.reset();
    const std::optional<Json> reply = login.Error().empty() ? Json::Parse(login.Bytes()) : std::nullopt;
    const Json* userId = reply ? reply->Find("UserId") : nullptr;
    const Json* token = reply ? reply->Find("Token") : nullptr;
    LoginResult result;
    // Both fields must be present and be strings. Otherwise nothing is stored, and a session from
    // before stays as it was.
    if (userId && token && userId->IsString() && token->IsString())
        Keep(AccessToken{userId->AsString(), token->AsString()});
    else
        result.error = login.Error().empty() ? "The social network gave no token." : login.Error();
    if (const auto answer = std::exchange(m_OnLoginResult, nullptr))
        answer(result);
}

void StandInSocialNetwork::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> onResult)
{
    if (onResult)
        onResult({.error = "No app link."});
}

void StandInSocialNetwork::GetAppLink(std::function<void(const AppLinkResult&)> onResult)
{
    if (onResult)
        onResult({.error = "No app link."});
}

void StandInSocialNetwork::FeedShare(const FeedPost& post, std::function<void(const ShareResult&)> onResult)
{
    if (!IsLoggedIn()) {
        if (onResult)
            onResult({.error = "Log in to post to the feed."});
        return;
    }
    Log::Info("[Social] Posted to the feed: " + post.linkName + " - " + post.linkDescription + " " + post.link);
    if (onResult)
        onResult({});
}

}  // namespace grumm
