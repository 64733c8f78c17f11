#pragma once

namespace engine {

// The game's clocks, in seconds. But for Real, they stand still within a frame.
class Time {
public:
    // A longer frame counts as this long, so that nothing tunnels through a wall after a hitch.
    static constexpr float kMaxDelta = 1.0f / 20;
    static constexpr float kFixedDelta = 1.0f / 50;

    // Scaled time since the last frame; inside a physics step, the step's length.
    static float Delta() { return s_State.inPhysicsStep ? kFixedDelta : s_State.delta; }
    static float UnscaledDelta() { return s_State.unscaledDelta; }
    static float FixedDelta() { return kFixedDelta; }

    // Scaled time since the world began; inside a physics step, that step's time.
    static float Now() { return static_cast<float>(s_State.inPhysicsStep ? s_State.fixedNow : s_State.now); }
    // The frame's scaled time at full precision, for deadlines.
    static double PreciseNow() { return s_State.now; }
    static float UnscaledNow() { return static_cast<float>(s_State.unscaledNow); }
    static float FixedNow() { return static_cast<float>(s_State.fixedNow); }
    static float SinceSceneLoad() { return static_cast<float>(s_State.now - s_State.sceneLoadedAt); }
    // The host's time since the program started. It moves within a frame and is never 0.
    static double Real();
    // 0 before the first frame.
    static int FrameCount() { return s_State.frameCount; }

    // At scale 0 frames still run, with a delta of 0 and no physics step. A change counts from the next frame.
    static float Scale() { return s_State.scale; }
    static void SetScale(float scale) { s_State.scale = scale > 0 ? scale : 0; }

private:
    friend class World;

    struct State {
        double now = 0;
        double unscaledNow = 0;
        double fixedNow = 0;
        double sceneLoadedAt = 0;
        float delta = 0;
        float unscaledDelta = 0;
        float scale = 1;
        int frameCount = 0;
        bool inPhysicsStep = false;
    };

    static void BeginFrame(float elapsed);
    // Opens the next physics step that is due, or closes the last one and answers false.
    static bool NextPhysicsStep();

    static State s_State;
};

}  // namespace engine
