/*
 * Checks that a random particle player starts its system after a wait, switches its object off at
 * chance 0 and rejects a system that plays on awake.
 */
#include "engine/render/effects/ParticleSystem.h"
#include "support/WorldTest.h"
#include "track/effects/ParticleBehaviours.h"

#include <fmt/format.h>

namespace grumm {
namespace {

struct RandomParticlePlayTest : WorldTest {
    Ref<RandomParticlePlay> Make(bool playsOnAwake, float awakeChance)
    {
        // Equal minimum and maximum times fix the wait at 1 second, so 0.9 seconds are too few and
        // 1.1 are enough.
        return Spawn(fmt::format("components: {{ParticleSystem: {{m_PlayOnAwake: {}}}, RandomParticlePlay: "
                                 "{{awakeChance: {}, minPlayTime: 1, maxPlayTime: 1}}}}",
                                 playsOnAwake, awakeChance))
            ->GetComponent<RandomParticlePlay>();
    }
};

TEST_F(RandomParticlePlayTest, PlaysAfterItsWaitAndNeverByItself)
{
    const Ref<RandomParticlePlay> player = Make(false, 1);
    EXPECT_NO_THROW(player->RunValidation());
    RunSeconds(0.9f);
    EXPECT_FALSE(player->GetComponent<ParticleSystem>()->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_TRUE(player->GetComponent<ParticleSystem>()->IsPlaying());

    EXPECT_FALSE(Make(false, 0)->GetObject().IsActiveSelf());
    // Play on awake would start the system without the wait.
    EXPECT_THROW(Make(true, 1)->RunValidation(), ValidationException);
}

}  // namespace
}  // namespace grumm
