/*
 * Builds the friends' list from two replies in turn: the scores are fetched first and kept in
 * m_Entries, then the run counts, and only with both does BuildList make the rows. Each row's
 * callbacks share the counter object of its friend, so a collect that sets the count to zero is
 * seen by the next press on that row. Collect pays only after an answer without an error, whereas
 * a poke is recorded at once.
 */
#include "ui/screens/social/FriendsPage.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/config/TessNetTime.h"
#include "TessNet/wire/GrummRumble2/FriendInteraction.h"
#include "base/scene/Generic.h"
#include "game/GameController.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/layout/Table.h"
#include "metagame/badges/BadgeManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/social/LeaderboardTile.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

namespace Game = TessNetClient::GrummRumble2::LeaderboardOverride;

namespace {

// A failed transfer is answered too, so nothing waits for it.
void Ask(Shared<TessNetRequest> request, TessNetRequest::CompleteCallback callback)
{
    // With no sender the request is dropped and the callback does not run, so a collect then
    // leaves the count and the coins as they were.
    if (const Ref<AuthenticatedTessNetter> sender = GameController::tessNetter())
        sender->Ask(std::move(request), std::move(callback));
}

}  // namespace

DESCRIBE(FriendsPage)
{
    FIELD(m_RowColour);
    FIELD(m_MeRowColour);
    FIELD(m_RepositionOffset);
}

void FriendsPage::OnConnected()
{
    SocialPageBase::OnConnected();
    LeaderboardHelper::GetFriendsLeaderboard(true, {this, &FriendsPage::OnLeaderboard});
}

void FriendsPage::OnLeaderboard(const std::optional<LeaderboardHelper::Entries>& entries)
{
    if (!entries) {
        _DisplayError(Localise("LeaderboardsAreUnavailable"), Localise("PleaseCheckYourConnection"));
        return;
    }
    m_Entries = *entries;
    LeaderboardHelper::GetFriendsRunCounts({this, &FriendsPage::OnRunCounts});
}

// No friend has raced yet: the scores are listed all the same, with no races to collect.
void FriendsPage::OnRunCounts(const std::optional<LeaderboardHelper::RunCounts>& counts)
{
    // A missing reply is an error, whereas an empty one is a valid answer; a page that is hidden
    // by the time it arrives builds no rows.
    if (!counts)
        _DisplayError(Localise("Error_LeaderboardRefreshing"), {});
    else if (counts->empty() && m_Entries.empty())
        _DisplayError(Localise("None"), {});
    else if (GetObject().IsActiveInHierarchy())
        BuildList(*counts);
}

void FriendsPage::BuildList(const LeaderboardHelper::RunCounts& counts)
{
    // The list can be built again at a later connection, and the old rows would otherwise stand
    // beside the new ones.
    Generic::DestroyChildren(m_Grid);
    for (size_t position = 0; position < m_Entries.size(); ++position)
        AddRow(position, m_Entries[position], counts);
    if (!m_Entries.empty())
        m_DragControll->SetActive(true);
    // The rows are laid out before the position is reset, and the offset is taken from the
    // position that the reset leaves.
    m_ItemTable->Reposition();
    m_Grid->ResetPosition();
    Transform& grid = m_Grid->GetTransform();
    grid.SetLocalPosition(grid.LocalPosition() - kUp * m_RepositionOffset);
    if (m_LoadingIndicator)
        m_LoadingIndicator->SetActive(false);
    // Comes last, as the badges get their identifiers in each row's Init.
    const Ref<BadgeManager> badges = BadgeManager::Instance();
    if (const Ref<Panel> panel = badges ? GetComponentInParents<Panel>() : nullptr)
        badges->RefreshBadgesForScreen(panel);
}

