/*
 * Passes sign-in, achievement progress and scores on to a replaceable game service, using two
 * authored tables to turn the game's names into the service's IDs. SignIn starts a routine, and
 * the service's answer arrives in OnSignInResult, which sets m_Loggedin and on success requests
 * the player's achievement list. Reports check m_Loggedin before they reach the service, and their
 * results are only logged.
 */
#include "services/achievements/QWAchievementManager.h"

#include "debugconsole/Starwick.h"
#include "engine/core/Find.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/LocalGameService.h"

namespace grumm {
namespace {

constexpr int kRanks = 3;

void Trace(std::string_view text)
{
    Starwick::Log(Format("[Achievment]{0}", text));
}

void TraceAnswer(std::string_view text, bool answer)
{
    Trace(Format("{0}{1}", text, answer ? "True" : "False"));
}

}  // namespace

DESCRIBE(FAchievement)
{
    FIELD(m_Name);
    FIELD(m_ID);
    FIELD(m_LocalisationID);
    FIELD(m_Count);
    FIELD(m_CountScale);
}

DESCRIBE(FLeaderboard)
{
    FIELD(m_Name);
    FIELD(m_ID);
    FIELD(m_LocalisationID);
}

DESCRIBE(QWAchievementManager)
{
    FIELD(m_Achievements);
    FIELD(m_Leaderboards);
}

void QWAchievementManager::OnCreated()
{
    Super::OnCreated();
    // Other methods use m_Service without a null check, so one has to exist from creation on;
    // SetService can exchange it later.
    m_Service = std::make_unique<LocalGameService>();
}

bool QWAchievementManager::SignIn(AchievmentCallback callback)
{
    if (!IsServiceAvailable())
        return false;
    StartRoutine(Authenticate(std::move(callback)));
    return true;
}

Routine QWAchievementManager::Authenticate(AchievmentCallback callback)
{
    m_LoggingIn = true;
    m_Callback = callback;
    // The flag and the callback are in place before the service is asked, so OnSignInResult finds
    // both however quickly the answer comes.
    co_yield Wait::Frame();
    m_Service->Authenticate({this, &QWAchievementManager::OnSignInResult});
}

void QWAchievementManager::OnSignInResult(bool success)
{
    m_LoggingIn = false;
    m_Loggedin = success;
    User::Instance()->Set(keys::kWantsGameService, success);
    // Requested before the callback runs: LocalGameService answers within the call, so with it the
    // callback already finds m_AchievementList filled.
    if (success)
        m_Service->LoadAchievements({this, &QWAchievementManager::OnAchievementsLoaded});
    // The member is emptied before the call, so a callback that starts another sign-in does not
    // have its new callback wiped afterwards.
    std::exchange(m_Callback, {})(success);
    TraceAnswer("Got Login Response: ", success);
}

void QWAchievementManager::OnAchievementsLoaded(std::span<const IGameService::Achievement> achievements)
{
    // The span only views the service's data, so the entries are copied, replacing the former
    // list.
    m_AchievementList.assign(achievements.begin(), achievements.end());
    Trace(Format("Loaded Achievements: {0}", achievements.size()));
}

void QWAchievementManager::SignOut()
{
    m_Service->SignOut();
    m_Loggedin = m_LoggingIn = false;
    User::Instance()->Set(keys::kWantsGameService, false);
}

void QWAchievementManager::CompleteChallenge(std::string_view name)
{
    if (const FAchievement* achievement = FindReportable(name)) {
        Trace(name);
        Report(*achievement, 100);
    }
}

// Reports current as a percentage of m_Count times m_CountScale. With a count of 50 and a scale of
// 2, a current of 25 gives 100 / 50 * 25 / 2 = 25 percent. Nothing is clamped here: 150 gives 150
// percent.
void QWAchievementManager::CompleteChallenge(std::string_view name, int current)
{
    if (const FAchievement* achievement = FindReportable(name))
        Report(*achievement, 100 / float(achievement->m_Count) * float(current) / float(achievement->m_CountScale));
}

void QWAchievementManager::CompleteChallengeTriple(const Setting<int>& counter, std::string_view nameFormat)
{
    // The increment happens before the other overload tests m_Loggedin, which is why the counter
    // advances while signed out too.
    CompleteChallengeTriple(User::Instance()->Increment(counter), nameFormat);
}

void QWAchievementManager::CompleteChallengeTriple(int current, std::string_view nameFormat)
{
    // Every rank gets the same value, and its own count makes the difference: with counts of 10,
    // 50 and 100 and a scale of 1, a current of 10 reports 100, 20 and 10 percent.
    for (int rank = 1; m_Loggedin && rank <= kRanks; ++rank)
        CompleteChallenge(Format(nameFormat, rank), current);
}

// Being signed out or having no name is an ordinary case and stays silent, while a name absent
// from the table is logged as an error. The result points into m_Achievements, so it must not
// outlive a change to that vector.
const FAchievement* QWAchievementManager::FindReportable(std::string_view name) const
{
    if (!m_Loggedin || name.empty())
        return nullptr;
    const FAchievement* achievement = GetAchievement(name);
    if (!achievement)
        Starwick::LogError(Format("[Achievment]Connot find Achievement {0}", name));
    return achievement;
}

void QWAchievementManager::Report(const FAchievement& achievement, double percent)
{
    m_Service->ReportProgress(achievement.m_ID, percent, {this, &QWAchievementManager::OnReported});
}

// Scores are answered here as well as achievements, so this trace does not tell which of them was
// reported.
void QWAchievementManager::OnReported(bool success)
{
    TraceAnswer("OnUnlockAC ", success);
}

void QWAchievementManager::UpdateLeaderboard(std::string_view name, int64_t score)
{
    if (!m_Loggedin)
        return;
    if (const FLeaderboard* leaderboard = GetLeaderboard(name))
        m_Service->ReportScore(leaderboard->m_ID, score, {this, &QWAchievementManager::OnReported});
    else
        Starwick::LogError(Format("[Achievment]Connot find Leaderboard {0}", name));
}

const FAchievement* QWAchievementManager::GetAchievement(std::string_view name) const
{
    return FindOrNull(m_Achievements, name, &FAchievement::m_Name);
}

const FAchievement* QWAchievementManager::GetAchievementById(std::string_view id) const
{
    return FindOrNull(m_Achievements, id, &FAchievement::m_ID);
}

// Searches what the service sent, not the authored table, so it finds nothing until a list has
// been loaded.
const IGameService::Achievement* QWAchievementManager::GetIAchievement(std::string_view id) const
{
    return FindOrNull(m_AchievementList, id, &IGameService::Achievement::id);
}

const FLeaderboard* QWAchievementManager::GetLeaderboard(std::string_view name) const
{
    return FindOrNull(m_Leaderboards, name, &FLeaderboard::m_Name);
}

std::optional<std::string> QWAchievementManager::GetLeaderboardId(LeaderboardType type) const
{
    // The enumerator's own spelling is the lookup key, so renaming one requires the same change in
    // the authored m_Name.
    if (const FLeaderboard* leaderboard = GetLeaderboard(EnumName(type)))
        return leaderboard->m_ID;
    Log::Error(Format("[Achievement]Could not find leaderboard with friendly name '{0}'.", EnumName(type)));
    return std::nullopt;
}

void QWAchievementManager::OnScoresLoaded(std::span<const IGameService::Score> scores)
{
    // Without a leaderboard there is no name to file the scores under, and they are dropped;
    // otherwise they replace the earlier ones.
    if (!m_Leaderboards.empty())
        m_ScoreList[m_Leaderboards.front().m_Name].assign(scores.begin(), scores.end());
}

void QWAchievementManager::ShowAchievements()
{
    if (m_Loggedin)
        m_Service->ShowAchievements();
}

void QWAchievementManager::ShowLeaderboards()
{
    if (m_Loggedin)
        m_Service->ShowLeaderboards();
}

}  // namespace grumm
