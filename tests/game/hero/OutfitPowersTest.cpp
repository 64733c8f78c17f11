/*
 * Checks which powers an outfit gives and that its score multiplier reaches the hero once in a
 * run. The first test reads a manager from a document, and the second puts its own in place of the
 * game's before the run starts. Both take the worn outfit's name from CharacterManager, so the
 * game has to be booted first.
 */
#include "game/hero/GrummController.h"
#include "game/hero/OutfitPowerManager.h"
#include "game/pickups/ePickups.h"
#include "presentation/characters/CharacterManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using OutfitPowers = GameTest;

TEST_F(OutfitPowers, OnlyTheWornOutfitCountsAndOnlyForItsOwnKinds)
{
    Boot();
    AddDocument("Powers", R"(
        components:
          OutfitPowerManager:
            m_OutfitPowers:
              - {m_ItemName: other, m_Powers: [{m_PowerType: DoubleJumpTimer, m_Value: 9}]}
              - m_ItemName: )" +
                              CharacterManager::Instance()->CurrentOutfit() + R"(
                m_Powers: [{m_PowerType: MagnetTimer, m_Value: 5}, {m_PowerType: MagnetTimer, m_Value: 7},
                           {m_PowerType: ScoreMultiplier, m_Value: 2}, {m_PowerType: None, m_Value: 3}])");
    const Ref<OutfitPowerManager> powers = Resources::Load<SceneObject>("Powers")->GetComponent<OutfitPowerManager>();

    // The first entry of a kind counts: 5, neither 7 nor their sum of 12.
    EXPECT_EQ(powers->PickupPowerSeconds(ePickups::Magnet), 5);
    EXPECT_EQ(powers->PickupPowerSeconds(ePickups::DoubleJump), 0);
    // The multiplier is no time in seconds, so it is given only by ScoreMultiplierPower.
    EXPECT_EQ(powers->PickupPowerSeconds(ePickups::ScoreMultiplier), 0);
    EXPECT_EQ(powers->ScoreMultiplierPower(), 2);
}

TEST_F(OutfitPowers, TheMultiplierIsAddedOnceARunAlsoWhenTheBossInterruptsIt)
{
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Boot();
    // The game's own manager has to go, and a frame has to pass, before another is spawned in its
    // place.
    Destroy(OutfitPowerManager::Instance());
    RunFrames();
    Spawn("components: {OutfitPowerManager: {m_OutfitPowers: [{m_ItemName: " +
          CharacterManager::Instance()->CurrentOutfit() +
          ", m_Powers: [{m_PowerType: ScoreMultiplier, m_Value: 2}]}]}}");
    const Ref<GrummController> hero = GrummController::Instance();
    // Read before the run starts, as the outfit's 2 are added then.
    const int plain = hero->CurrentScoreMultiplier();

    StartRun();
    EXPECT_EQ(hero->CurrentScoreMultiplier(), plain + 2);
    Game().StartBoss();
    Game().EndBossExitTransition();
    // Coming back from the boss must not add the power again, which would give plain + 4.
    EXPECT_EQ(hero->CurrentScoreMultiplier(), plain + 2);
}

}  // namespace
}  // namespace grumm
