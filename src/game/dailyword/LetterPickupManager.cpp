/*
 * Chooses the word of the day, tracks its letters and keeps the streak of completed words. A word
 * comes from the saved profile, the server or the fallback list, in that order of preference, and
 * each source ends in SetDailyWord, which fills the members and saves them. A word that is new
 * also passes through BeginNewWord, which settles the streak and clears the progress. From then on
 * LetterCollected advances the word until CompleteWord records the finish that the next streak is
 * judged by.
 */
#include "game/dailyword/LetterPickupManager.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/config/TessNetTime.h"
#include "TessNet/wire/GrummRumble2/DailyChallenge.h"
#include "game/GameController.h"
#include "metagame/missions/MissionManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "track/objects/pickups/PlaceholderPickupMgr.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {

namespace {

constexpr float kSecondsToWaitForServer = 30;
constexpr int64_t kMillisecondsInADay = 86'400'000;

bool IsSpellable(std::string_view word)
{
    return LetterPickupManager::Unspellable(word).empty();
}

// Why the server's word of the day cannot be taken up; empty when it can. A word lasts for its day, which ends within
// a day and the widest time zone's offset.
std::string Unusable(const TessNetClient::GrummRumble2::DailyChallenge::DailyChallengeResponse* response)
{
    constexpr int kLongestDaySeconds = 2 * 86'400;
    // Borrows the message for an empty word, which is never an empty string, so a missing response
    // counts as unusable.
    if (!response)
        return LetterPickupManager::Unspellable("");
    if (response->DayOfYear < 1 || response->DayOfYear > 366)
        return Format("Its day of the year is {0}.", response->DayOfYear);
    if (response->SecondsRemaining < 0 || response->SecondsRemaining > kLongestDaySeconds)
        return Format("It has {0} seconds left.", response->SecondsRemaining);
    return LetterPickupManager::Unspellable(response->DailyWord);
}

void LogMetric(std::string key, std::string value)
{
    MetricsManager::LogEventWithParameters("Daily Word", {{std::move(key), std::move(value)}});
}

}  // namespace

// Each letter has a model of its own, and there are models for A to Z alone.
std::string LetterPickupManager::Unspellable(std::string_view word)
{
    // Tested by range, so that accented letters and UTF-8 bytes fail whatever the locale.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (word.size() > size_t(kLongestWord))
        return Format("The word is longer than {0} letters.", kLongestWord);
    // The test for an empty word is needed because all_of is true for an empty range.
    return !word.empty() && std::ranges::all_of(word, isLetter) ? "" : "The word is not A to Z.";
}

DESCRIBE(LetterPickupManager)
{
    FIELD(m_WordCompleteSound);
    FIELD(m_BossUnlockSound);
    FIELD(DailyChallengeIndex);
    METHOD(OnServerUnresponsiveCheckCallback);
}

// Collected letters stand between the two marks: "CAT" with two collected gives "[FAB600]C A [-]T
// ". With none collected the text has no marks.
std::string LetterPickupManager::WordToHUD(std::string_view word) const
{
    std::string text = m_letterProgress > 0 ? "[FAB600]" : "";
    for (int i = 0; const char letter : word) {
        if (i++ == m_letterProgress && m_letterProgress > 0)
            text += "[-]";
        text += {letter, ' '};
    }
    return text;
}

std::string LetterPickupManager::GetDailyChallengeTimeRemain() const
{
    return Localise("DailyChallenge_TimeVar",
                    TimespanExtension::ToReadableString(WordExpiryTimeUTC - TessNetTime::UtcNow()));
}

// Maps the streak to a reward that exists. With seven rewards a streak of 9 gives 6, and -1 gives
// 0. Taking the maximum last keeps the result from being negative even for an empty list.
int LetterPickupManager::DailyChallengeIndexSafe() const
{
    const int last = int(GameController::Instance()->dailyRewards.size()) - 1;
    return std::max(0, std::min(DailyChallengeIndex, last));
}

// Returns -1 when the day's reward is something other than coins.
int LetterPickupManager::GetRewardValue() const
{
    const auto& reward = GameController::Instance()->dailyRewards.at(size_t(DailyChallengeIndexSafe()));
    return reward.rewardType == GameController::ERewardType::kRewardCoins ? reward.quantity : -1;
}

bool LetterPickupManager::HasRewardBeenGiven() const
{
    return User::Instance()->Get(keys::kDailyWordPrizeAwarded);
}

void LetterPickupManager::OnFirstFrame()
{
    GameController::Instance()->PauseCallback.Subscribe(this, &LetterPickupManager::ApplicationPause);
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &LetterPickupManager::RefreshDailyWordData);
}

