#include "sim/Tally.h"

#include "endless/EndlessTrackController.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "metagame/hunts/WeeklyHuntMgr.h"

namespace grumm::sim {
namespace {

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
    counters.bossBattles += std::exchange(m_WasAtBoss, game->state() == Boss) && game->state() == Endless;

    if (const Ref<WeeklyHuntMgr> hunts = WeeklyHuntMgr::Instance()) {
        const HuntWeek* week = hunts->FindActiveHuntWeek();
        const int progress = week ? week->Progress() : 0;
        if (week && week == m_HuntWeek && progress > m_HuntProgress)
            counters.huntTokens += progress - m_HuntProgress;
        m_HuntWeek = week;
        m_HuntProgress = progress;
    }

    if (!game->IsInRun()) {
        m_SubTheme.reset();
    } else if (const auto subTheme = SubThemeUnderHero(*game)) {
        counters.themeChanges += m_SubTheme && m_SubTheme != subTheme;
        m_SubTheme = subTheme;
    }
}

}  // namespace grumm::sim
