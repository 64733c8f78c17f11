/*
 * Builds small widgets from text and checks over time that a coin counter runs up smoothly and
 * that a score is thrown, hangs and flies to its goal.
 */
#include "engine/physics/Body2D.h"
#include "game/pickups/widgets/CurrencyContainer.h"
#include "game/pickups/widgets/GrindScoreCarrier.h"
#include "kits/widgets/display/Label.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using PickupWidgetsTest = GameTest;

TEST_F(PickupWidgetsTest, ACounterPulsesOnChangeAndCountsUpFromWhatItShows)
{
    Boot();
    Profile().SetSettingCloud("Currency_Coins", 100);
    const auto object = Spawn("components: {Label: {m_Text: '100'}, TweenScale: {enabled: false}, "
                              "CoinsContainer: {m_coins: ., m_PulseOnChange: true, m_PulseTween: .}}");
    const auto counter = object->GetComponent<CoinsContainer>();
    const auto shown = [&] { return std::stoi(object->GetComponent<Label>()->Text()); };
    EXPECT_FALSE(object->GetComponent<TweenScale>()->IsEnabled());

    // A count takes 2 seconds from the number shown: 100 to 200 is at 150 after 1, then the new
    // target of 250 is run to from there, at 200 after another second and done after 2.1.
    counter->IncrementCoinCount(100);
    RunSeconds(1);
    EXPECT_NEAR(shown(), 150, 2);
    counter->IncrementCoinCount(50);
    RunSeconds(1);
    EXPECT_NEAR(shown(), 200, 2);
    RunSeconds(1.1f);
    EXPECT_EQ(shown(), 250);

    // Takes the profile's 100 in place of the number counted up, at once and without a frame
    // between.
    counter->UpdateValues();
    EXPECT_EQ(shown(), 100);
    EXPECT_TRUE(object->GetComponent<TweenScale>()->IsEnabled());
}

TEST_F(PickupWidgetsTest, AScoreIsThrownHangsAndFliesOffWhenSpotted)
{
    const auto object = Spawn(R"(
children:
  Start: {position: [1, 1, 0]}
  Score:
    components:
      Body2D: {}
      TweenPosition: {m_To: [-9, 9, 0]}
      TweenScale: {}
      TweenRotation: {m_To: [0, 0, 20]}
      GrindScoreCarrier: {m_minVelocity: [100, 400], m_maxVelocity: [200, 400], m_physicsTime: 0.5, m_clone: Start}
)");
    const auto carrier = object->GetComponentInChildren<GrindScoreCarrier>();
    RunSeconds(0.6f);
    const Vec3 hanging = carrier->GetTransform().Position();
    EXPECT_GT(hanging.x, 1.5f);
    EXPECT_EQ(carrier->GetComponent<TweenRotation>()->To().z, -20);

    // The score still hangs in its place 0.9 seconds after being spotted, and after 2.1 it has
    // reached the tween's goal.
    carrier->SpotScore();
    RunSeconds(0.9f);
    EXPECT_EQ(carrier->GetTransform().Position(), hanging);
    RunSeconds(1.2f);
    EXPECT_EQ(carrier->GetTransform().Position(), Vec3(-9, 9, 0));
}

}  // namespace
}  // namespace grumm
