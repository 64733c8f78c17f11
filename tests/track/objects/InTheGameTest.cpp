#include "ViewTest.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "track/effects/TrackTintMgr.h"
#include "track/objects/pickups/JumpPathTrackView.h"

namespace grumm {
namespace {

class ObjectsInARun : public GameTest {
protected:
    void SetUp() override { StartRun(); }
};

TEST_F(ObjectsInARun, AJumpArcIsTheHerosOwnAndFollowsItsPickupRule)
{
    const auto data = SpawnWith<JumpPathData>(
        "{splineName: Align, layerSplineDist: 40, modelTemplatePath: Core/Pickups/Coin.model.json,"
        " pickupBehaviour: [{pickup: Magnet, behaviour: Show, maxUpgrade: 9}]}");
    GrowingPools pools;
    const auto services = std::make_shared<TrackServiceProvider>();
    services->themedAssetProvider = pools;
    const auto piece =
        Instantiate(Resources::Load<SceneObject>("Core/Track/Pieces/Straight"), {0, 0, -500}, kNoRotation)
            ->GetComponent<TrackBase>();
    piece->BuildInstance();
    const auto view = SceneObject::Create("View")->AddComponent<JumpPathTrackView>();
    view->OnAppliedToTrack({piece, services, nullptr, Context(), data});
    EXPECT_FALSE(view->GetObject().IsActiveSelf());

    PickupManager::Instance()->OnPickup(nullptr, PickupManager::kTagMagnet, false);
    ASSERT_TRUE(view->GetObject().IsActiveSelf());
    view->UpdateAssetsInRange(-20, 120, 10);
    const Transform& coins = view->GetTransform();
    EXPECT_NEAR(coins.Child(0).Position().y, 0.75f, 0.01f);
    EXPECT_NEAR(coins.Child(view->PickupCount() - 1).Position().y, 0.75f, 0.01f);
    EXPECT_NEAR(coins.Child(view->PickupCount() / 2).Position().y, 3.8f, 0.3f);

    PickupManager::Instance()->ClearPickups();
    RunSeconds(0.9f);
    EXPECT_TRUE(view->GetObject().IsActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(view->GetObject().IsActiveSelf());
}

TEST_F(ObjectsInARun, TheTintFadesWithTheHerosTravel)
{
    TrackTintMgr& tint = *TrackTintMgr::Instance();
    const auto heroZ = [] { return GrummController::Instance()->GetGrummCollisionFront().z; };
    const float start = heroZ();
    tint.SetColor(Color::Black(), 0);
    tint.SetColor(Color::White(), 10);
    RunUntil([&] { return heroZ() > start + 5; });
    EXPECT_NEAR(tint.CurrentTint().r, 0.5f, 0.05f);
    RunUntil([&] { return heroZ() > start + 11; });
    EXPECT_EQ(tint.CurrentTint(), Color::White());
}

}  // namespace
}  // namespace grumm