void LetterPickupManager::ApplicationPause(bool paused)
{
    if (!paused)
        GetWordFromServer();
}

void LetterPickupManager::RefreshDailyWordData()
{
    // Takes up a word from the downloaded profile if it is still valid. No fallback is made yet,
    // because the server is about to be asked.
    HandleResponse(nullptr, false);
    GetWordFromServer();
}

void LetterPickupManager::GetWordFromServer()
{
    // Set before the early return below, which does no harm: the callback acts only if no word is
    // ready by then.
    Invoke("OnServerUnresponsiveCheckCallback", kSecondsToWaitForServer);

    const TimeSpan left = WordExpiryTimeUTC - TessNetTime::UtcNow();
    // An index of -1 means no word has been taken up, so the server is asked whatever the expiry
    // says.
    if (DailyChallengeIndex != -1 && left > TimeSpan::Zero()) {
        Log::Info(
            Format("[DailyWord] We dont need to get a new daily word. Time remain = {0} DailyChallengeIndex = {1}",
                   left.TotalSeconds(), DailyChallengeIndex));
        return;
    }

    Log::Info("[DailyWord] Getting new daily word from server");
    const auto request = std::make_shared<TessNetClient::GrummRumble2::DailyChallenge::DailyChallengeRequest>();
    const DateTime now = DateTime::UtcNow();
    // Local time minus UTC in milliseconds: two hours ahead of UTC gives 7200000.
    request->TimeZoneOffset = TruncateToLong((now.ToLocalTime() - now).TotalMilliseconds());
    GameController::tessNetter()->Ask(request, Callback<TessNetRequest&>(this, &LetterPickupManager::OnServerReplied));
}

void LetterPickupManager::OnServerReplied(TessNetRequest& request)
{
    const Shared<Response> response = request.tessnetError ? nullptr : request.ResponseAs<Response>();
    const std::string reason = request.tessnetError ? request.tessnetError->message : Unusable(response.get());
    if (!reason.empty())
        Log::Error("[DailyWord] Could not get daily challenge from server. " + reason);
    // An error or an unusable word is passed on as null, which leads to the fallback instead.
    HandleResponse(reason.empty() ? response.get() : nullptr, true);
}

void LetterPickupManager::OnServerUnresponsiveCheckCallback()
{
    if (!m_wordReady)
        HandleResponse(nullptr, true);
}

void LetterPickupManager::HandleResponse(const Response* response, bool makeFallback)
{
    // A saved word that is still valid wins over the reply. A reply that arrives after a fallback
    // was taken therefore does not replace that word or wipe its progress.
    if (RestoreSavedWord())
        return;
    if (response)
        SetDailyWord(response->DailyWord, response->DayOfYear,
                     TessNetTime::UtcNow().AddSeconds(response->SecondsRemaining), true);
    else if (makeFallback)
        TakeFallbackWord();
}

bool LetterPickupManager::RestoreSavedWord()
{
    const User& user = *User::Instance();
    const DateTime expiry = TessNetTime::ConvertToDateTime(user.Get(keys::kDailyWordExpiry), true);
    std::string word = user.Get(keys::kDailyWord);
    if (expiry <= TessNetTime::UtcNow() || !IsSpellable(word))
        return false;
    // Passing false keeps the saved progress and leaves the streak untouched.
    SetDailyWord(std::move(word), user.Get(keys::kDailyWordDay), expiry, false);
    return true;
}

void LetterPickupManager::TakeFallbackWord()
{
    const auto& words = GRR2GlobalConfig::DailyWordFallbacks;
    // Steps through the list and wraps round: with three words, a saved 2 gives (2 + 1) % 3 = 0.
    // The new index is saved, so the next fallback is a different word as long as the list has
    // more than one.
    const size_t id = (size_t(User::Instance()->Get(keys::kDailyWordFallback)) + 1) % words.size();
    User::Instance()->Set(keys::kDailyWordFallback, int(id));

    const DateTime now = TessNetTime::UtcNow();
    // The word lasts until the player's own midnight. At 20:00 UTC, two hours ahead, it is 22:00
    // local time and the expiry becomes 21:59:59 UTC.
    const DateTime endOfLocalDay = now.ToLocalTime().Date() + TimeSpan(23, 59, 59);
    SetDailyWord(std::string(words[id]), now.DayOfYear(), endOfLocalDay.ToUniversalTime(), true);
}

