/*
 * Checks a single crafting tile spawned from inline text, without the workshop around it. The
 * fixture registers a craftable as a document, and Make builds a tile with a count label and two
 * child groups. The tests change the stack and compare the tile's data with the label and with the
 * groups' active flags.
 */
#include "crafting/library/CraftableTileBase.h"
#include "engine/assets/Resources.h"
#include "kits/widgets/display/Label.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using Quillwort::Crafting::Craftable;

class CraftableTile : public WorldTest {
protected:
    CraftableTile() { AddDocument("Tiles/Red", "{type: Craftable, Identifier: Red}"); }

    Ref<CraftableTileBase> Make(std::string_view stack = "")
    {
        // Without a stack the field is left out altogether, so the tile starts with none.
        const std::string authored = stack.empty() ? "" : Format(", m_Craftable: {0}", stack);
        return Spawn(Format(R"({{
            components: {{CraftableTileBase: {{m_CountLabel: ./Count, m_HiddenGroup: ./Hidden,
                                               m_VisibleGroup: ./Visible{0}}}}},
            children: {{Count: {{components: {{Label: {{}}}}}}, Hidden: {{}}, Visible: {{}}}}}})",
                            authored))
            ->GetComponent<CraftableTileBase>();
    }

    static std::string Count(const CraftableTileBase& tile)
    {
        return tile.GetTransform().Find("Count")->GetComponent<Label>()->Text();
    }
    static bool Shows(const CraftableTileBase& tile, std::string_view group)
    {
        return tile.GetTransform().Find(group)->GetObject().IsActiveSelf();
    }
};

TEST_F(CraftableTile, ShowsItsStackAndItsLook)
{
    const Ref<CraftableTileBase> tile = Make("{Type: Tiles/Red, Quantity: 3, Hidden: true}");
    ASSERT_TRUE(tile->Craftable());
    EXPECT_EQ(tile->Craftable()->Quantity, 3);
    EXPECT_EQ(Count(*tile), "3");
    EXPECT_TRUE(Shows(*tile, "Hidden"));
    EXPECT_FALSE(Shows(*tile, "Visible"));

    tile->SetHidden(false);
    EXPECT_FALSE(tile->Craftable()->Hidden);
    EXPECT_TRUE(Shows(*tile, "Visible"));

    // A count of zero keeps the stack, while ClearDisplay drops it, and a later Refresh must not
    // bring it back.
    tile->UpdateCount(0);
    tile->Refresh();
    EXPECT_EQ(Count(*tile), "0");
    ASSERT_TRUE(tile->Craftable());

    tile->ClearDisplay();
    EXPECT_FALSE(tile->Craftable());
    tile->Refresh();
    EXPECT_FALSE(tile->Craftable());
    EXPECT_EQ(Count(*tile), "0");
}

TEST_F(CraftableTile, ANegativeCountIsShownWithAWarning)
{
    const Ref<CraftableTileBase> tile = Make();
    EXPECT_FALSE(tile->Craftable());
    // The count is neither raised to zero nor refused: -2 stays on the label and the log names the
    // craftable.
    tile->Init(Resources::Load<Craftable>("Tiles/Red"), -2, false);
    EXPECT_EQ(Count(*tile), "-2");
    EXPECT_TRUE(Logged("Craftable displying with negative count: Red > -2"));
}

TEST_F(CraftableTile, AClickReachesItsCallback)
{
    const Ref<CraftableTileBase> tile = Make();
    // A click before a callback is set must simply do nothing. The next one counts if the tile
    // hands itself over.
    tile->TileClicked();
    int clicks = 0;
    const Ref<SceneObject> owner = Spawn("{}", "Owner");
    tile->SetClickCallback({owner.Get(), [&](const Ref<CraftableTileBase>& clicked) { clicks += clicked == tile; }});
    tile->TileClicked();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace grumm
