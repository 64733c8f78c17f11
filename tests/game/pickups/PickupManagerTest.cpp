/*
 * Runs the hero along a track and checks the pickup manager by what he collects, what the HUD
 * counts and which pickups are active. Lay puts real pickups at offsets from the hero, Give hands
 * him one at once, and Run or Step lets the game go on until the manager has dealt with them. Each
 * test starts from a HUD that has been reset, so coin counts can be compared as they are.
 */
#include "game/hero/RunTest.h"
#include "game/pickups/CoinPickup.h"
#include "game/pickups/CoinStreamController.h"
#include "game/pickups/RingPickup.h"
#include "game/pickups/widgets/PickupBar.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {
namespace {

using enum ePickups;
using testing::ElementsAre;

// Stands on the hero, and notes what he is told of his invincibility.
class NoticeSpy : public Component {
    TYPE(NoticeSpy, Component);

public:
    void PickupCallback_Invincibility(bool on) { notices.push_back(on); }
    void PickupFlash_Invincibility(bool on) { flashes.push_back(on); }

    std::vector<bool> notices;
    std::vector<bool> flashes;
};

// Registers the two methods by name, so that a notice sent to the hero's object can reach a
// component the game knows nothing of.
DESCRIBE(NoticeSpy)
{
    METHOD(PickupCallback_Invincibility);
    METHOD(PickupFlash_Invincibility);
}

class PickupManagerTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        pickups = PickupManager::Instance();
        hud = HUDEndlessPage::Instance();
        hud->Reset();
    }

    // At an offset from the hero.
    Ref<PickupBase> Lay(std::string_view model, Vec3 offset, PickupBase::eBehaviour flags = {})
    {
        const auto original = Resources::Load<SceneObject>(Format("Core/Pickups/{0}.model", model));
        const auto pickup = Instantiate(original, Position() + offset, kNoRotation)->GetComponent<PickupBase>();
        pickup->m_BehaviourFlags |= flags;
        return pickup;
    }

    // Collecting is seen by the pickup's own object being switched off; a parent switched off
    // would not count.
    static bool IsCollected(const Ref<PickupBase>& pickup) { return !pickup->GetObject().IsActiveSelf(); }

    void Upgrade(ePickups kind, int level)
    {
        Profile().SetSetting(Format("Upgrade_{0}", kind), level);
        pickups->PreparePickups();
    }

    Ref<PickupManager> pickups;
    Ref<HUDEndlessPage> hud;
};

TEST_F(PickupManagerTest, CollectsWhatTheHeroTouchesAndNothingElse)
{
    using enum PickupBase::eBehaviour;
    // The hero runs along z: a coin 3 to the side or 3.35 up is out of reach, while OnlyConsiderZ
    // makes 3 and 16 no hindrance. That coin at z 9 also shows that the run went far enough for
    // the rest.
    const struct {
        Vec3 offset;
        PickupBase::eBehaviour flags;
        bool isCollected;
    } cases[] = {
        {{0, 0.75f, 5}, {}, true},         {{3, 0.75f, 6}, {}, false},
        {{0, 3.35f, 7}, {}, false},        {{0, 0.75f, 8}, IgnoredByPickup, false},
        {{3, 16, 9}, OnlyConsiderZ, true}, {{3, 0.75f, 9}, {}, false},
    };
    std::vector<Ref<PickupBase>> coins;
    for (const auto& each : cases)
        coins.push_back(Lay("Coin", each.offset, each.flags));
    Run(1);

    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_EQ(IsCollected(coins[i]), cases[i].isCollected) << i;
    EXPECT_EQ(hud->Coins(), 2);
}

TEST_F(PickupManagerTest, TheMagnetPullsOnlyCoinsAndKeepsHoldOfThem)
{
    Give("Pickup_Magnet");
    const auto coin = Lay("Coin", {6, 0.75f, 5});
    const auto gem = Lay("Gem", {3, 0.75f, 5});
    // One frame is enough for the magnet to take hold of the coin, which must then still come in
    // after the magnet's end.
    Step();
    pickups->EndPickup(Magnet);
    const auto later = Lay("Coin", {3, 0.75f, 25});
    Run(3);

    EXPECT_TRUE(IsCollected(coin));
    EXPECT_FALSE(IsCollected(gem));
    EXPECT_FALSE(IsCollected(later));
}

