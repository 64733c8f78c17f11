/*
 * Blends colours by hue, and blends one effects state into another as the hero moves forward. The
 * fixture takes two states from the game and sets their far fog 40 apart, so that the progress of
 * a blend can be read from one number. Progress comes from the hero's position and not from time,
 * so ShownAt places him and then lets the manager update.
 */
#include "game/hero/GrummController.h"
#include "presentation/effects/ColorBlend.h"
#include "presentation/effects/EffectsManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

TEST(ColorBlendTest, TheHueGoesTheShortWayAndGreysBorrowOne)
{
    // Red to blue passes through magenta, 60 degrees each way, and not through green. Black and
    // white have no hue of their own and take the other colour's, so only brightness, saturation
    // or alpha is halved.
    const struct {
        Color from, to, middle;
    } cases[] = {
        {Color::Red(), Color::Green(), Color::Yellow()},
        {Color::Red(), Color::Blue(), Color::Magenta()},
        {Color::Black(), Color::Blue(), {0, 0, 0.5f}},
        {Color::Green(), Color::White().WithAlpha(0), {0.5f, 1, 0.5f, 0.5f}},
    };
    for (const auto& [from, to, middle] : cases)
        EXPECT_EQ(LerpHSB(from, to, 0.5f).ToHex(), middle.ToHex());
}

class EffectsTest : public GameTest {
protected:
    void SetUp() override
    {
        Boot();
        effects = EffectsManager::Instance();
        day = *effects->FindEffectsState("Forest");
        cave = *effects->FindEffectsState("Mines");
        cave.fog2End = day.fog2End - 40;
        effects->DoEffect(day, {}, false);
    }

    const EffectsState& ShownAt(float z, float seconds = 0.1f)
    {
        GrummController::Instance()->SetPositionAndOrientation(kForward * z, true);
        RunSeconds(seconds);
        // A reference to the live state, so a value needed later has to be copied out before the
        // hero moves again.
        return *effects->CurrentEffect();
    }

    Ref<EffectsManager> effects;
    EffectsState day;
    EffectsState cave;
};

TEST_F(EffectsTest, ABlendFollowsTheHeroAndWaitsForTheBloom)
{
    ShownAt(0);
    // The blend covers 100 units and starts 20 units ahead. At 19 nothing has changed, and at 70
    // it is (70 - 20) / 100, half of the 40, which takes 20 off the fog.
    effects->DoEffect(cave, {}, true, 100, 20);
    EXPECT_EQ(ShownAt(19).fog2End, day.fog2End);
    EXPECT_NEAR(ShownAt(70).fog2End, day.fog2End - 20, 0.01f);
    EXPECT_NEAR(Atmosphere::GetFarFog().end, day.fog2End - 20, 0.01f);
    // The fog is well on its way here, but the character's tint has not moved yet.
    EXPECT_EQ(ShownAt(99).characterTint, day.characterTint);
    EXPECT_EQ(ShownAt(121).fog2End, cave.fog2End);
    // The distance is covered at 121, but the bloom is not over. It needs time, so the hero waits
    // in place for three seconds.
    EXPECT_TRUE(effects->IsTransitioning());

    EXPECT_EQ(ShownAt(121, 3).effectName, "Mines");
    EXPECT_FALSE(effects->IsTransitioning());
    EXPECT_EQ(MusicBehaviour::Instance()->playing(), MusicBehaviour::Music::Theme1);
}

TEST_F(EffectsTest, AStateThatChangesNothingStopsABlendWhereItIs)
{
    ShownAt(0);
    effects->DoEffect(cave, {}, false, 100);
    const float reached = ShownAt(25).fog2End;
    effects->DoEffect("Nowhere", {}, false);
    EXPECT_TRUE(effects->IsTransitioning());
    // An unknown name leaves the blend running, while an empty state ends it without a goal of its
    // own. The fog then stays at its value from 25 units, even at 200.
    effects->DoEffect(EffectsState(), {}, false);
    EXPECT_EQ(ShownAt(200).fog2End, reached);
}

}  // namespace
}  // namespace grumm
