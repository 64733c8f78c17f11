#pragma once

#include "kits/widgets/core/Anchors.h"
#include "kits/widgets/core/Space.h"

namespace kits {

// What widgets and panels have in common: a rectangle in the object's x-y plane, y up, with anchors, a depth, and an
// alpha that all below it inherit. A BoxCollider2D on the same object is kept to that rectangle.
class Element : public Component {
    TYPE(Element, Component);

public:
    // Below this alpha nothing is drawn or touched.
    static constexpr float kLeastAlpha = 0.001f;

    virtual Rect LocalRect() const = 0;
    Corners LocalCorners() const { return CornersOf(LocalRect()); }
    Corners WorldCorners() const { return CornersOf(LocalRect(), GetTransform().LocalToWorld()); }

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // With those of all elements above it.
    float FinalAlpha() const;

    // Deeper is drawn later, and equals in the order of the hierarchy. Until it is given one, a panel has the depth of
    // the panel above it, and a widget that of the widget above it in its panel.
    virtual int Depth() const = 0;
    void SetDepth(int depth) { m_Depth = depth; }
    const std::optional<int>& OwnDepth() const { return m_Depth; }

    const Anchors& GetAnchors() const { return m_Anchors; }
    void SetAnchors(Anchors anchors) { m_Anchors = std::move(anchors); }
    // Anchors are followed on activation and at the end of every frame. This follows them now.
    void UpdateAnchors();
    static void UpdateAllAnchors();

    void FitTouchBox();
    // Off, a BoxCollider2D on the object keeps the size that it is given.
    void SetFitsTouchBox(bool fits) { m_FitsTouchBox = fits; }

protected:
    // Where the anchors want it on one axis, in its parent's space.
    struct Span {
        std::optional<float> min, max, origin;
    };

    // What others are anchored to.
    virtual Rect AnchorRect() const { return LocalRect(); }
    virtual void Place(int axis, const Span& span) = 0;
    // Moves the object so that `rect`, in its own space, keeps to the span.
    void MoveTo(int axis, const Span& span, const Rect& rect);

    void OnActivated() override;
    void OnDeactivated() override;

private:
    void FollowAnchors(uint32_t pass);
    std::optional<float> Locate(const std::optional<Anchor>& anchor, int axis, uint32_t pass) const;
    std::optional<Rect> TargetRect(const Anchor& anchor, uint32_t pass) const;

    std::optional<int> m_Depth;
    Anchors m_Anchors;
    bool m_FitsTouchBox = true;
    Vec2 m_TouchPadding{0};  // on each side
    uint32_t m_AnchorPass = 0;
};

// The nearest T on an object above this one, or null.
template <class T>
T* NearestAbove(const ScenePart& part)
{
    const Ref<Transform> parent = part.GetTransform().Parent();
    return parent ? parent->GetComponentInParents<T>().Get() : nullptr;
}

// The product of the alphas of the elements on and above an object.
float InheritedAlpha(const Transform& transform);

}  // namespace kits
