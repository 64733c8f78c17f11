/*
 * Covers what depends on when objects live and die: singletons, method calls put off by time or
 * frames, wait routines, and components that keep or switch their object. Bank and Bell are
 * probes; Bell counts its calls, keeps the text it was given and can throw. Delayed calls find
 * methods by name, so the checks follow both the call itself and the record of it as pending,
 * which can end at different moments.
 */
#include "base/AspectControl.h"
#include "base/DelayedCalls.h"
#include "base/WaitConditions.h"
#include "base/scene/LifetimeComponents.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

class Bank : public SingletonComponent<Bank> {
    TYPE(Bank, SingletonComponent<Bank>);

public:
    // Reads the references that the singleton base keeps to its own object; a refused duplicate
    // has none.
    bool KnowsItsObject() const { return m_SceneObject && m_Transform; }
};

class Bell : public Component {
    TYPE(Bell, Component);

public:
    void Ring() { ++rings; }
    void Say(const std::string& word, int times) { said = Format("{0} x{1}", word, times); }
    void Crack() { throw std::runtime_error("cracked"); }

    int rings = 0;
    std::string said;
};

DESCRIBE(Bank) {}
// The delayed calls look these methods up by text. A name that is not found, such as "Toll", logs
// an error when its call comes due.
DESCRIBE(Bell)
{
    METHOD(Ring);
    METHOD(Say);
    METHOD(Crack);
}

using Singletons = WorldTest;
using DelayedCalls = WorldTest;
using Lifetime = WorldTest;

TEST_F(Singletons, TheFirstLiveOneWins)
{
    EXPECT_FALSE(Bank::Instance());
    const Ref<Bank> first = SpawnWith<Bank>();
    const Ref<Bank> second = SpawnWith<Bank>();
    ExpectErrors({"[Singleton] Did not expect duplicate instances of Bank. Destroying duplicate."});
    EXPECT_EQ(Bank::Instance(), first);
    EXPECT_TRUE(first->KnowsItsObject());
    // The duplicate is refused while it is spawned but stays alive until the frame has run, so for
    // that time it exists without its references.
    EXPECT_FALSE(second->KnowsItsObject());
    // The slot is kept per type: a live Bank does not make an AspectControl appear.
    EXPECT_FALSE(AspectControl::Instance());
    RunFrames();
    EXPECT_FALSE(second);

    // Destroying the holder frees the slot, so the third Bank takes it without an error.
    DestroyNow(first->GetObject());
    EXPECT_FALSE(Bank::Instance());
    const Ref<Bank> third = SpawnWith<Bank>();
    EXPECT_EQ(Bank::Instance(), third);
}

TEST_F(Singletons, AspectDeltaRunsFromFourThirdsToSixteenNinths)
{
    // The delta is the aspect's place between 4:3 and 16:9, held at the ends. For 1280 by 800 it
    // is (1.6 - 1.3333) / (1.7778 - 1.3333) = 0.6, and the upright 0.75 gives 0.
    for (const auto& [width, height, delta] : {std::tuple{1920, 1080, 1.0f}, {1536, 2048, 0}, {1280, 800, 0.6f}}) {
        host.display = {width, height};
        EXPECT_NEAR(SpawnWith<AspectControl>()->AspectDelta(), delta, 1e-5f);
        // The next round would otherwise spawn a duplicate, which is refused.
        DestroyNow(AspectControl::Instance());
    }
}

TEST_F(DelayedCalls, ComeAtOnceOrInTheirFrame)
{
    const Ref<Bell> bell = SpawnWith<Bell>();
    // With no delay the method runs inside the call itself, so nothing is left pending.
    InvokeQW(bell, "Ring", 0);
    InvokeFrameQW(bell, "Ring", 0);
    EXPECT_EQ(bell->rings, 2);
    EXPECT_FALSE(CheckInvokeQW(bell, "Ring"));

    InvokeFrameQW(bell, "Ring", 3);
    RunFrames(2);
    EXPECT_TRUE(CheckInvokeQW(bell, "Ring"));
    RunFrames();
    EXPECT_EQ(bell->rings, 3);
    EXPECT_FALSE(CheckInvokeQW(bell, "Ring"));
}

TEST_F(DelayedCalls, WaitInScaledTimeWithCopiedArguments)
{
    const Ref<Bell> bell = SpawnWith<Bell>();
    // The string is a temporary that is gone after this statement, so the waiting call must hold
    // its own copy.
    InvokeQW(bell, "Say", 0.5f, std::string("dong"), 2);
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(bell->said, "");
    Time::SetScale(1);
    RunSeconds(0.6f);
    EXPECT_EQ(bell->said, "dong x2");
}

