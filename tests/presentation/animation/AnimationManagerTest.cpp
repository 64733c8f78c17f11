/*
 * Asks an animation manager for clips by name and reads back which one plays as time passes. Rig
 * fills a manager with one-second clips that do not blend, and Playing and Watch turn its state
 * into text that a test can compare. Because Watch looks in the middle of each second, a reading
 * never falls on the change from one clip to the next.
 */
#include "presentation/animation/AnimationManager.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

class AnimationManagerTest : public WorldTest {
protected:
    // Each item is its name, and then any other fields. Every clip lasts a second.
    void Rig(std::initializer_list<std::string_view> items)
    {
        std::string list;
        // The name comes last so that the fields written after it in an item stay valid: "Run,
        // m_Loop: Loop" becomes m_Name: Run, m_Loop: Loop.
        for (const std::string_view item : items)
            list += fmt::format("{{m_Clip: {{m_Length: 1}}, m_BlendTime: 0, m_Name: {}}}, ", item);
        manager = SpawnWith<AnimationManager>("{m_AnimationList: [" + list + "]}");
        manager->PreLoadAnimation(manager->GetObject().AddComponent<AnimationPlayer>());
        manager->Stop();
    }

    std::string Playing() const
    {
        for (const auto& [name, clip] : manager->Animation()->Clips()) {
            if (manager->IsPlaying(name))
                return name;
        }
        return "-";
    }

    // What plays in the middle of each of the coming seconds.
    std::string Watch(int seconds)
    {
        std::string seen;
        for (int i = 0; i < seconds; ++i) {
            RunSeconds(0.5f);
            seen += (i > 0 ? " " : "") + Playing();
            RunSeconds(0.5f);
        }
        return seen;
    }

    Ref<AnimationManager> manager;
};

TEST_F(AnimationManagerTest, LeadClipsSurroundTheMainOne)
{
    Rig({"Run_In", "Run, m_Loop: Loop", "Run_Out", "Hop_In", "Hop, m_Loop: Once", "Hop_Out"});
    manager->PlayAnimation("Run");
    EXPECT_EQ(Watch(3), "Run_In Run Run");
    manager->PlayAnimation("Hop");
    // The looping Run gives way through its own Run_Out before Hop_In starts. Hop plays once, so
    // Hop_Out follows unasked and the fifth second is silent.
    EXPECT_EQ(Watch(5), "Run_Out Hop_In Hop Hop_Out -");

    manager->PlayAnimation("Run");
    Watch(2);
    // An instant change drops Run_Out but keeps Hop_In. The unknown name after it must not disturb
    // what is playing.
    manager->PlayAnimationInstant("Hop");
    manager->PlayAnimation("Unknown");
    EXPECT_EQ(Watch(2), "Hop_In Hop");
}

TEST_F(AnimationManagerTest, VariantsComeByWeightAndCarryOverALink)
{
    Rig({"Up_Variant1", "Up, linkedAnimName: Down", "Up_Variant2", "Down", "Down_Variant1", "Down_Variant2"});
    std::map<std::string, int> plays;
    for (int i = 0; i < 10; ++i) {
        manager->PlayAnimationInstant("Up");
        const std::string up = Playing();
        ++plays[up];
        manager->PlayAnimationInstant("Down");
        // Cutting the two letters of "Up" leaves the variant's ending: after Up_Variant1 the
        // linked clip must be Down_Variant1, and after plain Up it must be Down.
        EXPECT_EQ(Playing(), "Down" + up.substr(2));
    }
    // No item sets a weight, so ten plays spread over three clips as evenly as they can: 4, 3 and
    // 3.
    EXPECT_EQ(plays, (std::map<std::string, int>{{"Up", 4}, {"Up_Variant1", 3}, {"Up_Variant2", 3}}));
}

}  // namespace
}  // namespace grumm
