#pragma once

#include "services/achievements/IGameService.h"

namespace grumm {

// Stands in for the game service while the game runs against a server, and is missing otherwise. Like a platform's
// service it keeps the best of what it is told over restarts, in the device store, and knows the player by the
// stand-in account's name. Its views are message boxes.
class LocalGameService : public IGameService {
public:
    InstallState Availability() const override;
    void Authenticate(Callback<bool> onResult) override;
    void SignOut() override { m_IsSignedIn = false; }
    std::string UserName() const override;
    bool IsAuthenticated() const override { return m_IsSignedIn; }

    void LoadAchievements(Callback<std::span<const Achievement>> onLoaded) override { onLoaded(m_Achievements); }
    void ReportProgress(std::string_view id, double percent, Callback<bool> onResult) override;
    void ReportScore(std::string_view id, int64_t score, Callback<bool> onResult) override;
    // The player's own best is the only score it knows.
    void LoadScores(std::string_view id, UserScope scope, Callback<bool, std::span<const Score>> onLoaded) override;
    void LoadUsers(std::span<const std::string> ids, Callback<std::span<const Profile>> onLoaded) override;

    void ShowAchievements() override;
    void ShowLeaderboards() override;

    static constexpr std::string_view kPlayerId = "local-player";
    // The device store's keys of what it was told: lines of id and value.

private:
    static std::string TitleOf(const std::string& id);
    void Load();
    void Keep() const;

    bool m_IsSignedIn = false;
    bool m_IsLoaded = false;
    std::vector<Achievement> m_Achievements;
    std::map<std::string, int64_t> m_BestScores;
};

}  // namespace grumm
