/*
 * Spawns copies on a fixed schedule of real time, catching up after slow frames, and destroys the
 * oldest as new ones arrive.
 */
#include "base/diagnostics/InstantiateTester.h"

#include "debugconsole/Starwick.h"

namespace grumm {

namespace {

constexpr int kMostSpawnsAFrame = 501;

}  // namespace

DESCRIBE(InstantiateTester)
{
    FIELD(objects);
    FIELD(spawnRate);
}

void InstantiateTester::OnFrame()
{
    int spawned = 0;
    for (; spawned < kMostSpawnsAFrame && IsSpawnDue(); ++spawned) {
        // Advances by one interval, not to the present, so lateness carries over: at a rate of 10,
        // 0.35 seconds give three copies and leave 0.05.
        lastSpawnTime += 1.0 / spawnRate;
        if (objects.empty())
            return;
        SpawnNext();
    }
    if (spawned > 0)
        Starwick::Log(Format("Instantiate Tester spawned this frame: {0}", spawned));
}

bool InstantiateTester::IsSpawnDue() const
{
    return spawnRate > 0 && Time::Real() - lastSpawnTime > 1.0 / spawnRate;
}

void InstantiateTester::SpawnNext()
{
    lastSpawnedIndex = (lastSpawnedIndex + 1) % static_cast<int>(objects.size());
    generated.push(Instantiate(objects[lastSpawnedIndex], GetTransform()));
    generated.back()->SetActive(false);
    // The rate is above zero here, so the limit is at least 3 and the queue never runs empty.
    for (; std::ssize(generated) >= maxObjects(); generated.pop())
        Destroy(generated.front());
}

}  // namespace grumm
