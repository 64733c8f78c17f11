/*
 * Places coin paths, jump arcs and placeholder slots on the fixture's one piece, and checks what
 * the pools hand out as the hero's distance changes. The manager chooses what a slot shows, so the
 * tests of slots and limits start one first, while the coin and arc tests do without. Its counts
 * go into the user's settings when it is saved, which is how one run's collection reaches the
 * next.
 */
#include "ViewTest.h"
#include "profile/user/User.h"
#include "track/objects/pickups/JumpPathTrackView.h"
#include "track/objects/pickups/PickupPath.h"
#include "track/objects/pickups/PlaceholderPickupMgr.h"

namespace grumm {
namespace {

constexpr int kFallback = PlaceholderPickupMgr::kUseFallbackPickup;

class PickupPlacing : public ViewTest {
protected:
    PickupPlacing()
    {
        AddDocument("Coin", "components: {TrackObjectModel: {}}");
        AddDocument("Magnet", "components: {TrackObjectModel: {}}");
        SpawnWith<User>();
    }

    // With one record, for the magnet.
    void StartManager(std::string_view record, int globalInterval = 0)
    {
        // The previous manager is destroyed before the next is spawned, so a test can start run
        // after run without two standing side by side.
        DestroyNow(m_Manager ? Ref<SceneObject>(m_Manager->GetObject()) : nullptr);
        m_Manager = SpawnWith<PlaceholderPickupMgr>(
            fmt::format("{{data: {{globalMinimumPickupInterval: {}, pickupData: "
                        "[{{identifier: M, enabled: true, type: Magnet, modelPath: Magnet.json, {}}}]}}}}",
                        globalInterval, record));
        RunFrames();
        m_Manager->ResetRun();
    }

    bool IsDealt(float distance, bool ignoreGlobal = false)
    {
        // A dealt pickup changes the manager's state, so the order of calls in a test matters.
        return m_Manager->SelectAndPlaceInTrack(distance, std::vector<std::string>{"", "Magnet.json"}, ignoreGlobal) !=
               kFallback;
    }

