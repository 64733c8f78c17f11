/*
 * Counts events by comparing the game with what the previous Update saw. The members carry that
 * memory from call to call, while the counters belong to the caller and are added to, except for
 * the distance, which is overwritten. What begins and ends between two calls goes unseen, and
 * without a game or a hero nothing is touched.
 */
#include "sim/Tally.h"

#include "endless/EndlessTrackController.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "metagame/hunts/WeeklyHuntMgr.h"

namespace grumm::sim {
namespace {

// True only on the call where `now` turns true: false, true, true, false gives false, true, false,
// false.
bool Rises(bool& before, bool now)
{
    return !std::exchange(before, now) && now;
}

// Nothing on a transition.
std::optional<std::pair<int, int>> SubThemeUnderHero(const GameController& game)
{
    const Ref<TrackNode> node = game.endlessTrackController->CurrentNode();
    const EndlessTrackNodeData* data = node ? GetEndlessUserData(*node) : nullptr;
    if (!data || data->themeDescriptor.IsTransition())
        return std::nullopt;
    return std::pair(data->themeDescriptor.ThemeIndex(), data->themeDescriptor.SubThemeIndex());
}

}  // namespace

void Tally::Update(Counters& counters)
{
    using enum GameController::State;

    const Ref<GameController> game = GameController::Instance();
    const Ref<GrummController> hero = GrummController::Instance();
    if (!game || !hero)
        return;

    counters.distance = hero->Distance();
    counters.runs += Rises(m_WasOnResults, game->state() == Result);
    counters.deaths += Rises(m_WasCrashed, hero->GrummState() == GrummController::eState::Damaged);
    // The exchange runs on each call and keeps the memory fresh. A battle counts only when Boss
    // gives way directly to Endless, so one that ends on the results does not.
    counters.bossBattles += std::exchange(m_WasAtBoss, game->state() == Boss) && game->state() == Endless;

    // A step of the tutorial that went wrong puts him back behind its hint: he is suddenly further back on the track.
    const bool isInTutorial = game->state() == Endless && !game->tutorialComplete();
    const std::optional<float> along = isInTutorial ? std::optional(hero->GetGrummCollisionFront().z) : std::nullopt;
    // Both positions must be known, so the first frame of a tutorial is compared with nothing.
    // From 42 to 30 counts one.
    counters.putbacks += m_TutorialPosition && along && *along < *m_TutorialPosition;
    m_TutorialPosition = along;

    if (const Ref<WeeklyHuntMgr> hunts = WeeklyHuntMgr::Instance()) {
        const HuntWeek* week = hunts->FindActiveHuntWeek();
        const int progress = week ? week->Progress() : 0;
        // Only growth within the same week counts: from 3 to 5 adds 2. A week seen for the first
        // time just sets the base, whatever progress it already has.
        if (week && week == m_HuntWeek && progress > m_HuntProgress)
            counters.huntTokens += progress - m_HuntProgress;
        m_HuntWeek = week;
        m_HuntProgress = progress;
    }

    if (!game->IsInRun()) {
        m_SubTheme.reset();
    } else if (const auto subTheme = SubThemeUnderHero(*game)) {
        // A transition leaves m_SubTheme alone, so a change across one counts once, and a return
        // to the same sub-theme not at all.
        counters.themeChanges += m_SubTheme && m_SubTheme != subTheme;
        m_SubTheme = subTheme;
    }
}

}  // namespace grumm::sim
