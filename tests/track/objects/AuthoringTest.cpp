/*
 * Tests the tools with which layers are authored: resource validation, the extents that layer
 * views measure, and the layer development helper. The fixture installs a fresh ResMan with its
 * theme indexes loaded, and the shipped content is reached through that one instance. The
 * validation test checks both the returned count and the logged errors. The layer test compares
 * the data before and after a view has worked on it, and the helper test edits a small spawned
 * tree in place.
 */
#include "engine/render/DebugLines.h"
#include "support/WorldTest.h"
#include "track/objects/TrackSystemHelper.h"
#include "track/objects/authoring/LayerDevelopmentHelper.h"
#include "track/objects/authoring/TrackObjectLayerView.h"
#include "track/objects/pickups/PickupPath.h"

#include <set>

namespace grumm {
namespace {

// Its check itself goes wrong.
class SlippingCheck : public Component, public IValidatable {
    TYPE(SlippingCheck, Component);

public:
    void RunValidation() override { throw std::out_of_range("no such part"); }
};

DESCRIBE(SlippingCheck) {}

class TrackAuthoring : public WorldTest {
protected:
    TrackAuthoring()
    {
        // The fixture is built anew for each test, so a test starts with its own ResMan. The
        // indexes must be loaded here because ShippedLayers dereferences the list of Core's files.
        ResMan::SetInstance(std::make_unique<ResMan>());
        for (const char* theme : {"Core", "Forest"})
            ResMan::Instance()->LoadThemeIndex(theme);
    }

    static std::vector<Ref<TrackLayer>> ShippedLayers()
    {
        std::vector<Ref<TrackLayer>> layers;
        const std::vector<std::string> paths = *ResMan::Instance()->TryGetLoadedThemeFiles("Core");
        for (const std::string& path : paths) {
            if (path.starts_with("Track/Layers/"))
                layers.push_back(Instantiate(ResMan::Instance()->LoadObjectWithTheme<SceneObject>("Core", path))
                                     ->GetComponent<TrackLayer>());
        }
        return layers;
    }
};

TEST_F(TrackAuthoring, TheShippedTemplatesAreSound)
{
    EXPECT_EQ(TrackSystemHelper::ValidateResManResources("Objects/"), 0);
    EXPECT_EQ(TrackSystemHelper::ValidateResManResources("Scenery/"), 0);

    const Ref<SceneObject> bare = MakeTemplate("components: {LaneWalkerCollision: {}, BoxCollider: {}}");
    EXPECT_EQ(TrackSystemHelper::ValidateObjects(std::array{bare}, true, true), 1);
    ExpectErrors({"ColliderMeta", "Exceptions raised: 1 Objects checked: 1"});

    // A check that throws counts as a failure, and the checks after it still run.
    const Ref<SceneObject> slipping =
        MakeTemplate("components: {SlippingCheck: {}}\nchildren: {Bare: {components: {LaneWalkerCollision: {}}}}");
    // Failures are counted, not objects: the throw, the failure in that object's child and the one
    // in bare make 3, though only 2 root objects were checked.
    EXPECT_EQ(TrackSystemHelper::ValidateObjects(std::array{slipping, bare}, true, false), 3);
    ExpectErrors({"no such part", "ObstacleLaneWalker", "ColliderMeta", "Exceptions raised: 3 Objects checked: 2"});
}

// The packer takes an object's extent on trust. One that is too short makes the object vanish in plain view.
TEST_F(TrackAuthoring, TheShippedLayersAgreeWithWhatTheirViewsMeasure)
{
    constexpr float kUnseenOverhang = 4;
    DebugLines::SetShown(true);
    std::set<std::string> kinds;
    for (const Ref<TrackLayer>& layer : ShippedLayers()) {
        layer->visualisationThemeOverride = Context("Core.Forest");
        layer->BuildCachedSplines();
        for (const Ref<ITrackObjectData>& data : layer->GetAllTrackData(false)) {
            // Both values are read before the view exists, because the same data is asked again
            // once the view has refreshed and drawn its gizmos.
            const float distance = data->LayerSplineDist();
            const float reach = data->PoolingRangeMax();
            const auto view = layer->AddLayerViewForData(*data).As<TrackObjectLayerView>();
            view->GetTransform().SetPosition({2, 0, distance});
            view->RefreshAll(true);
            view->DrawGizmos(true);
            EXPECT_NEAR(data->LayerSplineDist(), distance, 1e-3) << layer->Name() << view->Name();
            // Only an extent that is too short fails. With a stored reach of 10, a measured 14
            // still passes and 14.5 does not.
            EXPECT_LE(data->PoolingRangeMax(), reach + kUnseenOverhang) << layer->Name() << view->Name();
            kinds.emplace(data->GetType().Name());
        }
    }
    // Counts distinct type names, so it also fails if no layers were found and the loop checked
    // nothing.
    EXPECT_EQ(kinds.size(), 10u);
}

TEST_F(TrackAuthoring, TheHelperFindsLayersAndKeepsKeysThatItCannotSnap)
{
    const auto helper = Spawn(R"(
components: {LayerDevelopmentHelper: {searchName: Coins, index: 1}}
children:
  Coins:
    components: {GameTrackLayer: {}}
    children: {Row: {components: {PickupPathData: {splineOffsetPos: [0, 4.5], splineOffsetCurveX: [[0, 1.4], [5, 2.2]]}}}}
  Trains: {components: {GameTrackLayer: {}}}
  Notes: {}
)")
                            ->GetComponent<LayerDevelopmentHelper>();
    helper->CycleNamePrevious();
    EXPECT_EQ(helper->currentName, "Coins");
    helper->CycleNamePrevious();
    EXPECT_EQ(helper->searchCount, 0);
    helper->CycleNameNext();
    EXPECT_EQ(helper->searchCount, 1);

    helper->CleanCoinPaths();
    const Ref<PickupPathData> row = helper->GetComponentInChildren<PickupPathData>();
    // The key of 1.4 moves to 1.5, while 2.2 is kept as it stands and reported in the log. The
    // row's own height goes from 4.5 to 4.
    EXPECT_EQ(row->splineOffsetCurveX.Evaluate(0), 1.5f);
    EXPECT_EQ(row->splineOffsetCurveX.Evaluate(5), 2.2f);
    EXPECT_EQ(row->splineOffsetPos.y, 4);
    EXPECT_TRUE(Logged("FOUND INCORRECT KEY"));
}

}  // namespace
}  // namespace grumm
