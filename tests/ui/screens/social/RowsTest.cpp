/*
 * Checks leaderboard rows by reading back the labels and sprites they fill in. One fixture boots
 * the game, builds entries and spawns a small tile from markup, whose children are wired to the
 * tile's fields by name. The tests pass an entry to Init, then look the children up by path. The
 * row with run counts is loaded from the resources instead, so the paths used for it have to match
 * that prefab.
 */
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/screens/social/LeaderboardTile.h"

namespace grumm {
namespace {

using Decorated = TessNetClient::GrummRumble2::LeaderboardOverride::DecoratedLeaderboardEntry;
using Entry = LeaderboardTile::LeaderboardEntry;

class Rows : public GameTest {
protected:
    void SetUp() override { Boot(); }

    // T lets a test build the entry type that carries a medal; the plain Entry has none to set.
    template <class T = Entry>
    static Shared<T> Entry_(std::string name, int score, bool isMe = false)
    {
        const auto entry = std::make_shared<T>();
        entry->User = std::make_shared<LeaderboardTile::SocialUser>();
        entry->User->DisplayName = std::move(name);
        // Read from DisplayName, since name has been moved from by now. "Pip" gives "id-Pip",
        // which the friend row test expects in the name of the collect button.
        entry->User->Identifier = "id-" + entry->User->DisplayName;
        entry->Score = score;
        entry->IsMe = isMe;
        return entry;
    }

    Ref<LeaderboardTile> Tile()
    {
        // The medal starts out red, so a tile that leaves its colour alone can be told from one
        // that sets it.
        const Ref<SceneObject> row = Spawn(R"(
            components:
              Sprite: {}
              LeaderboardTile: {m_PlayerPos: Pos, m_PlayerName: Name, m_ResultLabel: Score, m_Award: Medal,
                                m_BackgroundSprite: .}
            children:
              Pos: {components: {Label: {}}}
              Name: {components: {Label: {}}}
              Score: {components: {Label: {}}}
              Medal: {components: {Sprite: {m_Color: "#ff0000"}}})");
        return row->GetComponent<LeaderboardTile>();
    }

    static std::string TextOf(const Component& row, std::string_view part)
    {
        return row.GetTransform().Find(part)->GetComponent<Label>()->Text();
    }
    static Ref<Sprite> Medal(const Component& row) { return row.GetTransform().Find("Medal")->GetComponent<Sprite>(); }
};

TEST_F(Rows, TheOwnRowIsMeAndAMedalTakesTheColourOfItsName)
{
    const Color row(0.5f, 0.5f, 0.5f), text(1, 1, 1), me(0.2f, 0.3f, 0.8f), meText(1, 1, 0);
    const Ref<LeaderboardTile> own = Tile();
    // The entry has an empty name, so the "Me" expected below can only come from the row itself.
    own->Init(Entry_("", 120, true), "2. ", row, text, me, meText, nullptr);
    EXPECT_EQ(TextOf(*own, "Name"), Localise("Me"));
    EXPECT_EQ(TextOf(*own, "Score"), "120");
    EXPECT_EQ(TextOf(*own, "Pos"), "2. ");
    EXPECT_FALSE(Medal(*own)->GetObject().IsActiveSelf());

    // Gold and Bronze have colours of their own. Tin stands for a name the tile does not know: the
    // medal is still shown, but keeps the red it was spawned with.
    const struct {
        std::string medal;
        Color colour;
    } medals[] = {{"Gold", Color(1, 0.843f, 0)}, {"Bronze", Color(0.804f, 0.498f, 0.196f)}, {"Tin", Color::Red()}};
    for (const auto& [name, colour] : medals) {
        const Ref<LeaderboardTile> tile = Tile();
        const auto entry = Entry_<Decorated>("Pip", 5);
        entry->MedalType = name;
        tile->Init(entry, "1. ", row, text, me, meText, nullptr);
        EXPECT_TRUE(Medal(*tile)->GetObject().IsActiveSelf());
        EXPECT_EQ(Medal(*tile)->GetColor(), colour) << name;
    }
}

TEST_F(Rows, AFriendsRowShowsTheirRacesAndTheOwnRowNone)
{
    const auto friendRow = Instantiate(Resources::Load<RunCountLeaderboardTile>("Core/UI/FriendRow"));
    int collected = 0;
    friendRow->Init(Entry_("Pip", 300), 12, 3, Color::White(), Color::White(), {friendRow.Get(), [&] { ++collected; }},
                    {}, nullptr);
    EXPECT_EQ(TextOf(*friendRow, "Runs/Count"), Localise("Runs", 12, 50));
    EXPECT_EQ(TextOf(*friendRow, "Position"), "3. ");
    EXPECT_EQ(friendRow->CollectButton()->GetObject().Name(), "Collect_id-Pip");
    EXPECT_FALSE(friendRow->GetTransform().Find("Poke")->GetObject().IsActiveSelf());
    friendRow->CollectButton()->OnClick();
    EXPECT_EQ(collected, 1);
    // The count drops from 12 to 0 on a row already filled in, which must hide both the count and
    // the button that was clicked a moment ago.
    friendRow->RefreshUI(0);
    EXPECT_FALSE(friendRow->CollectButton()->GetObject().IsActiveSelf());
    EXPECT_FALSE(friendRow->GetTransform().Find("Runs")->GetObject().IsActiveSelf());

    const auto ownRow = Instantiate(Resources::Load<RunCountLeaderboardTile>("Core/UI/FriendRow"));
    ownRow->Init(Entry_("", 500, true), 0, 1, Color::White(), Color::White(), {}, {}, nullptr);
    // Unlike the tile in the test above, this row leaves the player's own empty name as it is.
    EXPECT_EQ(TextOf(*ownRow, "Name"), "");
    EXPECT_FALSE(ownRow->CollectButton()->GetObject().IsActiveSelf());
    EXPECT_FALSE(ownRow->GetTransform().Find("Runs")->GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace grumm
