/*
 * Lets one follower trail the hero by 3 m and another ride on a bone found by its name, and checks
 * both places after a second.
 */
#include "game/follow/Followers.h"
#include "game/hero/RunTest.h"

namespace grumm {
namespace {

using FollowersTest = RunTest;

TEST_F(FollowersTest, KeepToTheHerosTrailAndToHisBone)
{
    const Ref<Transform> bone = hero->m_GrummRigTransformRoot;
    const auto trailing = SpawnWith<FollowObject>("{m_Distance: 3}");
    const auto riding = SpawnWith<FollowBone>(fmt::format("{{m_BoneName: {}}}", bone->Name()));
    Run(1);
    EXPECT_NEAR(Position().z - trailing->GetTransform().Position().z, 3, 0.5f);
    EXPECT_LT(glm::distance(riding->GetTransform().Position(), bone->Position()), 0.01f);
}

}  // namespace
}  // namespace grumm
