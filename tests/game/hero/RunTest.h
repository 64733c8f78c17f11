#pragma once

#include "endless/EndlessTrackController.h"
#include "game/GameLayers.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "support/GameTest.h"

#include <fmt/format.h>

namespace grumm {

// The whole game, past the tutorial and some seconds into a run, with the track taken away: the hero runs on in the
// middle of an open plain, on which a test puts up what it needs.
class RunTest : public GameTest {
protected:
    void SetUp() override
    {
        StartRun();
        Game().endlessTrackController->GetObject().SetActive(false);
        hero = GrummController::Instance();
        ASSERT_TRUE(RunUntil([&] { return hero->CurrentVelocity() >= hero->MinVelocity(); }));
    }

    Vec3 Position() const { return hero->m_GrummTransform->Position(); }
    void Step() { RunFrames(1, frameTime); }
    void Run(float seconds) { RunFrames(RoundToInt(seconds / frameTime), frameTime); }

    // Until he is there, or has stopped running.
    void RunTo(float z)
    {
        while (Position().z < z && hero->GameRunning())
            Step();
    }

    // Returns after the frame in which the swipe is recognised.
    void Swipe(Vec3 direction)
    {
        const Vec2 middle(270, 480);
        Step();
        host.input.MoveMouse(middle);
        host.input.Press(MouseButton::Left);
        Step();
        host.input.MoveMouse(middle + Vec2(direction) * 100.0f);
        Step();
        host.input.Release(MouseButton::Left);
    }

    // A box whose near lower edge has its middle at `foot`, with z counted from the hero.
    Ref<SceneObject> Put(std::string_view tag, Vec3 foot, Vec3 size, int layer = LayerNumber(GameLayers::Obstacle),
                         std::string_view name = "Obstacle")
    {
        const Vec3 center = foot + Vec3(0, size.y / 2, Position().z + size.z / 2);
        return Spawn(fmt::format("{{tag: {}, layer: {}, position: [{}, {}, {}], components: {{BoxCollider: "
                                 "{{m_Size: [{}, {}, {}]}}, CollisionEventBroadcaster: {{}}}}}}",
                                 tag, layer, center.x, center.y, center.z, size.x, size.y, size.z),
                     name);
    }

    static void Give(std::string_view tag) { PickupManager::Instance()->OnPickup(nullptr, tag, true); }

    Ref<GrummController> hero;
    float frameTime = HeadlessHost::kFrameSeconds;
};

}  // namespace grumm
