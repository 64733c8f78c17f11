/*
 * Tests the effects that track pieces set off: pooled particles, proxies that play them on events,
 * dust for a falling cart and triggered animations. Tell stands in for the physics by sending a
 * collision or trigger message with a tagged collider, so no test has to move anything. Effects
 * are then observed from outside, through positions, child counts and whether a system plays. The
 * last test feeds wrong documents to the validators and looks for the part of the message that
 * names the mistake.
 */
#include "engine/render/effects/ParticleSystem.h"
#include "support/WorldTest.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/effects/TrackTriggers.h"

namespace grumm {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class TrackEffects : public WorldTest {
protected:
    void Tell(const SceneObject& object, std::string_view message, std::string toucherTag = "Kart")
    {
        const Ref<Collider> toucher = Spawn("components: {BoxCollider: {}}")->GetComponent<Collider>();
        // The tag must be set before the message goes out, since a receiver may use it to tell the
        // cart from other things.
        toucher->GetObject().SetTag(std::move(toucherTag));
        object.SendMessage(message, toucher);
    }
};

TEST_F(TrackEffects, ADryPoolRestartsItsOwnOldestEffect)
{
    const auto effects = SpawnWith<TrackParticleMgr>(R"({pfxListData: [
        {name: A, system: $Core/Effects/Smoke, poolInstances: 1}, {name: B, system: $Core/Effects/Smoke, poolInstances: 2},
        {name: None, system: $Core/Effects/Smoke, poolInstances: 0}]})");
    const auto playing = [&] {
        std::string list;
        for (const Ref<ParticleSystem>& system : effects->GetComponentsInChildren<ParticleSystem>())
            list += fmt::format("{}{} ", system->Name(), system->GetTransform().Position().x);
        return list;
    };
    float x = 0;
    // The calls play at x 1 to 4. B has two instances, busy at 2 and 3, so its third call takes
    // over the one at 2. The effect of A is older but belongs to another pool and goes on.
    for (const char* name : {"A", "B", "B", "B"})
        EXPECT_TRUE(effects->PlayAtPoint(name, {++x, 0, 0}, kNoRotation));
    EXPECT_FALSE(effects->PlayAtPoint("None", kZero, kNoRotation));
    EXPECT_FALSE(effects->PlayAtPoint("Unknown", kZero, kNoRotation));
    RunFrames(2);
    EXPECT_EQ(playing(), "A1 B4 B3 ");
    RunSeconds(2);
    EXPECT_EQ(playing(), "");
}

TEST_F(TrackEffects, AProxyPlaysOnItsOwnEventsAndItsEffectOutlivesIt)
{
    const auto effects =
        SpawnWith<TrackParticleMgr>("{pfxListData: [{name: A, system: $Core/Effects/Smoke, poolInstances: 3}]}");
    const Ref<SceneObject> proxy =
        Spawn("components: {TrackParticlesProxy: {m_TrackParticleName: A, m_PlayEvents: [Enable, TriggerEnter]}}");
    const auto attached = [&] { return proxy->GetTransform().ChildCount(); };
    // Enable is among the play events, so spawning the proxy has already started one effect.
    // CollisionEnter is not, and adds none.
    EXPECT_EQ(attached(), 1);
    Tell(*proxy, kCollisionEnter);
    EXPECT_EQ(attached(), 1);
    Tell(*proxy, kTriggerEnter);
    EXPECT_EQ(attached(), 2);

    proxy->SetActive(false);
    // Playing effects hang under the proxy. After it is switched off they go back to the manager,
    // where all 3 instances are found again.
    RunFrames(2);
    EXPECT_EQ(attached(), 0);
    EXPECT_EQ(effects->GetTransform().Child(0).ChildCount(), 3);
}

