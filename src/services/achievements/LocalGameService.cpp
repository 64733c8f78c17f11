/*
 * Plays the game service on the device itself, for a single player whose achievements and best
 * scores live in two text prefs. Authenticate opens the way: it reads the prefs into memory once,
 * and the reports and queries then depend on m_IsSignedIn. Each report updates the memory and
 * writes both prefs back in full. Callbacks run inside the call, and the two views are plain
 * message boxes.
 */
#include "services/achievements/LocalGameService.h"

#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "profile/accounts/StandInSocialNetwork.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include <sstream>

namespace grumm {
namespace {

// Calls the reader with each line's id and value, of lines written as "id value".
template <class Read>
void ForEachLine(std::string_view text, Read read)
{
    // Reading goes by whitespace and not by line, so an id must contain none. It ends at the first
    // pair that does not parse, and the pairs before it are kept.
    std::istringstream lines{std::string(text)};
    std::string id;
    double value = 0;
    while (lines >> id >> value)
        read(id, value);
}

}  // namespace

IGameService::InstallState LocalGameService::Availability() const
{
    // The service counts as installed only when the app was launched with a server's address;
    // without one, signing in fails.
    return Application::Launch().serverUrl.empty() ? InstallState::SERVICE_MISSING : InstallState::SUCCESS;
}

void LocalGameService::Authenticate(Callback<bool> onResult)
{
    m_IsSignedIn = Availability() == InstallState::SUCCESS;
    // Loading comes before any report is taken, since Keep would otherwise overwrite the stored
    // progress with an empty memory.
    if (m_IsSignedIn)
        Load();
    onResult(m_IsSignedIn);
}

std::string LocalGameService::UserName() const
{
    return Prefs::Get(keys::kStandInAccount);
}

void LocalGameService::Load()
{
    // A second sign-in must not read again: the achievements are appended, so each would then be
    // listed twice, and the memory is already up to date.
    if (std::exchange(m_IsLoaded, true))
        return;
    ForEachLine(Prefs::Get(keys::kGameServiceAchievements), [this](const std::string& id, double percent) {
        m_Achievements.push_back({id, percent});
    });
    // Scores pass through a double on the way in, which is exact for whole numbers up to 2^53.
    ForEachLine(Prefs::Get(keys::kGameServiceScores),
                [this](const std::string& id, double score) { m_BestScores[id] = int64_t(score); });
}

void LocalGameService::Keep() const
{
    std::string achievements;
    // Writes the form that ForEachLine reads, one "id value" pair to a line, so the two must
    // change together.
    for (const Achievement& achievement : m_Achievements)
        achievements += Format("{0} {1}\n", achievement.id, achievement.percentCompleted);
    std::string scores;
    for (const auto& [id, score] : m_BestScores)
        scores += Format("{0} {1}\n", id, score);
    Prefs::Set(keys::kGameServiceAchievements, achievements);
    Prefs::Set(keys::kGameServiceScores, scores);
    Prefs::Save();
}

void LocalGameService::ReportProgress(std::string_view id, double percent, Callback<bool> onResult)
{
    if (m_IsSignedIn) {
        const auto known = std::ranges::find(m_Achievements, id, &Achievement::id);
        Achievement& achievement = known != m_Achievements.end() ? *known : m_Achievements.emplace_back();
        // Progress never falls: a report of 40 after 60 leaves 60. A new entry starts at 0, so its
        // first report of 25 gives 25.
        achievement = {std::string(id), std::max(achievement.percentCompleted, percent)};
        Keep();
    }
    onResult(m_IsSignedIn);
}

void LocalGameService::ReportScore(std::string_view id, int64_t score, Callback<bool> onResult)
{
    if (m_IsSignedIn) {
        // A board not seen before starts at 0, so its first positive score becomes the best and a
        // lower one later changes nothing.
        int64_t& best = m_BestScores[std::string(id)];
        best = std::max(best, score);
        Keep();
    }
    onResult(m_IsSignedIn);
}

void LocalGameService::LoadScores(std::string_view id, UserScope, Callback<bool, std::span<const Score>> onLoaded)
{
    std::vector<Score> scores;
    // The scope makes no difference, as there is only one player. A board without a score is a
    // successful load of an empty list; only being signed out reports failure.
    if (const auto best = m_BestScores.find(std::string(id)); m_IsSignedIn && best != m_BestScores.end())
        scores.push_back({std::string(kPlayerId), best->second});
    // The span points into the local vector, so a receiver has to copy what it wants to keep after
    // the callback.
    onLoaded(m_IsSignedIn, scores);
}

void LocalGameService::LoadUsers(std::span<const std::string> ids, Callback<std::span<const Profile>> onLoaded)
{
    std::vector<Profile> profiles;
    // The one known profile is given only if its id was asked for; other ids are left out without
    // an error.
    if (m_IsSignedIn && std::ranges::find(ids, kPlayerId) != ids.end())
        profiles.push_back({std::string(kPlayerId), UserName(), nullptr});
    onLoaded(profiles);
}

// The counts, then the achievements nearest to being won, each by its title as the player reads it.
void LocalGameService::ShowAchievements()
{
    constexpr size_t kShownUnderWay = 3;  // what the message box holds without shrinking its text
    const auto isWon = [](const Achievement& achievement) { return achievement.percentCompleted >= 100; };
    std::vector<Achievement> underWay;
    std::ranges::remove_copy_if(m_Achievements, std::back_inserter(underWay), isWon);
    // The stable sort keeps achievements with equal progress in the order in which they were first
    // reported.
    std::ranges::stable_sort(underWay, std::ranges::greater{}, &Achievement::percentCompleted);
    // Counted before the list is cut to three: of 10 achievements with 6 under way, the text says
    // 4 won and 6 begun, though three are named.
    const int begun = int(underWay.size());
    const int won = int(m_Achievements.size()) - begun;
    std::string lines = Localise("GameService_Progress", won, begun);
    // The minimum matters, because resizing a shorter list to three would add blank achievements.
    underWay.resize(std::min(underWay.size(), kShownUnderWay));
    // The cast drops the fraction, so 99.9 is shown as 99 and an unfinished achievement never
    // reads as 100.
    for (const Achievement& achievement : underWay)
        lines += "\n" + Localise("GameService_UnderWay", TitleOf(achievement.id),
                                 LocaliseNumber((long long)(achievement.percentCompleted)));
    Message::Instance()->DisplaySimpleMessage(Localise("GameService_Achievements"), lines);
}

std::string LocalGameService::TitleOf(const std::string& id)
{
    const FAchievement* achievement = QWAchievementManager::Instance()->GetAchievementById(id);
    // An achievement that the manager does not know, or one without a text id, is shown by its raw
    // id.
    return achievement && !achievement->m_LocalisationID.empty() ? Localise(achievement->m_LocalisationID + "_Title")
                                                                 : id;
}

// Each board goes by its localised name ("GameService_" and its id), never by the id the service knows it by.
void LocalGameService::ShowLeaderboards()
{
    std::string lines = UserName();
    for (const auto& [id, score] : m_BestScores)
        lines += Format("\n{0}: {1}", Localise("GameService_" + id), LocaliseNumber(score));
    // With no scores the player's name would stand alone, so a line says that there are no
    // results.
    if (m_BestScores.empty())
        lines += "\n" + Localise("Leaderboards_NoResults");
    Message::Instance()->DisplaySimpleMessage(Localise("GameService_Leaderboards"), lines);
}

}  // namespace grumm
