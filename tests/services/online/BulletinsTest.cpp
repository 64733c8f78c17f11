/*
 * Checks when a return to the game fetches bulletins again, that gifts sharing an identifier are
 * stored once, and how a server error, a reply without a list and a reply of another class each
 * affect the count of loaded batches.
 */
#include "services/bulletins/BulletinManager.h"
#include "services/online/OnlineTest.h"

namespace grumm {
namespace {

using Bulletins = OnlineTest;

TEST_F(Bulletins, AResumeAsksOnlyWhenTheLastReplyIsOldAndGiftsAreKeptOnce)
{
    server.AddFile("bulletins.json", fmt::format(R"([{{"$classname": "{0}", "Identifier": "a"}},
                                                     {{"$classname": "{0}", "Identifier": "a"}},
                                                     {{"$classname": "{0}", "Identifier": "b"}}])",
                                                 TessNetClient::ClassTag<BulletinManager::GiftBulletin>()));
    host.clock.SetUtcOffsetSeconds(-2 * 3600);
    Boot();
    BulletinManager& bulletins = *BulletinManager::Instance();
    int batches = 0;
    bulletins.OnBulletinsLoaded.Subscribe(&bulletins, [&] { ++batches; });

    // The steps add up on one clock: 170 seconds after the reply at 181 nothing is asked, but 11
    // more make 181 since that reply and bring the second batch.
    for (const auto& [seconds, expected] : {std::pair(0, 0), {181, 1}, {170, 1}, {11, 2}}) {
        host.clock.Advance(seconds);
        GlanceAway();
        EXPECT_EQ(batches, expected) << seconds;
    }
    // Two batches have come by now, each with a twice and b once, yet two gifts are held.
    EXPECT_EQ(bulletins.giftList.size(), 2u);
    // Two hours west is -7200 seconds, which is posted in milliseconds.
    EXPECT_THAT(posted, testing::Contains(testing::ContainsRegex("LocalTimeOffset[^,]*-7200000")));

    server.FailNext("GetActiveBulletins");
    bulletins.RequestBulletins();
    Settle();
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Could not get bulletins from server. ")));
    EXPECT_EQ(batches, 2);

    // A reply without its list is an empty batch; one of another class is a failure without a message.
    server.FailNext("GetActiveBulletins",
                    TessNetClient::ClassTag<TessNetClient::Bulletin::Core::GetActiveBulletinsResponse>());
    bulletins.RequestBulletins();
    Settle();
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(bulletins.giftList.size(), 2u);
    server.FailNext("GetActiveBulletins", TessNetClient::ClassTag<TessNetClient::VoidResponse>());
    bulletins.RequestBulletins();
    Settle();
    EXPECT_EQ(batches, 3);
    // The first failure's errors were taken above, so this one belongs to the reply of another
    // class.
    ExpectErrors({"Could not get bulletins from server. "});
}

}  // namespace
}  // namespace grumm