void LetterPickupManager::SetDailyWord(std::string word, int day, DateTime expiry, bool isNew)
{
    User& user = *User::Instance();
    // Loaded before BeginNewWord runs, as UpdateStreak counts on from this value.
    DailyChallengeIndex = user.Get(keys::kDailyWordStreak);
    m_currentWord = std::move(word);
    m_WordDayOfYear = day;
    WordExpiryTimeUTC = expiry;
    m_wordReady = true;

    // A restored word takes its saved count, held between 0 and the word's length, so a stale
    // count cannot point past its end.
    if (isNew)
        BeginNewWord();
    else
        m_letterProgress = std::clamp(user.Get(keys::kDailyWordProgress), 0, WordLength());
    if (const Ref<PlaceholderPickupMgr> placeholders = PlaceholderPickupMgr::Instance())
        placeholders->OverrideMaxPickups(ePickups::LetterPickup, WordLength());

    user.Set(keys::kDailyWord, m_currentWord);
    user.Set(keys::kDailyWordDay, day);
    user.Set(keys::kDailyWordExpiry, TessNetTime::ConvertToEpoch(expiry, true));
    Log::Info(
        Format("[DailyWord] Word Loaded Word:{0} DayOfYear:{1} ExpiresUTC:{2}", m_currentWord, day, expiry.ToString()));
}

void LetterPickupManager::BeginNewWord()
{
    User& user = *User::Instance();
    user.Set(keys::kDailyWordPrizeAwarded, false);
    LogMetric("Start", "1");
    // Must run before kDailyWordLastComplete is cleared below; otherwise each new word would break
    // the streak.
    UpdateStreak();

    m_letterProgress = 0;
    user.Set(keys::kDailyWordLastComplete, false);
    user.Set(keys::kDailyWordProgress, 0);
    user.Set(keys::kBossUnlocked, false);
}

void LetterPickupManager::UpdateStreak()
{
    User& user = *User::Instance();
    const int64_t aDayAgo = DateTime::UtcNow().ToEpochMilliseconds() - kMillisecondsInADay;
    // A word completed 20 hours ago lies after aDayAgo and takes a streak of 3 to 4. One completed
    // 25 hours ago, or left unfinished, ends it.
    if (user.Get(keys::kDailyWordLastComplete) && aDayAgo < user.Get(keys::kDailyWordLastCompleteTime)) {
        ++DailyChallengeIndex;
        QWAchievementManager::Instance()->CompleteChallengeTriple(DailyChallengeIndex, "Rank{0}_WordWizard");
    } else {
        // The exchange logs the length of the streak that ended and sets it to 0 in one step.
        LogMetric("Streak", std::to_string(std::exchange(DailyChallengeIndex, 0)));
    }
    user.Set(keys::kDailyWordStreak, DailyChallengeIndex);
}

void LetterPickupManager::LetterCollected()
{
    // Letters picked up after the word is complete are logged and ignored, so the completion steps
    // are not run again.
    if (m_letterProgress >= WordLength()) {
        Log::Error(Format("[DailyWord] Already collected all letters for todays word. Progress: {0} Word: {1}",
                          m_letterProgress, m_currentWord));
        return;
    }

    m_CollectedThisRun = true;
    ++m_letterProgress;
    // Follows the increment, since the toast is built from the new count, and comes before
    // CompleteWord, so the word's toast is queued ahead of the boss message.
    ShowProgress();
    User::Instance()->Set(keys::kDailyWordProgress, m_letterProgress);
    if (TodayComplete())
        CompleteWord();
}

void LetterPickupManager::ShowProgress()
{
    const std::string collected = m_currentWord.substr(0, size_t(m_letterProgress));
    Log::Info("[DailyWord] Current word progress : " + collected);
    // The front text still holds the whole word, with the mark where the missing letters begin:
    // "CAT" with two collected gives "CA[ffffff01]T".
    const std::string front = collected + "[ffffff01]" + m_currentWord.substr(collected.size());
    const AudioPoolClip* sound = TodayComplete() ? &m_WordCompleteSound : nullptr;
    ToastManager::Instance()->QueueToast(ToastMessageData::CreateDailyWord(front, m_currentWord, {}, sound));
}

void LetterPickupManager::CompleteWord()
{
    // What the next word's streak is judged by: a word completed within a day before it carries the streak on.
    User& user = *User::Instance();
    user.Set(keys::kDailyWordLastComplete, true);
    // Uses the same clock as UpdateStreak, which compares this time with its own in milliseconds.
    user.Set(keys::kDailyWordLastCompleteTime, DateTime::UtcNow().ToEpochMilliseconds());

    LogMetric("Complete", "1");
    ToastManager::Instance()->QueueToast(
        ToastMessageData::CreateMessage(Localise("BossUnlocked"), {}, {}, &m_BossUnlockSound));
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_completeDailyChallenge);
    // Raised last, so listeners find the completion already stored in the profile.
    OnWordComplete.Raise();
}

}  // namespace grumm
