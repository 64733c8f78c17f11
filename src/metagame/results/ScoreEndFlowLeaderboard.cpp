/*
 * Fills the friends' strip of the score page. For a logged-in player it requests the friends'
 * leaderboard and turns the answer into tiles, which a routine then lays out and scrolls over the
 * next frames; otherwise it may show the login prompt. The end of a login attempt starts the same
 * path again. The name of the tile to centre on passes through m_MeTransform, which is set before
 * the routine starts and read at its end.
 */
#include "base/scene/Generic.h"
#include "kits/widgets/layout/Arranger.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "metagame/results/ScoreEndFlow.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/user/User.h"
#include "ui/screens/social/LeaderboardTile.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

namespace {

// Centring on a tile needs two tiles on each side of it.
constexpr size_t kFewestToCentre = 6;

}  // namespace

void ScoreEndFlow::_InitialiseTiles()
{
    const bool loggedIn = GrummFacebookMgr::Instance()->IsLoggedIn();
    m_LoggedInGroup->SetActive(loggedIn);
    // Without a social network to sign in with, the strip would offer what cannot work.
    m_LoggedOutGroup->SetActive(!loggedIn && GrummFacebookMgr::IsAvailable());
    m_ErrorGroup->SetActive(false);
    if (loggedIn)
        LeaderboardHelper::GetFriendsLeaderboard(true, {this, &ScoreEndFlow::OnFriendsLeaderboard});
}

void ScoreEndFlow::OnFriendsLeaderboard(const std::optional<LeaderboardHelper::Entries>& answer)
{
    // No answer at all is a failure and leaves earlier tiles in place. An empty list is an answer,
    // and leaves a strip without tiles.
    if (!answer) {
        m_ErrorGroup->SetActive(true);
        return;
    }
    m_MeTransform.clear();
    DestroyScoreTiles();
    LeaderboardHelper::Entries entries = *answer;
    const int best = User::Instance()->BestScore();
    const auto own = std::ranges::find_if(entries, [](const auto& entry) { return entry->IsMe; });
    // The answer may trail the best score kept by the profile. Ranks follow list position, so a
    // raised score is sorted in again: with 900, own 700 and 500, a best of 950 puts the player
    // first.
    if (own != entries.end() && (*own)->Score < best) {
        (*own)->Score = best;
        LeaderboardHelper::DescendingBubbleSortByResultValue(entries);
    }
    for (size_t i = 0; i < entries.size(); ++i)
        AddScoreTile(i, entries[i]);
    // The sort may have moved the player's entry, so it is looked up afresh.
    const auto mine = std::ranges::find_if(entries, [](const auto& entry) { return entry->IsMe; });
    if (entries.size() >= kFewestToCentre && mine != entries.end()) {
        const size_t index = size_t(mine - entries.begin());
        // With 10 entries, index 0 gives 2, 5 stays 5 and 9 gives 7. The size check above also
        // keeps the unsigned subtractions from wrapping.
        const size_t centred = index < 2 ? 2 : index < entries.size() - 2 ? index : entries.size() - 3;
        m_MeTransform = Format("ScoreTile_{0}", centred);
    }
    m_LeaderboardGrid->GetObject().SetActive(true);
    StartRoutine(ArrangeScoreTiles());
}

void ScoreEndFlow::AddScoreTile(size_t index, const Shared<LeaderboardHelper::LeaderboardEntry>& entry)
{
    const Ref<RunCountLeaderboardTile> tile = Instantiate(m_LeaderboardTileTemplate);
    // Must match the format of m_MeTransform, by which the tile is found later. Names count from
    // 0, ranks from 1.
    tile->GetObject().SetName(Format("ScoreTile_{0}", index));
    Generic::ObjectAttach(tile, m_LeaderboardGrid);
    tile->GetTransform().SetLocalScale(Vec3(1));
    const ColourData& colours = entry->IsMe ? m_MeTileColours : m_TileColours;
    tile->Init(entry, 0, int(index) + 1, colours.BgColor, colours.FgColor, {}, {}, Ref<Component>(this));
    tile->GetObject().SetActive(true);
}

Routine ScoreEndFlow::ArrangeScoreTiles()
{
    co_yield Wait::Frame();
    if (const Ref<Arranger> arranger = m_LeaderboardGrid->GetComponent<Arranger>())
        arranger->Reposition();
    const Ref<QWGrid> grid = m_LeaderboardGrid->GetComponent<QWGrid>();
    // A row shorter than its strip rests in the strip's middle, whenever the view resets, and a longer one at its
    // first tile.
    if (const Ref<ScrollCore> view = grid ? grid->ScrollView() : nullptr) {
        // Bounds measured for earlier tiles could misjudge whether this row overflows.
        view->InvalidateBounds();
        view->contentPivot = view->ShouldMoveHorizontally() ? Pivot::Left : Pivot::Center;
    }
    if (grid)
        grid->ResetPosition();
    // Centring follows the reset, which would otherwise move the row back.
    co_yield Wait::Frame();
    if (grid && !m_MeTransform.empty())
        grid->CenterOnChild(m_MeTransform);
}

void ScoreEndFlow::DestroyScoreTiles()
{
    if (m_LeaderboardGrid)
        Generic::DestroyChildren(m_LeaderboardGrid);
}

void ScoreEndFlow::FacebookLoginRequest()
{
    GrummFacebookMgr::Instance()->BeginFacebookLogin([self = Ref(this)](bool success) {
        if (self)
            self->OnLoginEnded(success);
    });
}

// The outcome is not needed, as _InitialiseTiles asks for the login state itself; a failed attempt
// brings the prompt back.
void ScoreEndFlow::OnLoginEnded(bool)
{
    if (IsScreenActive())
        _InitialiseTiles();
}

}  // namespace grumm