void FriendsPage::AddRow(size_t position, const Shared<LeaderboardHelper::LeaderboardEntry>& entry,
                         const LeaderboardHelper::RunCounts& counts)
{
    const Ref<SceneObject> row = Instantiate(m_ListTemplate);
    row->SetName(Format("LBEntry_{0}", position));
    Generic::ObjectAttach(row, m_Grid);
    const std::string& identifier = entry->User ? entry->User->Identifier : std::string();
    const auto found = std::ranges::find_if(counts, [&](const Shared<FriendRunCounter>& counter) {
        return counter && counter->User && counter->User->Identifier == identifier;
    });
    // A friend without a counter gets a null one, and so a count of 0 and no poke callback.
    const Shared<FriendRunCounter> counter = found == counts.end() ? nullptr : *found;
    const Callback<> collect(this, [this, counter] { OnCollect(counter); });
    const Callback<> poke = counter && counter->User && !counter->User->Identifier.empty()
                                ? Callback<>(this, [this, counter] { OnPoke(counter); })
                                : Callback<>();
    const ColourData& colours = entry->IsMe ? m_MeRowColour : m_RowColour;
    // Positions start at 0 here and at 1 on the tile: the first entry is named LBEntry_0 and shown
    // as number 1.
    row->GetComponent<RunCountLeaderboardTile>()->Init(entry, counter ? counter->Count : 0, int(position) + 1,
                                                       colours.BgColor, colours.FgColor, collect, poke,
                                                       Ref<Component>(this));
}

// With no races to collect there is nothing to pay, however often the page is opened.
void FriendsPage::OnCollect(const Shared<FriendRunCounter>& counter)
{
    if (!counter || !counter->User || counter->Count <= 0)
        return;
    // The pressed button is noted now, since the answer comes later, when another may be the
    // current one.
    const Ref<Button> button = Button::Current();
    const auto request = std::make_shared<Game::CollectFriendRaceCount>();
    request->Identifiers = {counter->User->Identifier};
    Ask(request, [self = Ref(this), button, counter](TessNetRequest& answered) {
        if (self)
            self->OnCollected(answered, button, counter);
    });
}

// A collect that failed changes nothing, so that the races can be collected once they can be reached.
void FriendsPage::OnCollected(TessNetRequest& request, const Ref<Button>& button,
                              const Shared<FriendRunCounter>& counter)
{
    if (request.tessnetError) {
        Log::Warning("[Leaderboards]Error collecting from friend: " + request.tessnetError->message);
        return;
    }
    counter->Count = 0;
    // The pay is flat: one race or five bring the same 250 coins.
    User::Instance()->Increment(keys::kCoins, kCoinsForRaces);
    // The coins are paid even if the row is gone by now; only its refresh depends on the button.
    if (const Ref<RunCountLeaderboardTile> row =
            button ? button->GetComponentInParents<RunCountLeaderboardTile>() : nullptr)
        row->RefreshUI(0);
}

void FriendsPage::OnPoke(const Shared<FriendRunCounter>& counter)
{
    if (!counter || !counter->User)
        return;
    const std::string identifier = counter->User->Identifier;
    Ask(std::make_shared<TessNetClient::GrummRumble2::FriendInteraction::PokeFriend>(identifier),
        [](TessNetRequest& answered) {
            // A response with an error other than a network one still counts as reached, since the
            // server did answer. No response at all counts as a failure.
            const bool reached =
                answered.tessnetResponse && (!answered.tessnetError || !answered.ErrorAs<TessnetNetworkAccessError>());
            if (reached) {
                MetricsManager::LogEvent("PokeFriend");
                return;
            }
            const std::string message = answered.tessnetError ? std::string(answered.tessnetError->message) : "";
            Log::Error("Could not poke friend. " + message);
            MetricsManager::LogEventWithParameters("PokeFriendFailed", {{"Error Message", message}});
        });
    // Written without waiting for the answer, so a poke that fails also leaves its time under this
    // friend's key.
    User::Instance()->Set(keys::kLastPoke(identifier), TessNetTime::UtcNow().ToEpochMilliseconds());
    if (const Ref<Button> button = Button::Current()) {
        button->OnClicked().Clear();
        button->GetObject().SetActive(false);
    }
}

}  // namespace grumm
