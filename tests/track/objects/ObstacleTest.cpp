/*
 * Drives obstacle views through placement, streaming and hits. Place applies data to the view,
 * HeroAt puts the hero at a distance from the object, negative while he is still before it, and
 * Shown or Held then tells which instances are out. HeroAt has to come before Shown or Hit, since
 * instances exist only in range, and a new Place begins a new placement with its state reset. The
 * last tests cover path mirroring and the event timeline, which need no placed view.
 */
#include "ViewTest.h"
#include "game/collision/CollisionEventBroadcaster.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/TrackSystemHelper.h"
#include "track/objects/obstacles/BreakableObject.h"
#include "track/objects/obstacles/EventTimeline.h"
#include "track/objects/obstacles/SidePopper.h"
#include "track/objects/obstacles/TrainTrackView.h"
#include "track/objects/triggers/TriggerObject.h"

namespace grumm {
namespace {

using Obstacles = ViewTest;

// Gives two template entries without braces, so that callers can join them to others. The key
// names vary because carriages call the same two paths something else than plain track objects do.
std::string Templates(std::string_view name, const char* model = "modelTemplatePath",
                      const char* collision = "collisionTemplatePath")
{
    return fmt::format("{1}: Forest/Objects/{0}.model.json, {2}: Core/Objects/{0}.collision.json", name, model,
                       collision);
}

TEST_F(Obstacles, APropStreamsByDistanceAndLeavesNoTraceOnItsInstances)
{
    const auto data = Describe<TrackObjectData>(
        "{layerSplineDist: 10, splineOffsetPos: [3, 1], poolingRangeMax: 5, contiguousGroup: Rail, " +
        Templates("Arch") + "}");
    Place(data, 50, 1.2f);
    // The object's own distance is stretched by the scale and added to the start: 50 + 10 * 1.2 =
    // 62.
    EXPECT_TRUE(Near(m_View->GetTransform().Position(), {3, 1, 62}));
    // Held counts the model and the collision, hence 2. The steps cross the far edge between -121
    // and -119 and the near one between 15 and 17, then come back to 0 so that an instance is out
    // for the checks below.
    for (const auto& [distance, held] : {std::pair{-121.f, 0}, {-119.f, 2}, {15.f, 2}, {17.f, 0}, {0.f, 2}}) {
        HeroAt(distance);
        EXPECT_EQ(Held(), held) << distance;
    }
    EXPECT_EQ(TrackObjectCollision::FindGrindGroup(*Shown<Collider>().at(0)), "Rail");

    data->contiguousGroup.clear();
    Place(data);
    HeroAt(0);
    // The same pooled pair serves both placements, as the count of 2 shows, so the collider must
    // have lost every sign of its former group.
    EXPECT_EQ(Shown<Collider>().at(0)->Name(), "Box");
    EXPECT_EQ(m_Pools.Count(&AssetPool::ActualInstances), 2);
}

TEST_F(Obstacles, OneWithoutItsSplineStaysHidden)
{
    Place(Describe<TrackObjectData>("{splineName: Nowhere, " + Templates("Arch") + "}"));
    HeroAt(0);
    ExpectErrors({"could not find spline:'Nowhere'"});
    EXPECT_FALSE(m_View->GetObject().IsActiveSelf());
    EXPECT_EQ(Held(), 0);
}

TEST_F(Obstacles, TheFirstPickupRuleThatAppliesDecides)
{
    // No pickup is held here, so a Show rule for one hides the object and a Hide rule leaves it
    // shown. In the fourth case the Magnet rule is outside its upgrade range and is passed over,
    // so the Rocket rule decides. In the last the Hide applies, and the Show after it is not
    // consulted.
    for (const auto& [rules, isShown] :
         {std::pair{"[]", true},
          {"[{pickup: Magnet, behaviour: Show, maxUpgrade: 5}]", false},
          {"[{pickup: TrickGrind, behaviour: Show}]", false},
          {"[{pickup: Magnet, behaviour: Show, minUpgrade: 1}, {pickup: Rocket, behaviour: Hide}]", true},
          {"[{behaviour: Hide, limitToSameTrack: true}, {behaviour: Show}]", false}}) {
        Place(Describe<TrackObjectData>(fmt::format("{{pickupBehaviour: {}}}", rules)));
        EXPECT_EQ(m_View->GetObject().IsActiveSelf(), isShown) << rules;
    }
}

TEST_F(Obstacles, ABreakableStaysBrokenForOnePlacement)
{
    const auto data = Describe<BreakableObjectData>("{" + Templates("Crates") + "}");
    // Also checks that exactly one of the two meshes is active and that a collider is out only
    // while the object is whole.
    const auto isIntact = [&] {
        const Ref<BreakableObjectModel> model = Shown<BreakableObjectModel>().at(0);
        EXPECT_NE(model->original->IsActiveSelf(), model->broken->IsActiveSelf());
        EXPECT_EQ(model->original->IsActiveSelf(), !Shown<Collider>().empty());
        return model->original->IsActiveSelf();
    };
    Place(data);
    HeroAt(0);
    Hit(kTriggerBreak);
    EXPECT_FALSE(isIntact());
    // Going out of range gives the instances back. The break has to be remembered by the
    // placement, or the object would be whole again on return.
    HeroAt(-200);
    HeroAt(0);
    EXPECT_FALSE(isIntact());
    Place(data);
    HeroAt(0);
    EXPECT_TRUE(isIntact());
}

TEST_F(Obstacles, AModelEffectDoesWithoutACollision)
{
    AddDocument("Dynamite", "components: {TrackObjectModel: {}, DynamiteExplosionEffect: {dynamiteMesh: .}}");
    for (const char* model : {"Dynamite.json", "Forest/Objects/DirtMound.model.json"}) {
        Place(Describe<BreakableObjectData>(fmt::format("{{modelTemplatePath: {}}}", model)));
        HeroAt(0);
        EXPECT_EQ(Held(), 1);
        HeroAt(50);
    }
}

TEST_F(Obstacles, ASidePopperCrossesAsTheHeroComes)
{
    const std::string sheep = "{" + Templates("Sheep", "model", "collision") + "}";
    const auto data = Describe<SidePopperData>(fmt::format("{{speedFactor: 2, carriages: [{0}, {0}, {0}]}}", sheep));
    for (const float side : {1.f, -1.f}) {
        Place(data);
        // With a speed factor of 2 the popper stands at -2 times the distance: 20 at -10, 0 at 0
        // and -10 at 5. Carriages follow 2 apart, so the third is 4 further out. The collision
        // stays where its carriage will be when the hero arrives.
        for (const auto& [distance, x] : {std::pair{-10.f, 20.f}, {0.f, 0.f}, {5.f, -10.f}}) {
            HeroAt(distance);
            EXPECT_TRUE(Near(PositionOf<SidePopperModel>(0), {side * x, 0, 40}));
            EXPECT_TRUE(Near(PositionOf<SidePopperModel>(2), {side * (x + 4), 0, 40}));
            EXPECT_TRUE(Near(PositionOf<SidePopperCollision>(1), {side * 2, 0, 40}));
        }
        Hit(kTriggerBreak, 1);
        EXPECT_TRUE(Shown<SidePopperModel>().empty());
        // Turns the data round for the second pass, where every x has the opposite sign. After
        // both passes it is back on its first side.
        data->MirrorAboutSpline();
    }

    data->animEasingIn = Curve::Linear(0, 0, 1, 1);
    // Without easing the offset at -5 would be 10, and the linear curve brings it down to 5.
    // Further off it is capped: at -50 it is 20 and not 100.
    EXPECT_TRUE(Near(data->GetSidePopperSplineOffset(-5.f).position, {5, 0, 0}));
    EXPECT_TRUE(Near(data->GetSidePopperSplineOffset(-50.f).position, {20, 0, 0}));
}

TEST_F(Obstacles, ASmashSpreadsFromTheCarriageThatWasHit)
{
    SpawnWith<TrackParticleMgr>("{pfxListData: [{name: Smoke, system: $Core/Effects/Smoke, poolInstances: 9}]}");
    const auto bursts = [] { return TrackParticleMgr::Instance()->GetComponentsInChildren<Transform>().size() - 2; };
    const std::string sheep = "{" + Templates("Sheep", "model", "collision") + "}";
    Place(Describe<SidePopperData>(fmt::format("{{carriages: [{0}, {0}, {0}, {0}, {0}]}}", sheep)));
    HeroAt(0);
    Hit(kTriggerSmash, 2);
    // All collisions go at once, while the models vanish outwards from the one that was hit:
    // carriage 2 first, leaving 4, then its neighbours 1 and 3, leaving 2, then the ends. The
    // burst count rises by 4 over that time, one for each carriage after the first.
    EXPECT_TRUE(Shown<Collider>().empty());
    EXPECT_EQ(Shown<SidePopperModel>().size(), 4u);
    EXPECT_EQ(bursts(), 2u);
    RunSeconds(0.15f);
    EXPECT_EQ(Shown<SidePopperModel>().size(), 2u);
    RunSeconds(0.15f);
    EXPECT_EQ(bursts(), 6u);
}

TEST_F(Obstacles, AWalkerMeetsTheHeroAtItsPlace)
{
    const auto data = Describe<LaneWalkerData>("{splineOffsetCurveX: [[-50, 3], [0, 0]], " + Templates("Tub") + "}");
    data->layerSplineDist = 5;
    data->MirrorAboutSpline();
    Place(data);
    // The walker comes towards the hero at 0.8 of his speed, so its z is 5 + 0.8 times the
    // distance left: 85 at -100 and 55 at -62.5. Mirroring has turned the curve's 3 into -3. The
    // collision waits at the meeting place throughout.
    for (const auto& [distance, position] : {std::pair{-300.f, Vec3(-3, 0, 55)},  // out of range: at its start point
                                             {-100.f, {-3, 0, 85}},
                                             {-62.5f, {-3, 0, 55}},
                                             {0.f, {0, 0, 5}}}) {
        HeroAt(distance);
        EXPECT_TRUE(Near(PositionOf<LaneWalkerModel>(), position)) << distance;
        EXPECT_TRUE(Near(PositionOf<LaneWalkerCollision>(), {0, 0, 5}));
    }
    // Hero and walker close at 1 + 0.8 = 1.8 times his speed, so the resting collision is
    // shortened by that factor to last as long as the moving body would.
    EXPECT_FLOAT_EQ(Shown<LaneWalkerCollision>().at(0)->GetTransform().LocalScale().z, 1 / 1.8f);
    Hit(kTriggerBreak);
    EXPECT_TRUE(Shown<LaneWalkerModel>().empty());

    // Its start point lies before the track begins.
    Place(Describe<LaneWalkerData>("{speedFactor: 0.5, " + Templates("Tub") + "}"));
    // A positive factor walks the same way as the hero, at 40 + 0.5 times the distance. That would
    // be -10 at -100, so the position is held at 0, and at -40 it gives 20.
    for (const auto& [distance, z] : {std::pair{-100.f, 0.f}, {-40.f, 20.f}, {0.f, 40.f}}) {
        HeroAt(distance);
        EXPECT_TRUE(Near(PositionOf<LaneWalkerModel>(), {0, 0, z})) << distance;
    }
}

TEST_F(Obstacles, ATrainTrailsItsHeadAndAppearsByTwos)
{
    AddDocument("Gem", "components: {}");
    const std::string wagon =
        "{pickupModel: Gem.json, pickupCount: 1, " + Templates("Wagon", "carriageModel", "carriageCollision") + "}";
    const auto data = Describe<TrainData>(
        fmt::format("{{speedFactor: -1, startDistance: 20, carriageData: [{0}, {0}, {0}]}}", wagon));
    Place(data);
    HeroAt(-10);
    EXPECT_EQ(Shown<TrainCarriageModel>().size(), 2u);
    // The same distance again on purpose: one update brings out two carriages at most, so the
    // third needs a second one.
    HeroAt(-10);
    const Transform& lastBody = *Shown<TrainCarriageModel>().at(2)->carriageMeshes;
    EXPECT_TRUE(Near(lastBody.Position(), {0, 0, 70}));
    EXPECT_TRUE(Near(lastBody.Child(lastBody.ChildCount() - 1).Position(), {0, 2.6f, 70.8f}));
    // The body is still 20 units beyond its collision, which rests where the two will meet. The
    // pickup hangs on the body and travels with it.
    EXPECT_TRUE(Near(PositionOf<TrainCarriageCollision>(2), {0, 0, 50}));
    EXPECT_TRUE(m_View->HasAssetsInRange(30, 1, 1, TrackLayer::RangeType::Partial));
    EXPECT_FALSE(m_View->HasAssetsInRange(36, 1, 1, TrackLayer::RangeType::Partial));

    Hit(kTriggerSmash, 2);
    // Another update must not bring the smashed carriage back. The other two follow it shortly
    // afterwards.
    HeroAt(-10);
    EXPECT_EQ(Shown<TrainCarriageModel>().size(), 2u);
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown<TrainCarriageModel>().empty());

