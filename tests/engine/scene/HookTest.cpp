/*
 * Spawns small scenes of probes, runs frames and compares the story that the probes' hooks leave,
 * so both the hooks that run and their order are checked. The story is one string shared by every
 * probe and grows until it is taken. A test that cares only for what follows must therefore take
 * and drop it first. Actions set on a probe let a test change the scene from inside a hook.
 */
#include "engine/scene/Probe.h"

namespace engine {
namespace {

class HookTest : public WorldTest {
protected:
    // Runs one frame, so that the first-frame hooks are past, and drops the story; what a test
    // reads afterwards is its own doing.
    Ref<SceneObject> SpawnThree()
    {
        const Ref<SceneObject> top = Spawn(
            "children: {A: {components: {Probe: }}, B: {components: {Probe: }}, C: {components: {Probe: }}}", "Top");
        RunFrames();
        Probe::TakeStory();
        return top;
    }
};

TEST_F(HookTest, CreationPrecedesFirstFramesAndClassOrderHolds)
{
    // B is listed last but is an EarlyProbe of order -1, so it leads in each pass. Asleep gets no
    // hook at all while inactive; Disabled is created but not turned on.
    Spawn(R"(children:
        A: {components: {Probe: }}
        Asleep: {active: false, components: {Probe: }}
        Disabled: {components: {Probe: {enabled: false}}}
        B: {components: {EarlyProbe: }})");
    EXPECT_EQ(Probe::TakeStory(), "B.created B.on A.created A.on Disabled.created");
    RunFrames();
    EXPECT_EQ(Probe::TakeStory(), "B.first A.first B.frame A.frame");

    // Asleep was never created as far as its hooks go, so its destruction leaves no note either.
    Destroy(ProbeAt("Asleep")->GetObject());
    ProbeAt("Disabled")->SetEnabled(true);
    RunFrames();
    EXPECT_EQ(Probe::TakeStory(), "Disabled.on Disabled.first B.frame A.frame Disabled.frame");
}

TEST_F(HookTest, ObjectsComeAndGoInTheMiddleOfAPass)
{
    SpawnThree();
    // In the first frame B loses its turn, being off before the pass reaches it, while C keeps its
    // own. D is created and turned on at once, but waits for the second frame for its first and
    // frame hooks.
    ProbeAt("A")->on["frame"] = [] {
        DestroyNow(ProbeAt("A")->GetObject());
        ProbeAt("B")->GetObject().SetActive(false);
        SceneObject::Create("D")->AddComponent<Probe>();
    };
    RunFrames(2);
    EXPECT_EQ(Probe::TakeStory(), "A.frame A.off A.destroyed B.off D.created D.on C.frame D.first C.frame D.frame");
}

TEST_F(HookTest, ActivationMayReenter)
{
    const Ref<SceneObject> top = SpawnThree();
    top->SetActive(false);
    // Drops the three "off" notes of the line above.
    Probe::TakeStory();
    // The inner call turns Top off while the outer one is still turning it on: C has not had its
    // turn and so gets neither "on" nor "off".
    ProbeAt("B")->on["on"] = [&] { top->SetActive(false); };
    top->SetActive(true);
    RunFrames();
    EXPECT_EQ(Probe::TakeStory(), "A.on B.on A.off B.off");
}

TEST_F(HookTest, DestructionWaitsForTheFrameEndAndLeavesStaleHandles)
{
    const Ref<SceneObject> top = SpawnThree();
    const Ref<Probe> a = ProbeAt("A");
    bool siblingWasAlive = false;
    // C is the last to be destroyed. A's hook has run by then, yet its handle still holds, and
    // destroying Top again from here adds no second round of notes.
    ProbeAt("C")->on["destroyed"] = [&] {
        siblingWasAlive = bool(a);
        DestroyNow(top);
    };
    Destroy(top);
    EXPECT_TRUE(a);
    RunFrames();
    EXPECT_EQ(Probe::TakeStory(), "A.frame B.frame C.frame A.off B.off C.off A.destroyed B.destroyed C.destroyed");
    EXPECT_TRUE(siblingWasAlive);
    EXPECT_EQ(World::LiveObjectCount(), 0);

    // A handle to a destroyed probe must not come to mean the new one in its slot.
    SpawnThree();  // takes the freed slots
    EXPECT_FALSE(a);
    EXPECT_THROW(a->Note("late"), EmptyRefError);
}

TEST_F(HookTest, AThrowingHookCostsOneLineThatNamesItsObject)
{
    SpawnThree();
    // Calling through an empty Ref throws. B's note is written before the action runs, and C still
    // gets its frame.
    ProbeAt("B")->on["frame"] = [] { Ref<Probe>()->Note("never"); };
    RunFrames();
    EXPECT_EQ(Probe::TakeStory(), "A.frame B.frame C.frame");
    ExpectErrors({"empty Ref<engine::Probe> [Top/B (Probe)]"});
}

TEST_F(HookTest, MessagesReachActiveReceivers)
{
    const Ref<SceneObject> top = SpawnThree();
    ProbeAt("B")->GetObject().SetActive(false);
    top->BroadcastMessage("Note", "hello");
    // Ping takes no argument, so the 5 is dropped.
    ProbeAt("A")->SendMessage("Ping", 5);
    EXPECT_EQ(Probe::TakeStory(), "B.off A.hello C.hello A.ping");

    // Top has no probe of its own, and SendMessage does not go down to its children. The optional
    // call is silent, the plain one logs an error, and Note fails because 5 does not become a
    // string.
    top->SendMessage("Ping", {}, Receiver::Optional);
    top->SendMessage("Ping");
    ProbeAt("A")->SendMessage("Note", 5);
    ExpectErrors({"Ping has no receiver", "The value 5 cannot be"});
}

TEST_F(HookTest, DelayedCallsKeepScaledTime)
{
    // Disabled, so no frame notes mix with the pings; delayed calls run all the same.
    const Ref<Probe> probe = SpawnWith<Probe>("{enabled: false}");
    Probe::TakeStory();
    probe->InvokeRepeating("Ping", 0.5f, 0.25f);
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(Probe::TakeStory(), "");
    Time::SetScale(1);
    // Pings fall due at 0.5 and 0.75 s of scaled time; the next, at 1.0, is past the 0.8 run here.
    RunSeconds(0.8f);
    EXPECT_EQ(Probe::TakeStory(), "Probe.ping Probe.ping");

    // Cancels from inside the call itself: the ping due at 1.0 s is still noted, and none follows.
    probe->on["ping"] = [&] { probe->CancelInvoke("Ping"); };
    RunSeconds(1);
    EXPECT_EQ(Probe::TakeStory(), "Probe.ping");
    EXPECT_FALSE(probe->IsInvoking("Ping"));
}

TEST_F(HookTest, ReparentingAppendsAndKeepsTheWorldPose)
{
    const Ref<SceneObject> top = Spawn(R"(children:
        Turned: {position: [1, 2, 3], rotation: [0, 90, 0], scale: 2, children: {First: {position: [0, 0, 1]}}}
        Loose: {position: [5, 0, 0]})");
    const Ref<Transform> turned = top->GetTransform().Find("Turned");
    const Ref<Transform> loose = top->GetTransform().Find("Loose");
    // First's (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and is moved by (1, 2, 3) to (3,
    // 2, 3).
    EXPECT_LT(glm::distance(turned->Child(0).Position(), Vec3(3, 2, 3)), 1e-5f);

    loose->SetParent(turned);
    EXPECT_EQ(loose->SiblingIndex(), 1);
    EXPECT_LT(glm::distance(loose->Position(), Vec3(5, 0, 0)), 1e-5f);
    EXPECT_EQ(loose->WorldScale(), Vec3(1));
    EXPECT_EQ(World::Find("Turned/Loose"), &loose->GetObject());
    // Loose is now a child of Turned, so this would close a loop.
    EXPECT_THROW(turned->SetParent(loose), std::logic_error);

    top->GetTransform().SetLocalPosition({0, 10, 0});
    EXPECT_NEAR(loose->Position().y, 10, 1e-5f);
}

TEST_F(HookTest, ACopyPointsInsideItselfAndStillOutside)
{
    const Ref<SceneObject> top = Spawn(R"(children:
        Outside: {components: {Probe: }}
        Inner:
          components: {Probe: {m_Target: Leaf, m_Friend: Outside, m_Calls: [{call: Ping, on: Leaf}, Ping]}}
          children: {Leaf: {position: [0, 1, 0], components: {Probe: {m_Friend: ..}}}})");
    // Set after spawning, so the copy must take the live value and not the one from the text.
    ProbeAt("Inner")->m_Count = 7;
    Probe::TakeStory();

    const Ref<Probe> copy = Instantiate(ProbeAt("Inner"), Vec3(4, 0, 0), kNoRotation);
    EXPECT_EQ(Probe::TakeStory(), "Inner(Clone).created Inner(Clone).on Leaf.created Leaf.on");
    EXPECT_EQ(copy->m_Count, 7);
    EXPECT_EQ(copy->m_Friend, ProbeAt("Outside"));
    // Leaf's local (0, 1, 0) on top of the copy's (4, 0, 0).
    EXPECT_EQ(copy->m_Target->Position(), Vec3(4, 1, 0));
    // References to objects within the copied tree are turned to their copies, while Outside,
    // which is not in it, stays shared.
    EXPECT_EQ(copy->m_Target->GetComponent<Probe>()->m_Friend, copy);
    EXPECT_EQ(copy->m_Calls[0].target, copy->m_Target->GetComponent<Probe>());
    copy->m_Calls[1]();
    EXPECT_EQ(Probe::TakeStory(), "Inner(Clone).ping");
}

}  // namespace
}  // namespace engine
