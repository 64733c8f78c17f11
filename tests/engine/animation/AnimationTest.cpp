/*
 * Spawns a small figure from YAML, plays its clips for a set number of frames, and checks the
 * leg's position, the cues fired and which clips still play. Events call methods by name, from the
 * player's object up to the CueLog on its parent. Reading the log empties it.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/math/Near.h"
#include "host/headless/Allocations.h"
#include "support/WorldTest.h"

namespace engine {

class CueLog : public Component {
    TYPE(CueLog, Component);

public:
    void Cue(std::string_view name) { text += name; }
    void Vanish() { DestroyNow(GetObject()); }

    std::string text;
};

DESCRIBE(CueLog)
{
    METHOD(Cue);
    METHOD(Vanish);
}

namespace {

// Slide moves Leg from 0 to 8 in one second, so x is eight times the clip time. Its events are
// listed out of order but must fire by time, and its track Missing matches no object.
constexpr std::string_view kFigure = R"(
components: {CueLog: {}}
children:
  Model:
    components:
      AnimationPlayer:
        m_Clips:
          Slide:
            m_Tracks: {Hips/Leg: {position: {linear: [[0, 0], [1, 8, 0, 0]]}}, Missing: {scale: 2}}
            m_Events: [{time: 1, call: Cue, args: [c]}, {time: 0, call: Cue, args: [a]}, {time: 0.5, call: Cue, args: [b]}]
          Stand: {m_WrapMode: Loop, m_Length: 1, m_Tracks: {Leg: {position: [-8, 0, 0]}}}
          Nod: {m_Relative: true, m_Length: 1, m_Tracks: {Hips: {position: [0, 1, 0], rotation: [0, 30, 0], scale: 2}}}
          Poof: {m_Events: [{time: 0.1, call: Vanish}, {time: 0.1, call: Cue, args: [late]}]}
    children:
      Hips: {position: [0, 2, 0], rotation: [0, 10, 0], scale: 3, children: {Leg: {}}}
)";

// A step of 1/32 sums without rounding, so 16 frames end exactly on the event at 0.5. Run rounds
// other lengths to whole frames.
class AnimationTest : public WorldTest {
protected:
    // In steps that floats hold exactly.
    void Run(float seconds) { RunFrames(RoundToInt(seconds * 32), 1.0f / 32); }
    float LegX() const { return m_Figure->GetTransform().FindDescendant("Leg")->LocalPosition().x; }
    std::string TakeCues() { return std::exchange(m_Figure->GetComponent<CueLog>()->text, {}); }

    Ref<SceneObject> m_Figure = Spawn(kFigure);
    Ref<AnimationPlayer> m_Player = m_Figure->GetComponentInChildren<AnimationPlayer>();
    Ref<AnimationState> m_Slide = m_Player->State("Slide");
};

TEST(VectorCurveTest, NeverOvershootsAndCyclesWithoutASeam)
{
    // x starts and ends at 0, so its ends join with a shared slope of 1; z ends at 1, so it starts
    // flat. y stays at 1 between equal keys despite the later 9.
    const VectorCurve::Key keys[] = {{0, Vec3(0)}, {1, Vec3(1, 1, 1)}, {2, Vec3(-1, 1, 1)}, {3, Vec3(0, 9, 1)}};
    const VectorCurve curve(keys);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f).y, 1);
    EXPECT_NEAR(curve.Evaluate(0.01f).x, 0.01f, 1e-3f);
    EXPECT_NEAR(curve.Evaluate(2.99f).x, -0.01f, 1e-3f);
    EXPECT_NEAR(curve.Evaluate(0.01f).z, 0, 1e-3f);
    EXPECT_EQ(VectorCurve(keys, VectorCurve::Blend::step).Evaluate(1.9f), kOne);

    // Two keys at the same time are refused.
    const VectorCurve::Key backwards[] = {{1, kZero}, {1, kOne}};
    EXPECT_THROW(VectorCurve{backwards}, ContentError);
}

TEST_F(AnimationTest, WrapModesDecidePoseAndEvents)
{
    // After 1.75 seconds Loop stands at 0.75, so x is 6. PingPong is on its way back at 0.25, so x
    // is 2 and b has fired twice.
    const struct {
        WrapMode mode;
        float x;
        bool isPlaying;
        std::string_view cues;
    } cases[] = {{WrapMode::Default, 8, false, "abc"},
                 {WrapMode::Loop, 6, true, "abacb"},
                 {WrapMode::PingPong, 2, true, "abcb"},
                 {WrapMode::ClampForever, 8, true, "abc"}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(EnumName(expected.mode));
        m_Player->Stop();
        m_Slide->SetWrapMode(expected.mode);
        m_Player->Play("Slide");
        Run(1.75f);
        EXPECT_NEAR(LegX(), expected.x, 1e-4f);
        EXPECT_EQ(m_Player->IsPlaying("Slide"), expected.isPlaying);
        EXPECT_EQ(TakeCues(), expected.cues);
    }
}

TEST_F(AnimationTest, RunsBackwardsAndCanBeScrubbed)
{
    m_Slide->SetSpeed(0);
    for (const float time : {0.75f, -1.0f, 2.0f}) {
        m_Slide->SetNormalizedTime(time);
        m_Player->Play("Slide");
        RunFrames();
        EXPECT_NEAR(LegX(), 8 * Clamp01(time), 1e-4f);
    }
    EXPECT_EQ(TakeCues(), "");

    // From 1 at speed -2 the clip reaches 0 after 16 frames, and the cues at both ends fire.
    m_Slide->SetTime(1);
    m_Slide->SetSpeed(-2);
    Run(0.5f);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_EQ(LegX(), 0);
    EXPECT_EQ(TakeCues(), "cba");
}

TEST_F(AnimationTest, TheQueueWaitsForTheEndAndANewPlayDropsIt)
{
    // The second Slide is at 0.5 after 1.5 seconds. Stand fades in from 2, so at 2.25 it has half
    // the weight: (8 - 8) / 2 = 0. Stand loops without an end, so Nod waits until Play drops it.
    m_Player->PlayQueued("Slide");
    m_Player->PlayQueued("Slide");
    m_Player->CrossFadeQueued("Stand", 0.5f);
    m_Player->PlayQueued("Nod");
    Run(1.5f);
    EXPECT_NEAR(LegX(), 4, 1e-4f);
    EXPECT_FALSE(m_Player->IsPlaying("Stand"));
    Run(0.75f);
    EXPECT_NEAR(LegX(), 0, 1e-4f);
    EXPECT_EQ(TakeCues(), "abcabc");
    Run(3);
    EXPECT_TRUE(m_Player->IsPlaying("Stand"));

    m_Player->Play("Slide");
    Run(1.25f);
    EXPECT_FALSE(m_Player->IsPlaying());
}

TEST_F(AnimationTest, ACrossFadeBlendsAndThenStopsTheOldClip)
{
    m_Player->Play("Stand");
    Run(0.25f);
    m_Player->CrossFade("Slide", 0.5f);
    Run(0.25f);
    EXPECT_NEAR(LegX(), (-8 + 2) / 2.0f, 1e-4f);
    EXPECT_TRUE(m_Player->IsPlaying("Stand"));
    Run(0.25f);
    EXPECT_FALSE(m_Player->IsPlaying("Stand"));
    EXPECT_FALSE(m_Player->Play("Unknown"));
    EXPECT_TRUE(m_Player->IsPlaying("Slide"));
}

TEST_F(AnimationTest, OffsetsStartFromRestAndWhatIsNoLongerKeyedReturnsThere)
{
    // Nod builds on the rest pose: position 2 + 1, angle 10 + 30, scale 3 * 2. Stand has no track
    // for Hips, so fading to it leads back to rest: half way from 40 to 10 is 25.
    const Transform& hips = *m_Player->GetTransform().Find("Hips");
    m_Player->Play("Nod");
    Run(2);
    EXPECT_TRUE(Near(hips.LocalPosition(), Vec3(0, 3, 0)));
    EXPECT_TRUE(Near(hips.LocalEulerAngles(), Vec3(0, 40, 0)));
    EXPECT_TRUE(Near(hips.LocalScale(), Vec3(6)));

    m_Player->CrossFade("Stand", 1);
    Run(0.5f);
    EXPECT_TRUE(Near(hips.LocalEulerAngles(), Vec3(0, 25, 0)));
    Run(0.5f);
    EXPECT_TRUE(Near(hips.LocalPosition(), Vec3(0, 2, 0)));
}

TEST_F(AnimationTest, ACopyHasTheAddedClipsAndStartsItsDefault)
{
    m_Player->AddClip(m_Player->GetClip("Slide"), "Again");
    m_Player->SetDefaultClip(m_Player->GetClip("Stand"));
    const Ref<AnimationPlayer> copy = Instantiate(m_Player);
    EXPECT_TRUE(copy->IsPlaying("Stand"));
    EXPECT_TRUE(copy->State("Again"));
    copy->GetObject().SetActive(false);
    EXPECT_FALSE(copy->IsPlaying());
}

TEST_F(AnimationTest, AnEventMayDestroyThePlayer)
{
    // Vanish shares its time with a second event, so the player must cope with being destroyed
    // between the two.
    m_Player->Play("Poof");
    Run(1);
    EXPECT_FALSE(m_Figure);
}

TEST_F(AnimationTest, ASteadyFrameAllocatesNothing)
{
    m_Slide->SetWrapMode(WrapMode::Loop);
    m_Player->Play("Slide");
    // This run warms up and crosses the loop's seam once before counting. Cues still append to the
    // log while counting, so a much longer run could make that string allocate.
    Run(1.5f);
    const uint64_t before = AllocationCount();
    Run(1.5f);
    EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace engine
