/*
 * Raises an event at a steady frame interval and offers three console buttons that change its
 * settings. A button's callback steps one setting and then rebuilds all three buttons, so that
 * their labels show the current values. The loading test is shared by the whole program, and while
 * it returns true no event is raised.
 */
#include "base/performance/GarbageCollector.h"

#include "debugconsole/Starwick.h"

namespace grumm {

namespace {

Static<std::function<bool()>> s_IsLoading;

}  // namespace

DESCRIBE(GarbageCollector)
{
    FIELD(collectionFrames);
    FIELD(generation);
    FIELD(collectionMode);
}

void GarbageCollector::SetLoadingTest(std::function<bool()> isLoading)
{
    *s_IsLoading = std::move(isLoading);
}

void GarbageCollector::OnFirstFrame()
{
    // Brings the value below kMaxGeneration before first use: the default of 3 becomes 0.
    generation %= kMaxGeneration;
    UpdateStarwick();
}

void GarbageCollector::OnFrame()
{
    // Without a loading test the game counts as not loading.
    const bool isLoading = *s_IsLoading && (*s_IsLoading)();
    // The check for a positive interval must come before the remainder, which would otherwise
    // divide by zero.
    if (!isLoading && collectionFrames > 0 && Time::FrameCount() % collectionFrames == 0)
        Collected.Raise(generation, collectionMode);
}

void GarbageCollector::ChangeFramesCallback()
{
    // Steps by 5 down to 20 and by 1 below that: 25, 20, 19 and so on to 0, which switches the
    // event off. The next step would be -1 and starts again at 60.
    collectionFrames -= collectionFrames > 20 ? 5 : 1;
    if (collectionFrames < 0)
        collectionFrames = 60;
    UpdateStarwick();
}

void GarbageCollector::ChangeGenerationCallback()
{
    generation = (generation + 1) % kMaxGeneration;
    UpdateStarwick();
}

void GarbageCollector::ChangeModeCallback()
{
    collectionMode = collectionMode == Mode::Optimized ? Mode::Default : Mode(static_cast<int>(collectionMode) + 1);
    UpdateStarwick();
}

void GarbageCollector::UpdateStarwick()
{
    ReplaceButton(m_FrameFunc, Format("GC Frames: {0}", collectionFrames), &Self::ChangeFramesCallback);
    ReplaceButton(m_GenerationFunc, Format("GC Generation: {0}", generation), &Self::ChangeGenerationCallback);
    ReplaceButton(m_CollectionModeFunc, "GC Mode: " + EnumName(collectionMode), &Self::ChangeModeCallback);
}

void GarbageCollector::ReplaceButton(int& id, std::string name, void (GarbageCollector::*action)())
{
    // The old button goes before its replacement is added, and the new id is kept in the caller's
    // field for the next replacement.
    Starwick::RemoveFunction(id);
    id = Starwick::AddFunction(-1, std::move(name), Callback<>(this, action));
}

}  // namespace grumm