TEST_F(DelayedCalls, CancellingStopsOnlyTheTargetsButForgetsAll)
{
    const Ref<Bell> first = SpawnWith<Bell>();
    const Ref<Bell> second = SpawnWith<Bell>();
    InvokeFrameQW(second, "Ring", 1);
    // The pending record goes by the name and not by the bell: a call waiting for the second one
    // shows up for the first.
    EXPECT_TRUE(CheckInvokeQW(first, "Ring"));
    InvokeFrameQW(first, "Ring", 1);
    CancelInvokeQW(first, "Ring");
    // Cancelling through the first bell clears the shared record for both, yet the second still
    // rings. A false answer is therefore no proof that nothing will come.
    EXPECT_FALSE(CheckInvokeQW(second, "Ring"));
    RunFrames(2);
    EXPECT_EQ(first->rings, 0);
    EXPECT_EQ(second->rings, 1);
}

TEST_F(DelayedCalls, OneThatIsDroppedOrFailsIsNoLongerPending)
{
    const Ref<Bell> bell = SpawnWith<Bell>();
    const Ref<Bell> doomed = SpawnWith<Bell>();
    InvokeFrameQW(bell, "Crack", 1);
    InvokeFrameQW(bell, "Toll", 1);
    InvokeFrameQW(doomed, bell, "Crack", 1);
    // The third call was started through doomed and is dropped with it, although its target bell
    // lives on. That is why "cracked" is expected just once.
    DestroyNow(doomed);
    RunFrames();
    ExpectErrors({"cracked", "Invoke could not find method:Toll in type:grumm::"});
    EXPECT_FALSE(CheckInvokeQW(bell, "Crack") || CheckInvokeQW(bell, "Toll"));

    InvokeQW(bell, "Ring", 5);
    bell->GetObject().SetActive(false);
    // Switching the object off ends the wait of 5 seconds and its record at once.
    EXPECT_FALSE(CheckInvokeQW(bell, "Ring"));

    InvokeQW(doomed, "Ring", 1);
    CancelInvokeQW(doomed, "Ring");
    ExpectErrors({"Could not invoke Ring because behaviour is null", "Could not cancel invoke Ring because"});
}

TEST_F(DelayedCalls, WaitConditionsEndOnTime)
{
    const Ref<Bell> bell = SpawnWith<Bell>();
    float progress = 0;
    bool met = false;
    const RoutineHandle timed = bell->StartRoutine(WaitForTimedAction(1, false, [&](float, float p) { progress = p; }));
    const RoutineHandle hoping = bell->StartRoutine(WaitForConditionalTimeout(5, false, [&] { return met; }));
    const RoutineHandle inVain = bell->StartRoutine(WaitForConditionalTimeout(1, true, [] { return false; }));
    const RoutineHandle real = bell->StartRoutine(WaitForUnscaledSeconds(1));
    RunSeconds(0.5f);
    EXPECT_NEAR(progress, 0.5f, 0.03f);
    EXPECT_TRUE(timed.IsRunning() && hoping.IsRunning() && inVain.IsRunning() && real.IsRunning());
    // The wait of up to 5 seconds ends early once its condition holds, while the one whose
    // condition stays false ends by its limit of 1.
    met = true;
    RunSeconds(0.6f);
    // The last call gets exactly 1, although 1.1 seconds have run by now.
    EXPECT_EQ(progress, 1);
    EXPECT_FALSE(timed.IsRunning() || hoping.IsRunning() || inVain.IsRunning() || real.IsRunning());
}

TEST_F(Lifetime, ComponentsKeepAndSwitchTheirObjects)
{
    EXPECT_FALSE(SpawnWith<PlatformRequirement>("{m_iOS: true}")->GetObject().IsActiveSelf());
    EXPECT_TRUE(SpawnWith<PlatformRequirement>("{m_Google: true}")->GetObject().IsActiveSelf());

    const Ref<DisableError> stubborn = SpawnWith<DisableError>();
    stubborn->GetObject().SetActive(false);
    // The component switches its object on again as soon as it is switched off.
    EXPECT_TRUE(stubborn->IsActiveAndEnabled());

    const Ref<KeepOnLoad> kept = SpawnWith<KeepOnLoad>();
    World::EnterScene(*MakeTemplate("{}"), false);
    EXPECT_TRUE(kept);
    // An ordinary object goes with the old scene, which shows that the kept one survived a real
    // change.
    EXPECT_FALSE(stubborn);
}

}  // namespace

}  // namespace grumm
