#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Shows a fraction of the widget on its object, from the left or the bottom, by clipping a fill with a panel. Anchor
// the fill to the bar's object, not to that panel. It animates on real time.
class ClippedProgressBar : public Component {
    TYPE(ClippedProgressBar, Component);

public:
    ENUM(eDirection, Horizontal, Vertical);

    static constexpr float DEFAULT_ANIM_TIME = 1.5f;

    // The fraction that is shown, which follows a new target from the next frame on.
    float GetValue() const { return m_RealValue; }
    void SetValue(float value, float overTime = 0);
    bool IsAnimating() const { return m_AnimationTime < m_AnimationDuration; }
    // Shows the target now.
    void ForceAnimationEnd();

    // Of the clipping panel; the other goes just over it.
    void SetDepth(int depth);
    void Init();

private:
    void OnCreated() override { Init(); }
    void OnFrame() override;
    void Redraw();

    eDirection m_Direction = eDirection::Horizontal;
    Ref<Panel> m_ClippingPanel;
    Ref<Panel> m_NonClippingPanel;
    float m_Value = 0;

    float m_RealValue = 0;
    float m_PreAnimationValue = 0;
    float m_AnimationDuration = 0;
    float m_AnimationTime = 0;
    bool m_NeedUpdate = true;
};

}  // namespace grumm