TEST_F(PickupManagerTest, ADoubleJumpTakesAnythingThatLiesUnderIt)
{
    const int gems = Profile().GetInt("Currency_Gems");
    Give("Pickup_DoubleJump");
    Lay("Gem", {0, -3, 5});
    Run(2);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), gems + 1);
}

TEST_F(PickupManagerTest, ACoinMultiplierChangesCoinsOldAndNewWhileItLasts)
{
    const auto old = Lay("Coin", {3, 0.75f, 500})->m_CoinPickup;
    Lay("CoinMultiplier", {0, 0.75f, 3});
    Lay("Coin", {0, 0.75f, 9});
    Run(1);
    const auto fresh = Lay("Coin", {3, 0.75f, 500})->m_CoinPickup;

    // The coin at 9 counts double, as the hero passes the multiplier at 3 first.
    EXPECT_EQ(hud->Coins(), 2);
    EXPECT_TRUE(old->coinMultiplierModel->IsActiveSelf() && fresh->coinMultiplierModel->IsActiveSelf());
    pickups->ClearPickups();
    EXPECT_TRUE(old->coinModel->IsActiveSelf() && !old->coinMultiplierModel->IsActiveSelf());
}

TEST_F(PickupManagerTest, EveryTimedKindStartsIsRenewedAndEnds)
{
    for (const Pickup& row : pickups->m_Pickups) {
        if (!row.IsTimed() || row.m_Type == BoostStart || row.m_Type == Zuzezazidov)
            continue;
        SCOPED_TRACE(row.m_Name);
        Give(row.m_Name);
        Run(1);
        // Renewed after 1 second, the pickup must last its whole time again: 0.1 short of that it
        // is still active. The run after covers this 0.1, the cooldown and 0.1 to spare.
        Give(row.m_Name);
        Run(row.m_Duration - 0.1f);
        EXPECT_TRUE(pickups->PickupActive(row.m_Type));
        Run(row.m_CoolDown + 0.2f);
        EXPECT_FALSE(pickups->IsPickupEnabled(row.m_Type));
    }
}

TEST_F(PickupManagerTest, APausedPickupNeitherCountsNorEnds)
{
    Give("Pickup_Magnet");
    pickups->PausePickups(true);
    pickups->EndPickup(Magnet);
    Run(1);
    EXPECT_TRUE(pickups->IsPickupEnabled(Magnet));
    EXPECT_FALSE(pickups->Magnet());

    // The end asked for during the pause takes effect on the first step after it.
    pickups->PausePickups(false);
    Step();
    EXPECT_FALSE(pickups->IsPickupEnabled(Magnet));
}

TEST_F(PickupManagerTest, OnlyAddedTimeRaisesTheMaximum)
{
    const PickupHandlerPtr handler = pickups->AddPickup(Magnet, {}, "", 4, false, 0);
    pickups->AddPickup(Magnet, {}, "", 6, false, 0);
    EXPECT_EQ(handler->Duration(), 4);
    // The second call put the time left to 6 and kept the maximum of 4; adding 2 gives 6 + 2 = 8
    // and raises the maximum to meet it.
    pickups->AddPickup(Magnet, {}, "", 2, true, 0);
    EXPECT_EQ(handler->Duration(), 8);
    EXPECT_EQ(handler->TimeLeft(), 8);
}

TEST_F(PickupManagerTest, TheHeroHearsOfEachEndOnceAlsoAfterARenewalInTheCooldown)
{
    const Ref<NoticeSpy> spy = hero->GetObject().AddComponent<NoticeSpy>();
    pickups->AddPickup(Invincibility, {}, "", 1, false, 1);
    // Past the 1 second of duration but inside the 1 second of cooldown: the hero has been told of
    // the end, yet he is still invincible.
    Run(1.2f);
    EXPECT_THAT(spy->notices, ElementsAre(true, false));
    EXPECT_TRUE(pickups->Invincibility());
    EXPECT_THAT(spy->flashes, testing::Contains(true));
    EXPECT_FALSE(spy->flashes.back());

    pickups->AddPickup(Invincibility, {}, "", 1, false, 1);
    Run(2);
    EXPECT_THAT(spy->notices, ElementsAre(true, false, true, false));
    EXPECT_FALSE(pickups->Invincibility());
}

