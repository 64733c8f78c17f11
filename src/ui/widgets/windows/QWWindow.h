#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Borrows a frame from the QWWindowManager while it is enabled, and keeps it behind its object. One that animates
// slides between a start position and where it was authored, on real time. Without a frame it does nothing.
class QWWindow : public Component {
    TYPE(QWWindow, Component);

public:
    ENUM(eAnimationState, None, In, Out);

    // Called during an animation, these turn it around.
    void OpenWindow() { Animate(eAnimationState::In); }
    // The panel of that name, if any, is hidden at the end.
    void CloseWindow(std::string_view panel);
    bool IsAnimating() const { return m_AnimateTime > 0; }
    // Puts it at its start position, closed.
    void ResetToStart();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void SetWidth(int width);
    void SetHeight(int height);
    // Fits the frame to the settings.
    void UpdateWindow();
    // Tiles the decal from a new random offset.
    void RepositionDecal();

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;
    void DressFrame();
    void NoteRestingPosition();
    void Animate(eAnimationState direction);
    void Advance(float seconds);
    void FinishAnimation();

    bool m_Fullscreen = false;
    bool m_FullscreenWidth = false;
    bool m_FullscreenHeight = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_FullScreenPaddingX = 0;
    int m_FullScreenPaddingY = 0;
    Color m_Colour = Color::White();
    bool m_TintBackground = false;
    bool m_BlurBackground = false;
    int m_Depth = 0;  // of the frame's panel
    bool m_UIForegroundLayer = false;
    bool m_Animate = false;
    bool m_Manual = false;  // waits for OpenWindow
    float m_Time = 0.5f;
    Vec3 m_StartPosition = kZero;
    bool m_UpdateWidget = false;  // sizes the widget on its own object too

    Ref<Transform> m_WindowRootTransform;
    Ref<Transform> m_WindowTransform;
    Ref<Widget> m_Widget;
    std::optional<Vec3> m_AnimateEndPosition;
    float m_AnimateTime = 0;  // seconds left
    eAnimationState m_AnimateState = eAnimationState::None;
    eAnimationState m_CurrentAnimateState = eAnimationState::None;  // the last that finished
    std::string m_ClosePanel;
};

}  // namespace grumm
