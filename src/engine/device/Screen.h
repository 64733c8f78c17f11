#pragma once

namespace engine {

// The host's side of Screen, which it updates between frames.
struct Display {
    int width = 540;
    int height = 960;
    float dpi = 160;
    int refreshRate = 60;
};

// The area that the game draws on, in pixels. Its size can change from one frame to the next.
class Screen {
public:
    static int Width();
    static int Height();
    // Width over height.
    static float Aspect();
    static float Dpi();
    static int RefreshRate();
};

}  // namespace engine