TEST_F(TrackEffects, FallParticlesPlayOnceForEachPassageOfTheCart)
{
    const Ref<SceneObject> volume = Spawn(R"(
components: {TrackFallParticles: {trackParticles: [Dust]}}
children: {Dust: {components: {ParticleSystem: {m_PlayOnAwake: false}}}}
)");
    const auto dust = volume->GetComponentInChildren<ParticleSystem>();
    const auto playsFor = [&](std::string tag) {
        // Stopping first ensures that a system found playing was started by this message and not
        // by an earlier one.
        dust->Stop();
        Tell(*volume, kTriggerEnter, std::move(tag));
        return dust->IsPlaying();
    };
    EXPECT_FALSE(playsFor("Stone"));
    EXPECT_TRUE(playsFor("Kart"));
    // A stone that leaves does not end the cart's passage. Only after the cart's own exit can the
    // dust play again.
    Tell(*volume, kTriggerExit, "Stone");
    EXPECT_FALSE(playsFor("Kart"));
    Tell(*volume, kTriggerExit);
    EXPECT_TRUE(playsFor("Kart"));
}

TEST_F(TrackEffects, AnAnimationTriggerComesOutOfThePoolRewound)
{
    const Ref<SceneObject> trigger = Spawn(R"(
components: {TrackAnimationTrigger: {m_TrackAnimationObject: Rock}}
children:
  Rock:
    components:
      AnimationPlayer: {m_PlayOnActivation: false, m_Clip: {m_Tracks: {.: {position: {linear: [[0, 0], [1, 8, 0, 0]]}}}}}
)");
    const auto rockX = [&] { return trigger->GetTransform().Child(0).LocalPosition().x; };
    // Half a second without a trigger shows that the clip does not start by itself.
    RunSeconds(0.5f);
    EXPECT_EQ(rockX(), 0);
    Tell(*trigger, kTriggerEnter);
    RunSeconds(1.5f);
    EXPECT_EQ(rockX(), 8);

    // Switching the object off and on is what a trip through the pool does to it. The rock is back
    // at 0 and does not move on without a new trigger.
    trigger->SetActive(false);
    trigger->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_EQ(rockX(), 0);
}

TEST_F(TrackEffects, ValidationNamesTheMistake)
{
    // This gives the proxy case a manager with no entries, so that its name B is unknown.
    SpawnWith<TrackParticleMgr>();
    const auto manager = [](std::string components) {
        return "components: {TrackParticleMgr: {pfxListData: [{name: A, system: Effect}]}}\n"
               "children: {Effect: {components: {" +
               components + "}}}";
    };
    // Idle is the one clip here. Sit therefore fails as the looping animation, and with Idle in
    // its place the check gets as far as Fly and fails there.
    const auto birds = [](std::string clips) {
        return "components: {AnimationPlayer: {m_Clips: {Idle: {m_Length: 1}}}, "
               "TrackBirds: {m_TargetAnimation: ., " +
               clips + "}}";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"components: {TrackParticleMgr: {pfxListData: [{name: A}]}}", "Empty particle system for entry:A"},
        {manager("ParticleSystem: {}"), "Particle system: A should not be set to play on awake"},
        {manager("ParticleSystem: {m_PlayOnAwake: false}, OneShotEffect: {}"), "must have its OneShotEffect removed"},
        {"components: {TrackParticlesProxy: {m_TrackParticleName: B}}", "Unknown particles:B"},
        {"components: {TrackBendTrigger: {}}", "Expected layer to be Triggers for ThemeSelectTrigger:Template"},
        {birds("m_LoopingAnimation: Sit, m_FlyAnimation: Fly"), "expected LoopingAnimation: Sit on animation:Template"},
        {birds("m_LoopingAnimation: Idle, m_FlyAnimation: Fly"), "expected FlyAnimation: Fly on animation:Template"},
    };
    for (const auto& [document, message] : cases) {
        const Ref<IValidatable> subject = MakeTemplate(document)->GetComponent<IValidatable>();
        EXPECT_THAT([&] { subject->RunValidation(); }, ThrowsMessage<ValidationException>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace grumm
