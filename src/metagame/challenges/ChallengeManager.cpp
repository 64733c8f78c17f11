/*
 * Keeps the player's list of event challenges and brings it up to date from the back end. The
 * first frame loads it from the settings; each fetch then checks the records, merges the good ones
 * into the list by id, saves it and hands the whole list to the caller. Until WaitForSender has
 * found the sender, requests are answered at once from memory. Friend challenges are replaced by
 * each reply that carries them, not merged, and are not part of the saved cache. Stats exists only
 * from the first frame on, so methods that may run earlier test for it.
 */
#include "metagame/challenges/ChallengeManager.h"

#include "TessNet/caches/CacheManager.h"
#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/config/TessNetTime.h"
#include "game/GameController.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

using namespace TessNetClient::GrummRumble2::Challenge;
using TessNetClient::GrummRumble2::FriendChallenge::GetFriendChallenges;
using TessNetClient::GrummRumble2::FriendChallenge::GetFriendChallengesResponse;
using EventChallenge = ChallengeManager::EventChallenge;
using ChallengeReward = ChallengeManager::ChallengeReward;

namespace {

// A date that cannot be read never comes.
std::optional<DateTime> Read(const EventChallenge& challenge, DateTime (EventChallenge::*date)() const)
{
    // Callers pass the getter, so start and end times share one way of failing. Only
    // invalid_argument counts as an unreadable date; other exceptions pass through.
    try {
        return (challenge.*date)();
    } catch (const std::invalid_argument& error) {
        Log::Error(Format("The dates of challenge {0} cannot be read: {1}", challenge.m_ChallengeID, error.what()));
        return std::nullopt;
    }
}

// A target below 1 is met before the challenge is played; a reward below 0 takes away.
constexpr engine::Type::Range kTargets{1, 1'000'000'000};
constexpr engine::Type::Range kRewards{0, 10'000'000};

// An empty text means that there is no problem. The functions below keep to this, and
// ChallengeProblem relies on it to skip the fields that are in order.
std::string RangeProblem(std::string_view field, int value, const engine::Type::Range& range)
{
    return range.Holds(value) ? std::string() : range.Problem(field, double(value));
}

std::string RewardProblem(std::string_view field, const Shared<ChallengeReward>& reward)
{
    // A challenge may come without a given reward, and that is no problem. The report names the
    // whole path, such as m_GoldReward.m_RewardValue.
    return reward ? RangeProblem(fmt::format("{}.m_RewardValue", field), reward->m_RewardValue, kRewards) : "";
}

// The first of its targets or rewards outside its range, or nothing.
std::string ChallengeProblem(const ChallengeManager::ChallengeBasic& challenge)
{
    std::vector<std::string> problems{RangeProblem("m_TargetValue", challenge.m_TargetValue, kTargets)};
    // The object's real class decides which further fields are checked. For a class that is
    // neither of these two, m_TargetValue alone counts.
    if (const auto* daily = dynamic_cast<const TessnetChallengeDaily*>(&challenge))
        problems.push_back(RewardProblem("m_Reward", daily->m_Reward));
    if (const auto* tiers = dynamic_cast<const EventChallenge*>(&challenge)) {
        problems.push_back(RangeProblem("m_TargetValueBronze", tiers->m_TargetValueBronze, kTargets));
        problems.push_back(RangeProblem("m_TargetValueSilver", tiers->m_TargetValueSilver, kTargets));
        for (const auto& [field, reward] : {std::pair("m_BronzeReward", tiers->m_BronzeReward),
                                            {"m_SilverReward", tiers->m_SilverReward},
                                            {"m_GoldReward", tiers->m_GoldReward},
                                            {"m_LeaderboardTop1Reward", tiers->m_LeaderboardTop1Reward},
                                            {"m_LeaderboardTop10Reward", tiers->m_LeaderboardTop10Reward},
                                            {"m_LeaderboardTop100Reward", tiers->m_LeaderboardTop100Reward}})
            problems.push_back(RewardProblem(field, reward));
    }
    // The order of the checks decides which problem is named: with both m_TargetValueBronze and
    // m_TargetValueSilver at 0, the report speaks of bronze only.
    const auto found = std::ranges::find_if(problems, [](const std::string& problem) { return !problem.empty(); });
    return found == problems.end() ? std::string() : *found;
}

}  // namespace

DESCRIBE(ChallengeManager)
{
    METHOD(CheckStatsForRewards);
    METHOD(ResetSingleRunStats);
    METHOD(ResubmitLeaderboardEntries);
    METHOD(RespondToFacebookLogout);
    METHOD(SaveChallengeCache);
}

// Only event challenges have a time span, so others are not active. An unreadable start or end
// also makes the answer false.
bool ChallengeManager::IsActive(const ChallengeBasic& challenge)
{
    const auto* event = dynamic_cast<const EventChallenge*>(&challenge);
    if (!event)
        return false;
    const DateTime now = TessNetTime::UtcNow();
    const std::optional<DateTime> start = Read(*event, &EventChallenge::GetStartTime);
    const std::optional<DateTime> end = Read(*event, &EventChallenge::GetEndTime);
    // The start belongs to the span and the end does not. A challenge from 10:00 to 12:00 is
    // active at 10:00 but no longer at 12:00, the moment at which HasEnded turns true.
    return start && end && *start <= now && now < *end;
}

bool ChallengeManager::HasEnded(const ChallengeBasic& challenge)
{
    const auto* event = dynamic_cast<const EventChallenge*>(&challenge);
    // A challenge without an end, or with one that cannot be read, does not end. With an
    // unreadable end it is thus neither active nor ended.
    const std::optional<DateTime> end = event ? Read(*event, &EventChallenge::GetEndTime) : std::nullopt;
    return end && *end <= TessNetTime::UtcNow();
}

// Start

void ChallengeManager::OnCreated()
{
    Super::OnCreated();
    EventChallenges.clear();
    FriendChallenges.clear();
}

void ChallengeManager::OnFirstFrame()
{
    LoadList();
    Stats = std::make_unique<ChallengeStats>();
    // Makes up for a ResetDailyStats that was called before Stats existed, and clears the request
    // so that it is carried out once.
    if (std::exchange(m_NeedToResetDailyStats, false))
        Stats->ResetDailyStats();
    StartRoutine(WaitForSender());
    m_Initialised = true;
    GameController::Instance()->PauseCallback.Subscribe(this, &ChallengeManager::ApplicationPause);
}

void ChallengeManager::LoadList()
{
    User& user = *User::Instance();
    // The flag, not the cache, decides whether this is the first run. A cache that is missing or
    // unreadable leaves the list as OnCreated emptied it, to be filled by the next fetch.
    if (user.Get(keys::kChallengeCacheInitialised)) {
        Log::Warning("Attempting to load challenges from player prefs cache.");
        if (const auto cached = LoadCache(keys::kChallengeCache))
            EventChallenges.assign(cached->m_Challenges.begin(), cached->m_Challenges.end());
        else
            Log::Warning("Unable to locate cache for challenge key: Cache_EventChallenges");
        return;
    }
    Log::Warning("First Run, initializing events from file cache.");
    // What ships is read as the back end's reply, and so checked; the list itself begins empty.
    if (const Ref<TextAsset> shipped = CacheManager::LoadCachedTextAsset("Cache_DailyChallenges")) {
        if (!ChallengeResponse().TryDeserialise(shipped->Text()))
            Log::Error("The shipped challenges cannot be read.");
    }
    // Set even if the shipped text is missing or unreadable, so the first-run branch is not taken
    // again. Only the flag is written here; the cached list comes from SaveChallengeCache.
    user.Set(keys::kChallengeCacheInitialised, true);
    Log::Warning("Challenge Cache initialzed from file store.");
}

// Null stands both for a cache that was never written and for one that cannot be read, so the
// caller needs a single test.
Shared<ChallengeResponse> ChallengeManager::LoadCache(const Setting<std::string>& cache) const
{
    Log::Info(Format("[ChallengeManager] Loading local cache for challenge key '{0}'", cache.m_Key));
    const std::optional<std::string> text = User::Instance()->Find(cache);
    if (!text)
        return nullptr;
    const auto reply = std::make_shared<ChallengeResponse>();
    try {
        // A refusal is turned into an exception, so that it is logged and answered in the same way
        // as an error thrown while reading.
        if (!reply->TryDeserialise(*text))
            throw std::runtime_error("The cache is not a JSON object.");
    } catch (const std::exception& error) {
        Log::Warning(Format("Error deserializing data from response. likely key not found, this will be remedied with "
                            "the safer deserialize soon. \n{0}",
                            error.what()));
        return nullptr;
    }
    return reply;
}

void ChallengeManager::SaveChallengeCache() const
{
    Log::Info(Format("[ChallengeManager] Caching response for challenge key '{0}", keys::kChallengeCache.m_Key));
    ChallengeResponse reply;
    // The list is wrapped in the same type as a reply of the back end, because LoadCache reads the
    // text back as one. What the player reached is saved along with it.
    reply.m_Challenges = EventChallenges;
    User::Instance()->Set(keys::kChallengeCache, reply.Serialise());
}

Routine ChallengeManager::WaitForSender()
{
    // Looks once a frame until there is a sender. Until then m_Sender is null and the requests
    // below do not reach the back end.
    while (!GameController::tessNetter())
        co_yield Wait::Frame();
    m_Sender = GameController::tessNetter();
}

// Fetching

void ChallengeManager::RequestEventChallenges(Callback<const Challenges&> callback)
{
    if (!m_Sender) {
        // Here the callback runs before this method returns; with a sender it runs when the answer
        // arrives. Callers must be ready for both.
        callback(EventChallenges);
        return;
    }
    const auto request = std::make_shared<EventChallengeRequest>();
    // The manager may be gone before the answer comes. The answer is then dropped and the callback
    // does not run. The callback is captured by value, because this method has long returned by
    // then.
    request->tessnetRequestCompleteCallback = [self = Ref(this), callback](TessNetRequest& answered) {
        if (self)
            self->OnEventChallenges(answered, callback);
    };
    m_Sender->Send(request);
}

// The callback runs in every case: after an error, or a reply without a list, it gets the
// challenges as they were.
void ChallengeManager::OnEventChallenges(TessNetRequest& request, Callback<const Challenges&> callback)
{
    if (request.tessnetError) {
        Log::Error(request.tessnetError->message);
    } else if (const auto reply = request.ResponseAs<ChallengeResponse>(); reply && !reply->m_Challenges.IsAbsent()) {
        // Records are judged one by one, so a bad one is left out and the rest still count. If its
        // id is already listed, the older version stays. A challenge that the reply does not
        // mention stays listed too.
        for (const Shared<ChallengeBasic>& fetched : reply->m_Challenges) {
            // A record whose class the game does not know, or that cannot be read, is read as none.
            const std::string problem =
                fetched ? ChallengeProblem(*fetched) : "it names no class that the game knows, or cannot be read";
            if (!problem.empty())
                Log::Error(Format("[ChallengeManager] Leaving out the challenge {0}: {1}",
                                  fetched ? ToText(fetched->m_ChallengeID) : std::string("without a class"), problem));
            else
                Merge(fetched);
        }
        // Saved once, after all the records have been merged, and not at all when the reply
        // brought no list.
        SaveChallengeCache();
    }
    callback(EventChallenges);
}

// A challenge that is already listed keeps what the player reached and collected.
void ChallengeManager::Merge(const Shared<ChallengeBasic>& fetched)
{
    const int index = GetEventChallengeIndexByID(fetched->m_ChallengeID);
    if (index < 0) {
        EventChallenges.push_back(fetched);
        return;
    }
    // This refers to the slot in the list, not to a copy, so the slot may be overwritten only
    // after everything has been read from it.
    const Shared<ChallengeBasic>& old = EventChallenges[size_t(index)];
    fetched->m_IsComplete = old->m_IsComplete;
    const auto oldEvent = As<EventChallenge>(old);
    const auto newEvent = As<EventChallenge>(fetched);
    // The tiers can be carried over only if both versions are event challenges. If the class has
    // changed, m_IsComplete alone is kept.
    if (oldEvent && newEvent) {
        newEvent->m_IsBronzeComplete = oldEvent->m_IsBronzeComplete;
        newEvent->m_IsSilverComplete = oldEvent->m_IsSilverComplete;
        // A reward that only one of the versions has is passed over, so a newly added reward keeps
        // the flag it came with. Its value is the fetched one in any case.
        const auto keep = [](const Shared<ChallengeReward>& from, const Shared<ChallengeReward>& to) {
            if (from && to)
                to->m_IsCollected = from->m_IsCollected;
        };
        keep(oldEvent->m_BronzeReward, newEvent->m_BronzeReward);
        keep(oldEvent->m_SilverReward, newEvent->m_SilverReward);
        keep(oldEvent->m_GoldReward, newEvent->m_GoldReward);
    }
    // Replaces the object in place, so the order of the list holds. Pointers that others kept to
    // the old object no longer refer to the listed one.
    EventChallenges[size_t(index)] = fetched;
}

void ChallengeManager::RequestFriendChallenges(Callback<const FriendChallenges_t&> callback)
{
    if (!m_Sender) {
        callback(FriendChallenges);
        return;
    }
    const auto request = std::make_shared<GetFriendChallenges>();
    request->tessnetRequestCompleteCallback = [self = Ref(this), callback](TessNetRequest& answered) {
        if (!self)
            return;
        // Unlike for event challenges, the callback does not run after an error or an unreadable
        // reply; the friend challenges in memory stay as they are.
        if (answered.tessnetError) {
            Log::Error(answered.tessnetError->message);
            return;
        }
        const auto reply = answered.ResponseAs<GetFriendChallengesResponse>();
        if (!reply)
            return;
        // A reply without the list keeps the old one, while an empty list clears it.
        if (!reply->FriendChallenges.IsAbsent())
            self->FriendChallenges.assign(reply->FriendChallenges.begin(), reply->FriendChallenges.end());
        callback(self->FriendChallenges);
    };
    m_Sender->Send(request);
}

int ChallengeManager::GetEventChallengeIndexByID(int id) const
{
    const auto found = std::ranges::find_if(EventChallenges, [id](const auto& c) { return c->m_ChallengeID == id; });
    // -1 means that no challenge has the id. The index holds only until the list next changes.
    return found == EventChallenges.end() ? -1 : int(found - EventChallenges.begin());
}

Shared<ChallengeManager::ChallengeBasic> ChallengeManager::GetEventChallengeByID(int id) const
{
    const int index = GetEventChallengeIndexByID(id);
    return index < 0 ? nullptr : EventChallenges[size_t(index)];
}

// Runs, friends and badges

void ChallengeManager::ResetSingleRunStats()
{
    // Challenges to be met within one run start again from nothing. The others keep their stats,
    // which add up over several runs.
    for (const Shared<ChallengeBasic>& challenge : EventChallenges) {
        if (challenge->m_InSingleRun && Stats)
            Stats->RemoveChallenge(std::to_string(challenge->m_ChallengeID));
    }
    // The lists are emptied but not removed, so everyone can be challenged again, on each type of
    // leaderboard.
    for (std::optional<std::vector<std::string>>& identifiers : m_ChallengedIdentifiers) {
        if (identifiers)
            identifiers->clear();
    }
}

void ChallengeManager::AddUserAsChallenged(LeaderboardType type, std::string_view identifier)
{
    // A type beyond the table throws instead of writing past its end. The list of a type is
    // created when its first name is added.
    auto& identifiers = m_ChallengedIdentifiers.at(size_t(type));
    if (!identifiers)
        identifiers.emplace();
    identifiers->emplace_back(identifier);
}

bool ChallengeManager::HasUserAlreadyBeenChallenged(LeaderboardType type, std::string_view identifier) const
{
    const auto& identifiers = m_ChallengedIdentifiers.at(size_t(type));
    // A type without a list has had nobody challenged yet.
    return identifiers && std::ranges::find(*identifiers, identifier) != identifiers->end();
}

void ChallengeManager::RespondToFacebookLogout()
{
    // Only the stored bests and the friend challenges go. The event challenges stay listed, so the
    // cache need not be saved.
    for (const Shared<ChallengeBasic>& challenge : EventChallenges)
        User::Instance()->Delete(keys::kChallengeBest(challenge->m_ChallengeID));
    FriendChallenges.clear();
}

void ChallengeManager::UpdateAlertValue(int offset)
{
    // The offset corrects the count: with 2 ended challenges and an offset of -1, the badge shows
    // 1.
    const int count = int(std::ranges::count_if(EventChallenges, [](const auto& c) { return HasEnded(*c); })) + offset;
    for (const char* page : {"MainMenu", "Result"}) {
        const Ref<Sprite> sprite = UIScreen::GetSprite(Format("ManagedSprite {0} Notifications", page));
        const Ref<Label> label = UIScreen::GetLabel(Format("ManagedLabel {0} Notifications", page));
        // A page whose sprite or label is not found is passed over, and the other one is still
        // updated.
        if (!sprite || !label)
            continue;
        // A count of 0 or below hides the sprite, and the label then keeps its old text.
        sprite->GetObject().SetActive(count > 0);
        if (count > 0)
            label->SetText(std::to_string(count));
    }
}

void ChallengeManager::RemoveEventChallenge(const Shared<ChallengeBasic>& challenge)
{
    // Compares pointers and not ids, so the caller must pass the object that is listed now. Merge
    // puts a new object in the list for an id that it already holds.
    if (const auto found = std::ranges::find(EventChallenges, challenge); found != EventChallenges.end())
        EventChallenges.erase(found);
    User::Instance()->Delete(keys::kChallengeBest(challenge->m_ChallengeID));
    SaveChallengeCache();
}

// May be called at any time: before the first frame the request is only noted, and OnFirstFrame
// carries it out.
void ChallengeManager::ResetDailyStats()
{
    if (Stats)
        Stats->ResetDailyStats();
    else
        m_NeedToResetDailyStats = true;
}

}  // namespace grumm