    Ref<PlaceholderPickupMgr> m_Manager;
};

TEST_F(PickupPlacing, CoinsComeAndGoOneByOne)
{
    const auto data = Describe<PickupPathData>("{modelTemplatePath: Coin.json, zoneLength: 12, splineOffsetPos: [3, "
                                               "0], splineOffsetCurveX: [[0, 0], [12, -3]]}");
    data->MirrorAboutSpline();
    Place(data);
    HeroAt(0);
    // The second coin lies 4 m into the zone, where the curve gives -1: the offset is 3 - 1 = 2,
    // and mirroring makes it -2.
    EXPECT_TRUE(Near(PositionOf<TrackObjectModel>(1), {-2, 0, 44}));
    // Distances count from the object, whose coins lie at 0, 4, 8 and 12. The view reaches 120
    // ahead and 10 behind, so at -115 it holds the two coins up to 5, and at 19 just the one
    // beyond 9.
    for (const auto& [distance, held] : {std::pair{-115.f, 2}, {0.f, 4}, {19.f, 1}, {23.f, 0}}) {
        HeroAt(distance);
        EXPECT_EQ(Held(), held) << distance;
    }
    data->skyPickup = true;
    HeroAt(0);
    EXPECT_EQ(Held(), 0);
}

TEST_F(PickupPlacing, AnArcHasAnOddNumberFromEndToEnd)
{
    const auto data = Describe<JumpPathData>("{modelTemplatePath: Coin.json, fallbackPlaceholderPickup: Coin.json}");
    std::vector<SplinePose> arc;
    // The vector is refilled on each pass. The last length, 20, leaves 11 poses 2 m apart from -10
    // to 10 for the checks below.
    for (const auto& [length, count] : {std::pair{2.9f, 0u}, {21.f, 11u}, {23.f, 13u}, {20.f, 11u}}) {
        data->SpreadOverArc(arc, std::vector<Vec3>{{0, 0, 0}, {0, 3, length / 2}, {0, 0, length}});
        EXPECT_EQ(arc.size(), count) << length;
    }
    EXPECT_TRUE(Near(arc.at(0).position, {0, 0, -10}));
    EXPECT_TRUE(Near(arc.at(5).position, {0, 3, 0}));
    EXPECT_TRUE(Near(arc.at(10).position, {0, 0, 10}));

    data->_jumpType = eJumpType::BoostJump;
    data->SpreadOverArc(arc, std::vector<Vec3>{{0, 0, 0}, {0, 0, 20}});
    EXPECT_TRUE(Near(arc.back().position, {0, 0, 8}));

    // Without a hero the arc is empty, and the missing manager must not be asked.
    data->placeholderPickups = {"Magnet.json"};
    Place(data);
    HeroAt(0);
    EXPECT_EQ(Held(), 0);
}

TEST_F(PickupPlacing, ASlotIsDecidedOnceForEachPlacement)
{
    StartManager("appearancesPerRunMin: 1, appearancesPerRunMax: 2");
    const auto data =
        Describe<PlaceholderPickupData>("{validPickupModels: [Magnet.json], fallbackPickupModel: Coin.json}");
    const auto shownAt = [&](float distance) {
        HeroAt(distance);
        return Shown<TrackObjectModel>().empty() ? "" : Shown<TrackObjectModel>()[0]->Name().substr(0, 4);
    };
    Place(data);
    EXPECT_EQ(shownAt(-100), "Magn");
    // Out of reach the asset goes back but the choice stays, so the return to -100 shows the
    // magnet again. A new Place asks afresh, and then the fallback comes.
    EXPECT_EQ(shownAt(-130), "");
    EXPECT_EQ(shownAt(-100), "Magn");
    Place(data);
    EXPECT_EQ(shownAt(-100), "Coin");
}

TEST_F(PickupPlacing, TheManagerKeepsItsDistances)
{
    StartManager("maxInterval: 200, minDistance: 150, isIntervalPausedWhenPickupActive: true", 50);
    // The magnet's own minDistance of 150 is met here, so it is the global interval of 50 that
    // refuses until that distance has been added.
    EXPECT_FALSE(IsDealt(150));
    EXPECT_FALSE(IsDealt(149, true));
    m_Manager->AddDistance(50);
    EXPECT_TRUE(IsDealt(150));
    // The magnet dealt at 150 bars the next one until 150 + 200 = 350.
    EXPECT_FALSE(IsDealt(349, true));
    m_Manager->AddDisabledDistanceRangeForPickup(ePickups::Magnet, 340, 20);
    // The disabled range covers 340 to 360, and its end is free again.
    EXPECT_FALSE(IsDealt(350, true));
    EXPECT_TRUE(IsDealt(360, true));
}

TEST_F(PickupPlacing, CapsHoldForARunAndForADay)
{
    const auto collectAll = [&] {
        int count = 0;
        // The limit of 9 ends the loop should no cap do so.
        for (; count < 9 && IsDealt(0); ++count)
            m_Manager->OnPickupStateChanged(ePickups::Magnet, true);
        m_Manager->Save();
        return count;
    };
    // Two magnets reach the run's cap, one more reaches the day's three, and the third run gets
    // none.
    for (const int expected : {2, 1, 0}) {
        StartManager("maxPickupsPerRun: 2, maxPickupsPerDay: 3");
        EXPECT_EQ(collectAll(), expected);
    }
    EXPECT_EQ(User::Instance()->GetString("PickupData:M"), R"({"interval":0,"pickupsToday":3})");

    host.clock.Advance(24 * 3600);
    StartManager("maxPickupsPerDay: 3");
    EXPECT_EQ(collectAll(), 3);

    // One text is no JSON and the other holds a value of the wrong type. Both are passed over, and
    // the count starts from zero.
    User::Instance()->SetSetting("PickupData", "[oops");
    User::Instance()->SetSetting("PickupData:M", R"({"interval":[]})");
    StartManager("maxPickupsPerDay: 3");
    EXPECT_EQ(collectAll(), 3);
}

}  // namespace
}  // namespace grumm
