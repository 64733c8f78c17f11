#pragma once

#include "base/SingletonComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "kits/widgets/core/Panel.h"

namespace grumm {

// Softens the pictures that ScreenCapture takes while it is enabled.
class CaptureBlur : public Component {
    TYPE(CaptureBlur, Component);

public:
    void Apply(Image& image) const;

private:
    int m_Radius = 3;  // pixels
};

// Takes a picture through a camera, active or not. Given a texture it fills that, whatever `size` says; else it makes a
// square one.
class ScreenCapture : public SingletonComponent<ScreenCapture> {
    TYPE(ScreenCapture, SingletonComponent<ScreenCapture>);

public:
    Ref<Texture> CaptureScreenshot(Camera& camera, int size, const Ref<Texture>& texture, bool blur);
    // Squeezes a view of that aspect ratio into the square, over the camera's background colour.
    Ref<Texture> CaptureScreenshot(Camera& camera, int size, float aspect);
    // Shows the panel for the picture, and leaves it hidden.
    Ref<Texture> CaptureScreenshotUI(Camera& camera, kits::Panel& panel, int size, const Ref<Texture>& texture);

private:
    Ref<Texture> Capture(Camera& camera, int size, Ref<Texture> texture) const;

    Ref<CaptureBlur> m_BlurEffect;
};

}  // namespace grumm
