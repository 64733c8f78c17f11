#pragma once

#include "base/SingletonComponent.h"
#include "engine/core/DateTime.h"
#include "presentation/audio/AudioPoolClip.h"

namespace TessNetClient {
struct TessNetRequest;
}

namespace TessNetClient::GrummRumble2::DailyChallenge {
struct DailyChallengeResponse;
}

namespace grumm {

// The word of the day, whose letters lie on the track one at a time and are remembered from run to run. Completing it
// unlocks the boss. It comes from the back end, or else from a fixed list, and holds only the letters A to Z.
class LetterPickupManager : public SingletonComponent<LetterPickupManager> {
    TYPE(LetterPickupManager, SingletonComponent<LetterPickupManager>);

public:
    // A word is a few letters at most, as each lies on the track in turn.
    static constexpr int kLongestWord = 16;

    // Why the word cannot be spelled on the track; empty when it can.
    static std::string Unspellable(std::string_view word);

    bool WordAvailable() const { return m_wordReady; }
    bool WordActive() const { return m_wordReady && m_letterProgress < WordLength(); }
    bool TodayComplete() const { return m_wordReady && m_letterProgress >= WordLength(); }
    const std::string& CurrentWord() const { return m_currentWord; }
    // The letters collected.
    int Progress() const { return m_letterProgress; }
    // The one to collect next. Throws unless the word is active.
    char GetCurrentLetter() const { return m_currentWord.at(size_t(m_letterProgress)); }
    int WordDayOfYear() const { return m_WordDayOfYear; }
    bool CollectedLetterThisRun() const { return m_CollectedThisRun; }
    // The word's letters spaced out, the collected ones in gold.
    std::string WordToHUD(std::string_view word) const;
    std::string GetDailyChallengeTimeRemain() const;

    // The streak of days, with today once it is complete.
    int DailyChallengeDaysCompleted() const { return DailyChallengeIndex + (TodayComplete() ? 1 : 0); }
    // The streak as an index of the game's daily rewards.
    int DailyChallengeIndexSafe() const;
    // Today's coins; -1 when the reward is a super mystery box.
    int GetRewardValue() const;
    bool HasRewardBeenGiven() const;

    // Restores the saved word unless it has expired, and then asks the server if it has.
    void RefreshDailyWordData();
    void LetterCollected();
    void ResetPerRunValues() { m_CollectedThisRun = false; }

    Event<> OnWordComplete;
    DateTime WordExpiryTimeUTC;    // on the server's clock
    int DailyChallengeIndex = -1;  // the streak; -1 until a word is loaded

private:
    using Response = TessNetClient::GrummRumble2::DailyChallenge::DailyChallengeResponse;

    void OnFirstFrame() override;
    int WordLength() const { return int(m_currentWord.size()); }
    void ApplicationPause(bool paused);
    void GetWordFromServer();
    void OnServerReplied(TessNetClient::TessNetRequest& request);
    void OnServerUnresponsiveCheckCallback();
    void HandleResponse(const Response* response, bool makeFallback);
    bool RestoreSavedWord();
    void TakeFallbackWord();
    void SetDailyWord(std::string word, int day, DateTime expiry, bool isNew);
    void BeginNewWord();
    void UpdateStreak();
    void ShowProgress();
    void CompleteWord();

    AudioPoolClip m_WordCompleteSound;
    AudioPoolClip m_BossUnlockSound;

    std::string m_currentWord;
    int m_letterProgress = 0;
    bool m_wordReady = false;
    int m_WordDayOfYear = -1;
    bool m_CollectedThisRun = false;
};

}  // namespace grumm
