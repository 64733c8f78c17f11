#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// Paces the collection of garbage: every so many frames, but not while the game loads, as set from the console. Memory
// is freed as it is dropped here, so a collection is only announced, for whoever keeps something that can be trimmed.
class GarbageCollector : public SingletonComponent<GarbageCollector> {
    TYPE(GarbageCollector, SingletonComponent<GarbageCollector>);

public:
    ENUM(Mode, Default, Forced, Optimized);
    static constexpr int kMaxGeneration = 3;

    // How it learns whether the game flow is loading.
    static void SetLoadingTest(std::function<bool()> isLoading);

    // The console's three buttons. Each steps its setting on.
    void ChangeFramesCallback();
    void ChangeGenerationCallback();
    void ChangeModeCallback();
    void UpdateStarwick();

    Event<int, Mode> Collected;  // with the generation

    int collectionFrames = 5;  // 0 or less is never
    int generation = kMaxGeneration;
    Mode collectionMode = Mode::Default;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void ReplaceButton(int& id, std::string name, void (GarbageCollector::*action)());

    int m_FrameFunc = -1;
    int m_GenerationFunc = -1;
    int m_CollectionModeFunc = -1;
};

}  // namespace grumm
