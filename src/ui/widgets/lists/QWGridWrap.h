#pragma once

#include "kits/widgets/scroll/WrapContent.h"
#include "ui/widgets/lists/Carousel.h"

namespace grumm {

// A carousel without ends. It copies its items until there are enough to fill the window, and lets the centring snap
// only once the list has come to rest.
class QWGridWrap : public WrapContent, public Carousel {
    TYPE(QWGridWrap, WrapContent);

public:
    QWGridWrap() : Carousel(static_cast<Component&>(*this)) {}

    // Lines the items up. It happens by itself when it is shown; call it after replacing them.
    void Init();
    // Without the copies.
    int ItemCount() const { return m_ItemCount; }
    void ResetPosition();
    // Each that is given replaces the scroll view's listeners.
    void DragCallback(const Callback<>& dragStarted, const Callback<>& dragFinished);
    void Wrap() override;

private:
    void OnActivated() override;
    void OnFirstFrame() override {}
    void OnLateFrame() override;
    void OnDeactivated() override { m_CollectedCount.reset(); }
    void FillWithCopies();
    bool IsSpringingFar() const;
    void MovmentAudioCallback();
    void CenterWhenAtRest(float travel);

    Curve m_ScaleCurve;
    Curve m_AlphaCurve;
    Curve m_PositionCurve;
    float m_PositionScale = 0;
    int m_OnScreenItems = 3;

    std::optional<int> m_CollectedCount;
    std::vector<Ref<Transform>> m_Copies;
    int m_ItemCount = 0;
    int m_LastPassFrame = 0;
    bool m_HasDragged = false;
};

}  // namespace grumm