    data->speedFactor = 0.5f;
    Place(data);
    HeroAt(0);
    const Transform& head = *Shown<TrainCarriageModel>().at(0)->carriageMeshes;
    EXPECT_TRUE(Near(head.Position(), {0, 0, 36}));
    EXPECT_TRUE(Near(head.Forward(), kBack));
    m_View->OnRemovalFromTrack();
    EXPECT_EQ(Held(), 0);
    // Three wagons with a model, a collision and a gem each make 9 instances. They stay in the
    // pools after removal, and the second placement has reused those of the first.
    EXPECT_EQ(m_Pools.Count(&AssetPool::ActualInstances), 9);
}

TEST_F(Obstacles, ATriggerBecomesItsBoxAndMirrorsItsName)
{
    const Ref<TriggerObjectData> data = TriggerObjectData::CreateKnocker(true);
    data->splineName = "Lane 0";
    data->MirrorAboutSpline();
    Place(data);
    // Mirroring swaps the side in the name along with the box, so the knocker created above was
    // the left one. The tag does not depend on the side.
    EXPECT_EQ(m_View->Name(), "Knocker Right");
    EXPECT_EQ(m_View->GetObject().Tag(), "Trigger_Knocker");
    EXPECT_TRUE(Near(m_View->GetComponent<Collider>()->WorldBounds().Min(), {-4.5f, -25, -0.25f}));
}

TEST(TrackPaths, MirrorOnlyWholeWordsOfTheFileName)
{
    // The path is copied because the call edits it in place. Folder names stay, single letters
    // count as words, and Left inside RockLeft does not. Both words in the last case swap in one
    // pass, each keeping its own case.
    for (auto [path, mirrored] : {std::pair<std::string, std::string>{"Left/Rock_Left", "Left/Rock_Right"},
                                  {"Wall_R.model.json", "Wall_L.model.json"},
                                  {"RockLeft Lamp", "RockLeft Lamp"},
                                  {"right-LEFT", "left-RIGHT"}}) {
        EXPECT_TRUE(TrackSystemHelper::TryMirrorAssetPath(path));
        EXPECT_EQ(path, mirrored);
    }
    // The file name is cut at its first dot, so the .3 goes too and numbered models share one
    // collision.
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath("A/Rock.3.model.json"), "A/Rock.collision.json");
}

