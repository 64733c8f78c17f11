/*
 * Drives the endless mode's track in a headless game: how zones and transitions are planned, how
 * raw and difficulty distance differ, and how one theme gives way to another. Some tests boot and
 * call the track state directly, resetting the track and pushing a state before any pieces are
 * laid. Others start a run, step frames until a condition holds, and then measure. Course settings
 * that a test changes have to be in place before the starting track is laid.
 */
#include "EndlessTest.h"
#include "bundles/separator/DatabasePlayerView.h"
#include "endless/EndlessOverview.h"
#include "endless/themes/ThemeManager.h"
#include "engine/scene/World.h"
#include "track/builder/queue/TrackSectionListData.h"
#include "track/objects/TrackViewBase.h"
#include "ui/screens/UI.h"

#include <set>

namespace grumm {
namespace {

using testing::ElementsAre;

class EndlessTrackTest : public EndlessTest {
protected:
    // From the menu: lays the start piece, and has the state plan one zone of that length with the transition there.
    // Gives a letter for each piece of it, in capitals for the alternate variant: Midway, Zone or Spacer.
    std::string PlanZone(float length, float transitionDistance)
    {
        Track().Reset();
        Course().zoneDimensions = {{.approxZoneLength = length}};
        Course().intialTransitionDistanceMax = transitionDistance;
        Course().transitionDimensions[0].useMidwayTrack = true;
        Course().transitionDimensions[0].midwayLaneItemRequirements = LayerCategory::SetPiece;
        Game().stats.distanceInTheme = 0;
        Bottom().PushState(Saved());
        Bottom().AddStartingTracks(EndlessState::StartMode::NewGame, 0);
        Bottom().UpdateStateForeground();

        // Built pieces come first and queued ones after them, in the order in which the hero meets
        // them. The walk begins at the node after the current one, so the start piece has no
        // letter. A SetPieces layer in a context with Alt gives M, a Spacers layer without it
        // gives s.
        std::string plan;
        const auto add = [&](std::string_view layer, const Context& context) {
            const char letter = Contains(layer, "SetPieces") ? 'm' : Contains(layer, "Spacers") ? 's' : 'z';
            plan += Contains(context.ToString(), "Alt") ? char(std::toupper(letter)) : letter;
        };
        for (Ref<TrackNode> node = Track().GetNextTrackNode(); node; node = node->GetAnyChildNode())
            add(node->GetLayerMgr(TrackNode::LayerMgrId::LaneItem).LayerPath(), node->ThemeContext());
        for (int i = 0; i < Track().TrackQueueCount(); ++i)
            add(Track().GetTrackQueueItem(i).laneitem, Track().GetTrackQueueItem(i).themeContext);
        return plan;
    }
};

// The start piece ends 50 m ahead of the hero. Zone pieces are 90 m long, and spacers 30.
TEST_F(EndlessTrackTest, ZonesAreInterleavedCutAndGivenTheirMidwayPiece)
{
    // 270 m holds three zone pieces of 90; the spacers are not counted towards it. A zone of 360 m
    // gets four, the third being the midway piece. With the transition at 200, the first piece and
    // its spacer reach 50 + 90 + 30 = 170, so the second crosses the mark and is the last. At 100
    // nothing is planned while spacers are on; without them there is one piece, the midway one.
    BootWithPools();
    EXPECT_EQ(PlanZone(270, 5000), "ZsZsZs");
    EXPECT_EQ(PlanZone(360, 600), "ZsZsMsZs");
    EXPECT_EQ(PlanZone(900, 200), "ZsMs");
    EXPECT_EQ(PlanZone(900, 100), "");
    Course().disableSpacers = true;
    EXPECT_EQ(PlanZone(300, 100), "M");
}

TEST_F(EndlessTrackTest, ARunThatStartsFarIntoAThemeSkipsTheTransitionsThatAllowIt)
{
    BootWithPools();
    // Two entries, so that there is one to move on to. The transition at 1000 m is passed over
    // only by a run that starts beyond it, at 1500, and only if the entry allows it; a start at
    // exactly 1000 keeps it. The next distance is then 600, the exit zone of the skipped entry.
    Course().transitionDimensions = {{.transitionLength = 100, .exitZoneLength = 600}, {}};
    const std::tuple<float, bool, int, float> cases[] = {
        {1000, true, 0, 1000}, {1500, false, 0, 1000}, {1500, true, 1, 600}};
    for (const auto& [distanceInTheme, isSkippable, index, distance] : cases) {
        Track().Reset();
        Bottom().PushState(Saved());
        Course().transitionDimensions[0].isSkippable = isSkippable;
        Game().stats.distanceInTheme = distanceInTheme;
        Bottom().AddStartingTracks(EndlessState::StartMode::NewGame, 0);
        EXPECT_EQ(Bottom().TransitionDimIdx(), index);
        EXPECT_EQ(Bottom().NextThemeTransitionDistance(), distance);
    }
}

TEST_F(EndlessTrackTest, ListedPiecesRepeatUntilTheQueueIsFull)
{
    BootWithPools();
    const auto list = SpawnWith<TrackSectionListData>("{repeatListCount: 1, sections: [{laneItems: [Slalom, Hedge], "
                                                      "repeatLaneItems: 2}, {laneItems: [Hedge], ignore: true}]}");
    const auto start = [&] {
        Track().Reset();
        Bottom().PushState(Saved());
        Bottom().AddStartingTracksDebug({.testTrackList = list}, 0, EndlessState::DebugStartMode::TestTrackList);
        return Track().TrackQueueCount();
    };
    EXPECT_EQ(start(), 12);
    // A hundred repeats want more places than the queue has, so filling stops at 126. The single
    // error expected below shows that the short list raised none and that the overflow is told
    // once, not for each piece left out.
    list->repeatListCount = 100;
    EXPECT_EQ(start(), 126);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Queue Full")));
}

TEST_F(EndlessTrackTest, TheSpeedOffsetStartsTheCurveWhereItHasRisenThatFar)
{
    BootPastTutorial();
    // The speed is now at least 3 above the slowest, and 25 m earlier on the curve it is still
    // below that, which pins the new start to within 25 m. An offset of 1000 is more than the
    // curve climbs, so it ends at the hero's top speed.
    const float slowest = Track().GetGrummTargetVelocity();
    Track().SetGrummSpeedOffset(3);
    EXPECT_GE(Track().GetGrummTargetVelocity(), slowest + 3);
    EXPECT_LT(Track().EvaluateSpeedAtDistance(-25), slowest + 3);
    Track().SetGrummSpeedOffset(1000);
    EXPECT_NEAR(Track().GetGrummTargetVelocity(), Hero().MaxVelocity(), 0.1f);
}

TEST_F(EndlessTrackTest, TunnelsCountForTheRunButNotForItsDifficulty)
{
    StartClearRun();
    RunOn([] { return IsInTunnel() && Track().GetNextTrackNode(); });
    const float here = Hero().DistanceUnscaled();
    const float restOfFork = Track().FindLengthFromGrummToEndOfActiveTracks(eDistanceType::DifficultyDistance);
    EXPECT_NEAR(Track().FindLengthFromGrummToEndOfActiveTracks(eDistanceType::RawDistance), restOfFork + 90, 0.1f);

    // Offsets from the hero, who is on the fork with a tunnel of 90 m laid after it. Up to the
    // fork's end both scales move alike; 45 m into the tunnel the difficulty is still that of the
    // fork's end. 500 m lies past the laid track: the call returns false, but still writes that
    // last value.
    const std::tuple<float, bool, float> cases[] = {
        {0, true, 0}, {-70, true, -70}, {10, true, 10}, {restOfFork + 45, true, restOfFork}, {500, false, restOfFork}};
    for (const auto& [offset, isOnTrack, difficulty] : cases) {
        float converted = 0;
        EXPECT_EQ(Track().ConvertRawDistanceToDifficultyDistance(here + offset, converted), isOnTrack);
        EXPECT_NEAR(converted, Track().GrummDifficultyDistance() + difficulty, 0.1f) << offset;
    }
    // 45 m into a piece of 90 m is a travel of 0.5. On the difficulty scale the laid track ends
    // with the fork, so the same distance finds no piece.
    const auto place = Track().FindDistanceInTrack(here + restOfFork + 45, eDistanceType::RawDistance).value();
    EXPECT_TRUE(place.node == Track().GetNextTrackNode());
    EXPECT_NEAR(place.travel, 0.5f, 0.01f);
    EXPECT_FALSE(Track().FindDistanceInTrack(here + restOfFork + 45, eDistanceType::DifficultyDistance));

    RunOn(IsLoading);
    const float difficulty = Track().GrummDifficultyDistance();
    RunSeconds(1);
    EXPECT_EQ(Track().GrummDifficultyDistance(), difficulty);
    // To quit while a theme loads is logged as an error.
    RunOn([] { return !IsLoading(); });
}

TEST_F(EndlessTrackTest, LeavingARunWaitsForTheThemeThatIsLoading)
{
    StartClearRun();
    RunOn(IsLoading);
    // By the time the load begins, the state has already turned to the coming theme. That is the
    // one saved on leaving and used by the next run, though this run ends before reaching it.
    const Descriptor next = Bottom().CurrentTheme();
    UI::Instance()->PauseMenuExitYesCallback();
    Await(State::MainMenu);
    EXPECT_TRUE(Saved().IsEqualTo(next));
    StartRun();
    RunOn([] { return Hero().DistanceUnscaled() > 500; });
    EXPECT_EQ(Track().CurrentNode()->ThemeContext().Themes().back(), next.GetSubTheme(Package()).SubThemeName());
}

// The unload of a theme whose assets are still coming in waits for them, and then lets all of them go.
TEST_F(EndlessTrackTest, AnUnloadWaitsForTheLoadUnderWay)
{
    BootWithPools();
    ThemeManager& themes = *ThemeManager::Instance();
    const ThemeManager::ThemeState& mines = *themes.GetThemeState("Mines");
    ASSERT_TRUE(mines.UsesBundles() && !mines.AreAssetsLoaded());
    Routine bundle = themes.LoadThemeBundles({"Mines"}, 1);
    ASSERT_TRUE(RunUntil([&] { return !bundle.Step(); }));

    Routine load = themes.LoadThemeBundleAssets({"Mines"}, 1, 1);
    Routine unload;
    // Both routines are stepped by hand, so that the unload can begin in the middle of the load.
    // The condition below steps the unload before it looks at the load, so the unload moves on in
    // every frame once it exists; swapped round, it would stand still until the load was over.
    for (int frame = 0;; ++frame) {
        const bool loading = load.Step();
        if (!unload && mines.AreAssetsLoading())
            unload = themes.UnloadThemeStateAssets(mines, 2);
        if (!unload.Step() && !loading)
            break;
        ASSERT_LT(frame, 3000);
        RunFrames();
    }
    // Still empty if the load ended before it was seen under way, in which case no overlap was
    // tested.
    EXPECT_TRUE(unload);
    EXPECT_EQ(mines.m_BundleDatabase->BundleAssetState(), DatabasePlayerView::eBundleAssetState::Unloaded);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(EndlessTrackTest, TwentyChangesLeaveNoMoreBehindThanTwo)
{
    BootPastTutorial();
    Course().intialTransitionDistanceMax = 200;
    Course().transitionDimensions = {{.transitionLength = 90, .exitZoneLength = 400}};
    StartClearRun();

    // Themes differ in size, so each way from one to another is compared with its own first time.
    constexpr int kLeeway = 16;  // objects, for the pools that the run's pick-ups have grown
    std::map<std::string, std::pair<int, size_t>> firstTimes;
    for (int change = 0; change < 20; ++change) {
        const std::string from = Saved().ToJson();
        RunOn(IsLoading);
        RunOn([] { return !IsLoading(); });
        World::ReleaseUnusedAssets();
        RunFrames(2);
        const std::pair now(World::LiveObjectCount(), Asset::All().size());
        // An entry that is already there is kept, so the first change of a kind is compared with
        // itself and later ones with that first. If it left 500 objects, a repeat may leave up to
        // 516; assets get no leeway.
        const auto& [objects, assets] = firstTimes.try_emplace(from + Saved().ToJson(), now).first->second;
        EXPECT_LE(now.first, objects + kLeeway) << change;
        EXPECT_LE(now.second, assets) << change;
    }
}

// The hero is carried along high above the track, so that he hits nothing.
TEST_F(EndlessTrackTest, ASteadyRunStreamsItsObstaclesWithoutCreatingAnObject)
{
    BootPastTutorial();
    Course().intialTransitionDistanceMax = 1e6f;
    StartRun();
    RunSeconds(1);
    Hero().SetEnabled(false);

    const Vec3 start(0, 100, Hero().FloorPosition().z);
    const int objects = World::LiveObjectCount();
    std::set<std::string_view> kinds;
    for (int frame = 0; frame < 5000; ++frame) {
        Hero().SetPositionAndOrientation(start + kForward * float(2 * frame), false);
        RunFrames();
        ASSERT_LE(World::LiveObjectCount(), objects) << frame;
        for (const auto& view : Track().CurrentNode()->GetComponentsInChildren<ITrackObjectTrackView>())
            kinds.insert(view->GetType().Name());
    }
    // Without this, a bare track would pass the object count as well. The 5000 frames at 2 m each
    // cover 10 km, far short of the transition.
    EXPECT_THAT(kinds, testing::IsSupersetOf({"BreakableObjectTrackView", "SidePopperTrackView", "LaneWalkerTrackView",
                                              "TrainTrackView", "JumpPathTrackView", "PickupPathTrackView"}));
}

// The virtual clock creeps at each reading, so work that heeds the timer shows on it, whatever the machine.
TEST_F(EndlessTrackTest, AChangeBesideTheRunKeepsToItsBudget)
{
    StartClearRun();
    RunOn(IsLoading);
    double worst = 0;
    while (IsLoading()) {
        const double before = Time::Real();
        RunFrames();
        // The clock moves on by the frame's own length in any case, and what is left over is the
        // work done in it. With a yield time of 4 ms, the worst frame has to stay under 5.
        worst = std::max(worst, Time::Real() - before - HeadlessHost::kFrameSeconds);
    }
    EXPECT_LT(worst, 1.25 * Track().Data().themeLoadStateData->realTimeYieldTime);
}

TEST_F(EndlessTrackTest, ALoadCanBeFinishedBehindAFadeWithTheThemesName)
{
    StartClearRun();
    RunOn(IsLoading);
    ThemeLoadState& load = *Track().GetThemeLoadState();
    load.StartRoutine(load.FadeOutToLoad());
    ASSERT_TRUE(RunUntil([] { return Time::Scale() == 0; }));
    EXPECT_TRUE(World::Find("ThemeName"));
    EXPECT_TRUE(load.IsPauseScreenBlocked());
    EXPECT_TRUE(RunUntil([] { return !IsInTunnel(); }));
    EXPECT_FALSE(load.IsPauseScreenBlocked());
}

TEST_F(EndlessTrackTest, APoolLimitScalesEachMatrixOnce)
{
    BootWithPools();
    const Context context = Saved().GetThemeContext(Package());
    const auto firstNeed = [&] {
        return Track().Builder()->GetThemedLayerMatrices()->GetAllMatricesWithContext(context).at(0)->assetReqs.at(0);
    };
    const AssetRequirement unlimited = firstNeed();
    // Two entries for the same asset, of which only the one marked true applies: a need for 4
    // instances becomes 8, not 20.
    Track().Data().AssetPoolLimits = {{unlimited.assetPath, true, 2}, {unlimited.assetPath, false, 5}};
    const auto run = [&](Routine job) {
        while (job.Step())
            RunFrames();
    };
    run(Track().UnloadLayerMatricesForTheme(Saved(), YieldTimer::Create(1)));
    // The second pass must leave the figures as they are; scaling once more would turn 4 into 16.
    for (int pass = 0; pass < 2; ++pass)
        run(Track().LoadLayerMatricesForTheme(Saved(), YieldTimer::Create(1)));
    EXPECT_EQ(firstNeed().maxInstances, 2 * unlimited.maxInstances);
}

TEST_F(EndlessTrackTest, TheOverviewShowsTheTrackAndTheTopState)
{
    using Window = EndlessOverview::Window;
    StartClearRun();
    RunOn(IsLoading);
    const Ref<EndlessOverview> overview = Track().GetComponent<EndlessOverview>();
    overview->ToggleDebugWindow(Window::Overview);
    overview->ToggleDebugWindow(Window::Mini);
    RunFrames(2);
    EXPECT_TRUE(overview->GetWindow(Window::Overview).ScreenPointOf("Current Node:"));
    EXPECT_TRUE(overview->GetWindow(Window::Mini).ScreenPointOf("ThemeLoadState: Load"));
}

class LongRunTest : public EndlessTest, public testing::WithParamInterface<int> {};

TEST_P(LongRunTest, TrackIsLaidWithoutAGapThroughBothTunnelsAndAllThemes)
{
    host.clock.SetSeed(GetParam());
    Restart();
    StartClearRun();

    // Sets of bool, so two entries mean that both answers came up: the tunnels on either side, and
    // changes within a theme as well as to another.
    std::set<bool> tunnels;
    std::set<std::string> themes;
    std::set<bool> staysInTheme;
    Descriptor last = Saved();
    RunOn(
        [&] {
            const Vec3 front = Hero().GetGrummCollisionFront();
            // The track has to reach at least 25 m ahead of the hero in each frame. This throws
            // because a fatal assertion cannot be used in a lambda that returns a value.
            if (!Track().Builder()->FindClosestNodeFast(front.z + 25).isInside)
                throw std::runtime_error(Format("The track ends at {0}. {1}", front, Join(TakeErrors(), "\n")));
            const Ref<TrackNode> node = Track().CurrentNode();
            themes.insert(node->ThemeContext().Themes().back());
            // The exchange stores the new theme and hands back the old one, so the set gets true
            // when the theme stays and only the sub-theme differs, as from MinesLava to
            // MinesWater.
            if (const Descriptor now = Bottom().CurrentTheme(); !now.IsSameSubTheme(last))
                staysInTheme.insert(std::exchange(last, now).ThemeIndex() == now.ThemeIndex());
            if (IsInTunnel())
                tunnels.insert(front.x < 0);
            // Back to the middle, from where the fork knocks him either way.
            else if (std::abs(front.x) > 1 && !Hero().IsChangingLane() && !Contains(node->TrackTemplatePath(), "Fork"))
                Strike(front.x < 0 ? Key::Right : Key::Left);
            // Not in a tunnel: to quit while its theme loads is logged as an error.
            return Hero().DistanceUnscaled() > 50000 && !IsInTunnel();
        },
        2500);
    EXPECT_EQ(tunnels.size(), 2u);
    EXPECT_EQ(staysInTheme.size(), 2u);
    // Each world is met; which of its looks come up is the luck of the queue. The shore is downloaded, so it is
    // never offered offline.
    const std::set<std::string> looks{"ForestDay",   "ForestDusk",   "MinesLava", "MinesWater",
                                      "MountainDay", "MountainXmas", "Transition"};
    EXPECT_THAT(themes, testing::IsSubsetOf(looks));
    // Three worlds and the tunnel make four groups of names, so a fifth name means that some world
    // has shown both its looks.
    EXPECT_GE(themes.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongRunTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace grumm
