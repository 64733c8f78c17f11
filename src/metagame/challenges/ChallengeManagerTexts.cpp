/*
 * Builds the wording and finds the picture for a challenge. The summaries start from the goal
 * type's name, which selects a text in GoalSummary, and the tier or the daily challenge supplies
 * the target. Pictures arrive through a callback from a routine, which takes them from the shipped
 * resources, from the copy kept on the challenge or from a download.
 */
#include "metagame/challenges/ChallengeManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

using namespace TessNetClient::GrummRumble2::Challenge;
using EventChallenge = ChallengeManager::EventChallenge;

std::string ChallengeManager::GoalSummary(std::string_view goalType)
{
    // Indexed by the value of ChallengeGoalType, so the two must keep the same order and length:
    // Morwen is value 8 and finds the ninth entry. A new goal type needs its entry at the same
    // place.
    static constexpr std::string_view kSummaries[] = {"",
                                                      "",
                                                      "",
                                                      "NEED_GRIND_SUMMAY",
                                                      "NEED_TRAINS_SUMMARY",
                                                      "NEED_AIR_SUMMARY",
                                                      "NEED_BOARDS_SUMMARY",
                                                      "NEED_POWERUP_SUMMARY",
                                                      "NEED_MORWEN_SUMMARY",
                                                      "NEED_PIPES_SUMMARY",
                                                      "NEED_OBSTACLE_SUMMAY"};
    const std::optional<ChallengeGoalType> goal = ParseEnum<ChallengeGoalType>(goalType);
    return std::string(goal ? kSummaries[size_t(*goal)] : "NO_SUMMARY");
}

std::string ChallengeManager::GetSummary(const EventChallenge& challenge, EventReward tier) const
{
    const std::string summary = GoalSummary(challenge.m_GoalType);
    switch (tier) {
    case EventReward::Bronze: return Replace(summary, "#", std::to_string(challenge.m_TargetValueBronze));
    case EventReward::Silver: return Replace(summary, "#", std::to_string(challenge.m_TargetValueSilver));
    // Gold has no target field of its own name: m_TargetValue is the one that CheckStatsForRewards
    // tests for gold too.
    case EventReward::Gold: return Replace(summary, "#", std::to_string(challenge.m_TargetValue));
    }
    return summary;
}

std::string ChallengeManager::GetSummary(const DailyChallenge& challenge) const
{
    return Replace(GoalSummary(challenge.m_GoalType), "#", std::to_string(challenge.m_TargetValue));
}

std::string ChallengeManager::GetConditionalEventSummary(const EventChallenge& challenge, bool) const
{
    std::string summary = challenge.m_ChallengeSummary;
    if (!challenge.m_InSingleRun)
        return summary;
    // Closes the sentence before the condition is added, without doubling a full stop: "Grind far"
    // and "Grind far." both become "Grind far." and then the condition.
    if (!summary.ends_with('.'))
        summary += ".";
    return summary + " " + Localise(LocalisationEnum::Condition_SingleRun);
}

// Pictures

void ChallengeManager::GetEventChallengeThumbnail(Shared<EventChallenge> challenge, Callback<Ref<Texture>> callback)
{
    if (!callback) {
        Log::Error("Unable to load event challenge thumbnail, must provide a callback method.");
        return;
    }
    StartRoutine(LoadThumbnail(std::move(challenge), std::move(callback)));
}

Routine ChallengeManager::LoadThumbnail(Shared<EventChallenge> challenge, Callback<Ref<Texture>> callback)
{
    // Waiting first means that the callback never runs inside the call that asked, even when the
    // picture is already at hand.
    co_yield Wait::Frame();
    if (challenge->m_ImageURL.empty()) {
        // The goal type names a file only when it is one of ours.
        const bool isGoal = ParseEnum<ChallengeGoalType>(challenge->m_GoalType).has_value();
        Log::Warning("Attempting to load challenge thumbnail: EventImages/EventImage_" + challenge->m_GoalType);
        const std::string path = isGoal ? "EventImages/EventImage_" + challenge->m_GoalType : std::string();
        Ref<Texture> picture = isGoal ? Resources::Load<Texture>(path) : nullptr;
        // The default serves both a goal type that is not known and a known one whose picture does
        // not load.
        callback(picture ? picture : Resources::Load<Texture>(kDefaultPicture));
        co_return;
    }
    // Filled by an earlier download of the same challenge object. Requests that start before that
    // download ends each fetch the picture themselves.
    if (challenge->Picture) {
        callback(challenge->Picture);
        co_return;
    }
    WebRequest download = WebRequest::Get(challenge->m_ImageURL);
    while (!download.IsDone())
        co_yield Wait::Frame();
    // The bytes are decoded only after a download without error, so a null picture covers both
    // failures, and the log line below tells them apart.
    const Ref<Texture> picture = download.Error().empty() ? Texture::Decode(download.Bytes()) : nullptr;
    if (!picture) {
        const std::string error = download.Error().empty() ? "not a picture" : download.Error();
        Log::Warning("[UI] Error downloading image at url:" + challenge->m_ImageURL + "  error: " + error);
        // Picture stays empty on this path, so a later request tries the download again.
        co_return;
    }
    picture->SetName(challenge->m_ChallengeName);
    challenge->Picture = picture;
    callback(picture);
}

}  // namespace grumm
