/*
 * Matches the errors taken from the world, in order, against the texts that a test expects.
 */
#include "support/WorldTest.h"

namespace engine {

void WorldTest::ExpectErrors(std::initializer_list<std::string> texts)
{
    std::vector<testing::Matcher<std::string>> matchers;
    for (const std::string& text : texts)
        matchers.push_back(testing::HasSubstr(text));
    EXPECT_THAT(TakeErrors(), testing::ElementsAreArray(matchers));
}

void WorldTest::TearDown()
{
    // The world ends before the check, so that what it logs in ending counts.
    world.reset();
    ExpectErrors({});
}

}  // namespace engine
