/*
 * Shows a two-letter word on the sign at different progress values and checks which texts exist,
 * how they lie and that a repeat reuses them.
 */
#include "game/dailyword/DailyWord3DDisplay.h"

#include "support/WorldTest.h"

namespace grumm {
namespace {

using DailyWordSign = WorldTest;

TEST_F(DailyWordSign, IsBuiltOnceWithTheCollectedLettersInFront)
{
    const Ref<DailyWord3DDisplay> sign = SpawnWith<DailyWord3DDisplay>();
    const auto show = [&](int progress) {
        sign->SetWord("AB");
        sign->SetWordProgress(progress);
        RunFrames();
        return sign->GetComponentsInChildren<Text3D>();
    };
    const std::vector<Ref<Text3D>> letters = show(1);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_TRUE(!letters[0]->IsEnabled() && letters[1]->IsEnabled());
    EXPECT_EQ(letters[2]->GetTransform().LocalPosition(),
              letters[0]->GetTransform().LocalPosition() - Vec3(0, 0, 0.1f));

    // Progress 7 exceeds the two letters of AB: one text more appears, and the second call must
    // return the same objects.
    const std::vector<Ref<Text3D>> whole = show(7);
    EXPECT_EQ(whole.size(), 4u);
    EXPECT_EQ(show(7), whole);
}

}  // namespace
}  // namespace grumm
