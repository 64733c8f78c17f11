#pragma once

#include "kits/widgets/core/Batches.h"
#include "kits/widgets/core/Element.h"

namespace kits {

// Draws the widgets below it, down to the next panel, and may show them through a window. Panels are drawn by their
// depth, each whole before the next, by the cameras that see their layer.
class Panel : public Element {
    TYPE(Panel, Element);

public:
    // Soft hides what lies outside the window, in nested panels too. ConstrainOnly has a window but hides nothing.
    ENUM(Clipping, None, Soft, ConstrainOnly);

    // The active and enabled ones.
    static std::span<Panel* const> All();

    // Raised when the clip offset has changed.
    Event<> ClipMoved;

    Clipping GetClipping() const { return m_Clipping; }
    void SetClipping(Clipping clipping);
    bool Clips() const { return m_Clipping == Clipping::Soft; }
    bool HasWindow() const { return m_Clipping != Clipping::None; }

    // The window before any scrolling, in the panel's space.
    Rect BaseClipRegion() const { return {m_ClipCenter - m_ClipSize * 0.5f, m_ClipSize}; }
    // Scrolling moves the panel one way and its window the other, so that the window stays where it is on the screen.
    Vec2 ClipOffset() const { return m_ClipOffset; }
    void SetClipOffset(Vec2 offset);
    // How far inside the window's edges things begin to fade.
    Vec2 ClipSoftness() const { return m_ClipSoftness; }
    void SetClipSoftness(Vec2 softness);

    // The window with its offset; without clipping, the screen.
    Rect LocalRect() const final;
    float Width() const { return AnchorRect().width; }
    float Height() const { return AnchorRect().height; }
    // The window less its soft edges.
    Rect ClearRect() const;
    // The move that makes a box in the panel's space fill the clear window or, when it is smaller, lie inside it.
    Vec2 ConstrainOffset(const Bounds& box) const;
    // Whether neither this panel nor one above it clips the point away.
    bool Shows(Vec3 worldPoint) const;

    float Alpha() const final { return m_Alpha; }
    void SetAlpha(float alpha) final { m_Alpha = Clamp01(alpha); }
    int Depth() const final;
    // Its object's layer or, when that is 0, the one of the panel above: a template need not know where it is shown.
    int DrawLayer() const;

    Batches& GetBatches() { return m_Batches; }

private:
    // Without clipping it has the screen's size around its own origin, so that what is anchored to it slides with it.
    Rect AnchorRect() const final;
    void Place(int axis, const Span& span) final;
    void OnCreated() override;
    void OnActivated() override;
    // Tells the graphics to ready soft clip edges where this panel will draw them.
    void ExpectSoftEdges() const;
    void OnDeactivated() override;

    float m_Alpha = 1;
    Clipping m_Clipping = Clipping::None;
    Vec2 m_ClipSize{300, 200};
    Vec2 m_ClipCenter{0};
    Vec2 m_ClipOffset{0};
    Vec2 m_ClipSoftness{0};
    Batches m_Batches;
};

}  // namespace kits