TEST_F(PickupManagerTest, UpgradesLengthenAndEnrichWithinTheirTables)
{
    Upgrade(Magnet, 2);
    const Pickup& magnet = *pickups->GetPickup(Magnet);
    EXPECT_EQ(pickups->GetUpgradedDuration(Magnet), magnet.m_Duration + 2 * magnet.m_UpgradeDuration);
    EXPECT_EQ(pickups->GetUpgradedDuration(ePickups::Grumm), -1);

    pickups->CoinBagUpgrades = {5, 7, 11};
    // Levels outside the table are held to its ends: -4 gives the first entry, 99 the last.
    for (const auto& [level, coins] : {std::pair{-4, 5}, {1, 7}, {99, 11}}) {
        hud->Reset();
        Upgrade(CoinBag, level);
        Give("Pickup_CoinBag");
        EXPECT_EQ(hud->Coins(), coins);
    }

    // The weights add up to 4, so a draw of 0.25 falls on 1, still the first's, and 0.26 on 1.04,
    // the rest's. A weight of 0 is not drawn even by 0, and a draw past the total gives an empty
    // name.
    pickups->m_CoinJumpUpgrades = {{.m_Pickups = {{"never", 0}, {"first", 1}, {"rest", 3}}}};
    EXPECT_EQ(pickups->GetCoinJumpPickup(-1, 0), "first");
    EXPECT_EQ(pickups->GetCoinJumpPickup(0, 0.25f), "first");
    EXPECT_EQ(pickups->GetCoinJumpPickup(99, 0.26f), "rest");
    EXPECT_EQ(pickups->GetCoinJumpPickup(0, 1.1f), "");
}

TEST_F(PickupManagerTest, ARingGivesItsCoinsOnlyWhenPassedThroughAndIsWholeWhenUsedAgain)
{
    // The magnet is there to show that it does not pull the coins of a ring passed 1.5 to the
    // side.
    Give("Pickup_Magnet");
    Lay("CoinRing", {1.5f, 1, 5});
    Run(1);
    EXPECT_EQ(hud->Coins(), 0);

    const auto ring = Lay("CoinRing", {0, 1.6f, 5});
    for (const int coins : {8, 16}) {
        Run(2);
        EXPECT_EQ(hud->Coins(), coins);
        // Switched off, moved ahead and switched on again, as for a second use: the ring must give
        // another 8, making 16.
        ring->GetObject().SetActive(false);
        ring->GetTransform().SetPosition(Position() + Vec3(0, 1.6f, 5));
        ring->GetObject().SetActive(true);
    }
}

TEST_F(PickupManagerTest, AStreamEndsWhenItsCoinsAreCollectedOrTakenBack)
{
    UnpooledAssetProvider provider;
    const auto streams =
        Instantiate(Resources::Load<SceneObject>("Core/Pickups/CoinStream"))->GetComponent<CoinStreamController>();
    const size_t coinsAlive = pickups->GetActiveCoinEnumerator().size();
    streams->StartCoinStream(provider, Context("Core"), Position() + Vec3(3, 1, 20), {}, 1, 0, {}, 7);
    Run(3);
    EXPECT_EQ(hud->Coins(), 7);
    EXPECT_EQ(streams->ActiveStreamCount(), 0);

    // Lies 900 ahead, out of the hero's reach, so only taking the stream back can end it; the
    // count of live coins must then be as before both streams.
    streams->StartCoinStream(provider, Context("Core"), Position() + Vec3(0, 1, 900), {}, 1, 0);
    Run(0.1f);
    streams->ReturnAllCoinStreams();
    Run(0.5f);
    EXPECT_EQ(streams->ActiveStreamCount(), 0);
    EXPECT_EQ(pickups->GetActiveCoinEnumerator().size(), coinsAlive);
}

TEST_F(PickupManagerTest, ABarDrainsAndLeavesWithItsPickup)
{
    Give("Pickup_Magnet");
    const Ref<PickupBar> bar = hud->CreatePickupBar(Magnet);
    const float duration = pickups->GetUpgradedDuration(Magnet);
    Run(duration / 2);
    EXPECT_NEAR(bar->progress(), 0.5f, 0.01f);
    EXPECT_TRUE(bar->GetObject().IsActiveInHierarchy());

    Run(duration / 2 + 1);
    EXPECT_FALSE(bar->GetObject().IsActiveInHierarchy());
}

}  // namespace
}  // namespace grumm