class EventNotes : public Component {
    TYPE(EventNotes, Component);

public:
    void Note(float time) { times.push_back(time); }
    std::vector<float> times;
};

DESCRIBE(EventNotes)
{
    // Makes the method known by name, which is how the timeline's events refer to it.
    METHOD(Note);
}

TEST_F(Obstacles, ATimelineFiresWhatItsCursorPasses)
{
    const Ref<EventNotes> notes = SceneObject::Create("Notes")->AddComponent<EventNotes>();
    const auto fired = [&](WrapMode mode, float length, std::initializer_list<float> times) {
        // The events are given out of time order, and each passes its own time to Note, so the
        // result shows what fired and in which order.
        EventTimeline timeline({{1.5f, {{notes, "Note", {1.5f}}}}, {0.5f, {{notes, "Note", {0.5f}}}}}, mode, length);
        for (const float time : times)
            timeline.UpdateTime(time);
        // Hands over the notes and leaves the list empty, so that the next case starts afresh.
        return std::exchange(notes->times, {});
    };
    // The first update only sets the cursor, so 0.5 does not fire on the way to 1. Going on to 1.6
    // passes 1.5, and going back to 0.4 passes 1.5 and then 0.5.
    EXPECT_EQ(fired(WrapMode::Once, 2, {1, 1.6f, 0.4f}), (std::vector{1.5f, 1.5f, 0.5f}));
    // With a length of 2 the events recur, so from 1 to 4.6 the cursor passes 1.5, 2.5, 3.5 and
    // 4.5. Backwards from 1 to -1 it passes 0.5 and then -0.5, which is the 1.5 of the round
    // before.
    EXPECT_EQ(fired(WrapMode::Loop, 2, {1, 4.6f}), (std::vector{1.5f, 0.5f, 1.5f, 0.5f}));
    EXPECT_EQ(fired(WrapMode::Loop, 2, {1, -1}), (std::vector{0.5f, 1.5f}));
    // A loop of no length has no rounds to count, and nothing may fire.
    EXPECT_EQ(fired(WrapMode::Loop, 0, {1, 5}), std::vector<float>());
}

}  // namespace
}  // namespace grumm
