/*
 * Checks in which frame each kind of wait ends, and how routines end: stopped, with their owner,
 * by an exception, or dropped. Most tests start small coroutines on a probe and run frames; the
 * last two step a routine by hand, with no runner.
 */
#include "engine/scene/Probe.h"

namespace engine {
namespace {

// Notes the frame in which each wait ends.
Routine Waiting(std::vector<Wait> waits, std::vector<int>* frames)
{
    frames->push_back(Time::FrameCount());
    for (const Wait wait : waits) {
        co_yield wait;
        frames->push_back(Time::FrameCount());
    }
}

Routine Doing(std::function<void()> action)
{
    while (true) {
        co_yield Wait::Frame();
        action();
    }
}

Routine Nesting(Routine inner, bool* wentOn)
{
    co_yield inner;
    *wentOn = true;
}

struct Counter : Tracked {
    // Reads its object through `this` at each step, so it must not be resumed once that object is
    // gone.
    Routine Count()
    {
        while (true) {
            ++count;
            co_yield Wait::Seconds(3);
        }
    }
    int count = 0;
};

class RoutineTest : public WorldTest {
protected:
    Ref<Probe> runner = SpawnWith<Probe>();
    std::vector<int> frames;
    int steps = 0;
};

TEST_F(RoutineTest, EachWaitEndsInItsFrame)
{
    const RoutineHandle other = runner->StartRoutine(Doing([] {}), "other");
    // The first part runs within StartRoutine, in frame 0. The end of frame 1 is still frame 1,
    // and a wait of 0 s lasts until the next frame. From frame 2, 0.49 s takes 30 frames of 1/60
    // s, as 29 make only 0.483. The last wait ends in the frame after "other" is stopped.
    runner->StartRoutine(Waiting(
        {Wait::Frame(), Wait::EndOfFrame(), Wait::Seconds(0), Wait::Seconds(0.49f), Wait::For(other)}, &frames));
    RunFrames(40);
    runner->StopRoutine("other");
    RunFrames();
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 1, 2, 32, 41));
}

TEST_F(RoutineTest, OnlyScaledWaitsHoldAtTimeScaleZero)
{
    Time::SetScale(0);
    // Zero seconds and real time pass even at scale 0; the final 0.01 s of scaled time never does,
    // so there is no fourth entry.
    runner->StartRoutine(Waiting({Wait::Seconds(0), Wait::RealSeconds(0.09f), Wait::Seconds(0.01f)}, &frames));
    RunFrames(30);
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 7));
}

TEST_F(RoutineTest, ItEndsFromInsideItselfWithItsOwner)
{
    const std::function<void()> endings[] = {[&] { runner->StopAllRoutines(); },
                                             [&] { runner->GetObject().SetActive(false); }, [&] { DestroyNow(runner); },
                                             [&] { DestroyNow(runner->GetObject()); }};
    for (const auto& ending : endings) {
        runner = SpawnWith<Probe>();
        steps = 0;
        // The step in progress runs on to its end after the owner has gone, so steps reaches 1,
        // and it is never resumed.
        const RoutineHandle routine = runner->StartRoutine(Doing([&] {
            ending();
            ++steps;
        }));
        RunFrames(3);
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(routine.IsRunning());
    }
}

TEST_F(RoutineTest, AFaultEndsThatRoutineAlone)
{
    bool wentOn = false;
    const auto fail = [] { throw std::runtime_error("slipped"); };
    runner->StartRoutine(Doing(fail));
    // The inner routine's exception is logged and ends it alone; the outer one goes on past its
    // co_yield.
    runner->StartRoutine(Nesting(Doing(fail), &wentOn));
    runner->StartRoutine(Doing([&] { ++steps; }));
    RunFrames(3);
    ExpectErrors({"slipped", "slipped"});
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, SteppedByHandItPassesWaitsUpAndDiesWithItsObject)
{
    auto counter = std::make_unique<Counter>();
    bool wentOn = false;
    Routine job = Nesting(counter->Count(), &wentOn);
    // Nothing runs until the first step.
    EXPECT_EQ(counter->count, 0);
    // Each step goes straight through to the inner routine, and stepping by hand does not wait out
    // its 3 seconds.
    EXPECT_TRUE(job.Step() && job.Step());
    EXPECT_EQ(job.Current().seconds, 3);
    EXPECT_EQ(counter->count, 2);

    counter.reset();
    // The inner routine ends with its Counter, so this step finishes the outer one.
    EXPECT_FALSE(job.Step());
    EXPECT_TRUE(wentOn);
}

TEST_F(RoutineTest, ItMayBeDroppedFromInsideItsOwnStep)
{
    Routine job;
    job = Doing([&] {
        // Doing loops for ever, so Finish returns only because the routine is dropped here; the
        // rest of the step must still run.
        job = {};
        ++steps;
    });
    job.Finish();
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace engine
