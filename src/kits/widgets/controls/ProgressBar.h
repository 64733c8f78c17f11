#pragma once

#include "kits/widgets/core/Handlers.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/input/PointerListener.h"

namespace kits {

// Shows a value between 0 and 1 on a foreground widget that is authored at its full size: by the fill of one that has a
// fill, or else by drawing it shorter. A thumb, if there is one, sits at the end of what is shown.
class ProgressBar : public Component {
    TYPE(ProgressBar, Component);

public:
    ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

    // The bar whose list is running.
    static const Ref<ProgressBar>& Current() { return Handlers::CurrentSender<ProgressBar>(); }

    Handlers& OnChanged() { return m_OnChange; }

    float GetValue() const { return m_Value; }
    void SetValue(float value);
    // That of the widget on its own object, or else of the foreground.
    float Alpha() const;
    void SetAlpha(float alpha);
    const Ref<Widget>& Foreground() const { return m_Foreground; }

protected:
    // The part of the track that the foreground covers, and where the thumb sits, along the direction.
    virtual Vec2 CoveredRange() const { return {0, m_Value}; }
    virtual float ThumbFraction() const { return m_Value; }

    void Refresh();
    // Where the pointer is along the direction; it may lie outside 0..1.
    std::optional<float> PointerFraction() const;

private:
    void OnLateFrame() override { Refresh(); }
    void PlaceThumb(const Widget& track);
    Ref<Widget> Track() const { return m_Foreground ? m_Foreground : GetComponent<Widget>(); }
    Ref<Widget> FadedWidget() const;
    int Axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    // Between fractions along the direction and along the axis.
    float Directed(float fraction) const;

    float m_Value = 1;
    Direction m_Direction = Direction::LeftToRight;
    Ref<Widget> m_Foreground;
    Ref<Transform> m_Thumb;
    Handlers m_OnChange;
};

// A bar whose foreground is a handle that travels along the track, and which the player can set by pressing and
// dragging once its object has a touch box.
class ScrollBar : public ProgressBar, public PointerListener {
    TYPE(ScrollBar, ProgressBar);

public:
    // The handle's share of the track.
    float BarSize() const { return m_BarSize; }
    void SetBarSize(float size);

private:
    Vec2 CoveredRange() const override;
    float ThumbFraction() const override { return CoveredRange().x + m_BarSize / 2; }
    void OnPress(bool isDown) override;
    void OnDrag(Vec2) override;

    float m_BarSize = 1;
    float m_Grip = 0;  // where the handle is held, from its start
};

}  // namespace kits
