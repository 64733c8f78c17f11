/*
 * Checks who is called when an event is raised, after handlers have been removed, have died, or
 * change the event while it runs.
 */
#include "support/WorldTest.h"

namespace engine {
namespace {

struct Listener : Tracked {
    void Add(int amount) { sum += amount; }
    void AddTwice(int amount) { sum += 2 * amount; }
    int sum = 0;
};

using EventTest = WorldTest;

TEST_F(EventTest, UnsubscribesByOwnerAndMethodAndForgetsTheDead)
{
    Event<int> event;
    Listener kept;
    auto gone = std::make_unique<Listener>();
    event.Subscribe(gone.get(), &Listener::Add);
    event.Subscribe(&kept, &Listener::Add);
    event.Subscribe(&kept, &Listener::AddTwice);
    event.Unsubscribe(&kept, &Listener::Add);
    gone.reset();
    event.Raise(1);
    // Only AddTwice is left: Add was unsubscribed and the other listener is dead.
    EXPECT_EQ(kept.sum, 2);

    event.UnsubscribeAll(&kept);
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(EventTest, ARaiseSurvivesEditsFaultsAndTheEndOfTheEvent)
{
    auto event = std::make_unique<Event<int>>();
    Listener early;
    Listener late;
    // Raise works through the handlers as they stood when it began. Add still runs for early
    // though just unsubscribed, late joins too late to be called, and neither the destroyed event
    // nor the exception stops the round; the exception is reported as an error.
    event->Subscribe(&early, [&](int) {
        event->UnsubscribeAll(&early);
        event->Subscribe(&late, &Listener::Add);
        event.reset();
        throw std::runtime_error("slipped");
    });
    event->Subscribe(&early, &Listener::Add);
    event->Raise(1);
    EXPECT_EQ(early.sum, 1);
    EXPECT_EQ(late.sum, 0);
    ExpectErrors({"slipped"});
}

}  // namespace
}  // namespace engine
