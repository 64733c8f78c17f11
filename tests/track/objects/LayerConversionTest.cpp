/*
 * Runs the layer helper's bulk edits on one small layer and reads the changed data back by object
 * name. The tree is spawned by a member initialiser, so each test edits a fresh copy and the
 * expected values count from the text below. Edits work in place, and some tests run two in a row
 * to check how the second treats the first one's result.
 */
#include "support/WorldTest.h"
#include "track/objects/authoring/LayerDevelopmentHelper.h"
#include "track/objects/obstacles/SidePopperData.h"
#include "track/objects/pickups/JumpPathData.h"
#include "track/objects/pickups/PlaceholderPickup.h"

namespace grumm {
namespace {

using testing::ElementsAre;

class LayerConversion : public WorldTest {
protected:
    // Returns a reference into the live component, so it shows the edits made so far. The name
    // must be an item that carries Data, as both lookups are dereferenced.
    template <class Data>
    Data& Find(std::string_view name) const
    {
        return *m_Helper->GetTransform().Find(Format("Layer/Items/{0}", name))->GetComponent<Data>();
    }

    Ref<LayerDevelopmentHelper> m_Helper = Spawn(R"(
components: {LayerDevelopmentHelper: {addPickupPath: Gem, removePickupPath: Box, searchObj: Lone}}
children:
  Empty: {components: {GameTrackLayer: {}}}
  Layer:
    components: {GameTrackLayer: {}}
    children:
      Items:
        children:
          Choice: {components: {PlaceholderPickupData: {validPickupModels: [Magnet, MysteryBox]}}}
          Lone: {components: {PlaceholderPickupData: {validPickupModels: [MysteryBox]}}}
          Jump: {components: {JumpPathData: {placeholderPickups: [MysteryBox]}}}
          Outer:
            components:
              SidePopperData: {splineOffsetPos: [-4, 0], carriages: [{model: Stalactite.model, collision: Stalactite.c}]}
          Inner:
            components:
              SidePopperData: {splineOffsetPos: [3, 0], carriages: [{model: Stalactite.model, collision: Stalactite.c}]}
          Bag: {components: {TrackObjectData: {modelTemplatePath: Coins_Large, splineOffsetPos: [3, 2]}}}
)")
                                               ->GetComponent<LayerDevelopmentHelper>();
};

TEST_F(LayerConversion, OnlySlotsWithAChoiceGainAndLoseCandidates)
{
    m_Helper->AddPickPlaceholders();
    m_Helper->RemovePickPlaceholders();
    // Choice goes from Magnet, MysteryBox to Magnet, MysteryBox, Gem, and then loses MysteryBox
    // because its name contains Box. Lone has a single candidate, so neither step touches it. Jump
    // is not spared in that way and ends up empty.
    EXPECT_THAT(Find<PlaceholderPickupData>("Choice").validPickupModels, ElementsAre("Magnet", "Gem"));
    EXPECT_THAT(Find<PlaceholderPickupData>("Lone").validPickupModels, ElementsAre("MysteryBox"));
    EXPECT_THAT(Find<JumpPathData>("Jump").placeholderPickups, ElementsAre());
    EXPECT_TRUE(Logged("[TrackBuilder] Found: 2 Objects"));

    m_Helper->CycleObjNext();
    // The name reported is that of the layer that holds Lone, not of Lone itself.
    EXPECT_EQ(m_Helper->currentName, "Layer");
}

TEST_F(LayerConversion, CarriagesAreRenamedAndThoseBesideTheLanesLoseTheirCollision)
{
    m_Helper->ConvertOldLayerObjects();
    m_Helper->RemoveSidepopperColliders();
    EXPECT_EQ(Find<SidePopperData>("Outer").carriages.at(0).model, "Stalagmite.model");
    EXPECT_EQ(Find<SidePopperData>("Outer").carriages.at(0).collision, "");
    // Both collisions were renamed, but only Outer, at -4, loses its own. Inner, at 3, counts as
    // within the lanes.
    EXPECT_EQ(Find<SidePopperData>("Inner").carriages.at(0).collision, "Stalagmite.c");
}

TEST_F(LayerConversion, ABagGetsOneMastHoweverOftenItIsAsked)
{
    m_Helper->AddBagHolders();
    m_Helper->AddBagHolders();
    const auto objects = m_Helper->GetComponentsInChildren<TrackObjectData>();
    // Six items carry track object data from the start, so 7 means one mast. A second one would
    // make 8.
    ASSERT_EQ(objects.size(), 7u);
    EXPECT_EQ(objects.back()->modelTemplatePath, "Objects/Coin Bag Mast R.model.json");
    // The mast takes the bag's sideways offset of 3 but stands at height 0, not at the bag's 2.
    EXPECT_EQ(objects.back()->splineOffsetPos, Vec2(3, 0));
}

}  // namespace
}  // namespace grumm
