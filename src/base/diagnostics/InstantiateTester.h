#pragma once

#include "Prelude.h"

#include <queue>

namespace grumm {

// A load test: copies its templates in turn at a steady rate of real time, and keeps three seconds' worth of them.
class InstantiateTester : public Component {
    TYPE(InstantiateTester, Component);

public:
    int maxObjects() const { return spawnRate * 3; }

private:
    void OnFirstFrame() override { lastSpawnTime = Time::Real(); }
    void OnFrame() override;

    bool IsSpawnDue() const;
    void SpawnNext();

    std::vector<Ref<SceneObject>> objects;
    int spawnRate = 10;  // copies a second
    std::queue<Ref<SceneObject>> generated;
    double lastSpawnTime = 0;
    int lastSpawnedIndex = -1;
};

}  // namespace grumm
