#pragma once

#include "ui/widgets/lists/Carousel.h"

namespace grumm {

// Makes a carousel of a list: it scales, fades and offsets each item by its place in the window, and ticks as it moves.
class QWGrid : public Component, public Carousel {
    TYPE(QWGrid, Component);

public:
    QWGrid() : Carousel(static_cast<Component&>(*this)) {}

    // Takes note of the items and slides them in. It happens by itself when it is shown and when their number changes.
    void Init();
    // The same, in the next frame.
    void NewList() { m_CollectedCount.reset(); }
    void ResetPosition();
    void SetSlideInOnInit(bool slideIn) { m_SlideInOnInit = slideIn; }

private:
    void OnLateFrame() override;
    void OnDeactivated() override { NewList(); }
    void SlideIn();

    Curve m_Curve;  // scale
    Curve m_AlphaCurve;
    Curve m_PositionCurve;
    float m_PositionScale = 1;
    Ref<Table> m_UpdateTable;  // laid out in every frame
    bool m_SlideInOnInit = true;

    std::optional<int> m_CollectedCount;
};

}  // namespace grumm
