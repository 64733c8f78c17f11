#pragma once

#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "base/SingletonComponent.h"
#include "engine/device/Setting.h"
#include "services/achievements/IGameService.h"

namespace grumm {

struct FAchievement {
    RECORD(FAchievement);

    std::string m_Name;  // the game's
    std::string m_ID;    // the service's
    std::string m_LocalisationID;
    int m_Count = 0;  // times the scale, the value that completes it
    int m_CountScale = 1;
};

struct FLeaderboard {
    RECORD(FLeaderboard);

    std::string m_Name;  // a LeaderboardType's
    std::string m_ID;
    std::string m_LocalisationID;
};

// Signs the player in to the platform's game service, and reports achievements and scores to it. While nobody is
// signed in reports are dropped, but the profile's counters still count, so a later report includes the earlier deeds.
class QWAchievementManager : public SingletonComponent<QWAchievementManager> {
    TYPE(QWAchievementManager, SingletonComponent<QWAchievementManager>);

public:
    using AchievmentCallback = Callback<bool>;
    using ServicesInstallState = IGameService::InstallState;
    using LeaderboardType = TessNetClient::GrummRumble2::LeaderboardOverride::LeaderboardType;

    // The setting that says whether the player wants to be signed in. It follows each result, and each sign-out.

    // In place of the local stand-in.
    void SetService(std::unique_ptr<IGameService> service) { m_Service = std::move(service); }
    IGameService& Service() const { return *m_Service; }
    bool IsServiceAvailable() const { return m_Service->Availability() == ServicesInstallState::SUCCESS; }

    bool LoggedIn() const { return m_Loggedin; }
    bool IsLoggingIn() const { return m_LoggingIn; }
    // False when the service is not available, and then the callback is never called.
    bool SignIn(AchievmentCallback callback = {});
    void SignOut();
    std::string GetName() const { return m_Loggedin ? m_Service->UserName() : "Guest"; }

    void CompleteChallenge(std::string_view name);
    void CompleteChallenge(std::string_view name, int current);
    // Report to three ranks, whose names have 1, 2 and 3 for the format's "{0}". The first adds one to its counter.
    void CompleteChallengeTriple(const Setting<int>& counter, std::string_view nameFormat);
    void CompleteChallengeTriple(int current, std::string_view nameFormat);
    void UpdateLeaderboard(std::string_view name, int64_t score);

    // The first match, or null.
    const FAchievement* GetAchievement(std::string_view name) const;
    const IGameService::Achievement* GetIAchievement(std::string_view id) const;
    // The authored achievement that the service knows by this id, or null.
    const FAchievement* GetAchievementById(std::string_view id) const;
    const FLeaderboard* GetLeaderboard(std::string_view name) const;
    std::optional<std::string> GetLeaderboardId(LeaderboardType type) const;
    // Keeps them under the name of the first leaderboard.
    void OnScoresLoaded(std::span<const IGameService::Score> scores);

    void ShowAchievements();
    void ShowLeaderboards();

private:
    void OnCreated() override;
    Routine Authenticate(AchievmentCallback callback);
    void OnSignInResult(bool success);
    void OnAchievementsLoaded(std::span<const IGameService::Achievement> achievements);
    // Null when it cannot be reported.
    const FAchievement* FindReportable(std::string_view name) const;
    void Report(const FAchievement& achievement, double percent);
    void OnReported(bool success);

    std::vector<FAchievement> m_Achievements;
    std::vector<FLeaderboard> m_Leaderboards;

    std::unique_ptr<IGameService> m_Service;
    bool m_Loggedin = false;
    bool m_LoggingIn = false;
    AchievmentCallback m_Callback;
    std::vector<IGameService::Achievement> m_AchievementList;  // as of the last sign-in
    std::map<std::string, std::vector<IGameService::Score>> m_ScoreList;
};

}  // namespace grumm
