#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// What QWGrid and QWGridWrap share: the work on a list whose items are the children of its object, in a scroll view at
// or above it, with maybe a CenterOnChild beside it.
class Carousel {
public:
    using CenterCallback = Callback<const Ref<SceneObject>&>;

    // By an item's place in the window: 0 at the left or bottom edge, 1 at the other. A curve without keys is left out.
    struct Curves {
        const Curve& scale;
        const Curve& alpha;
        const Curve& offset;  // across the list
        float offsetScale;
    };

    Ref<ScrollCore> ScrollView() const;
    // Springs to the item of that name.
    void CenterOnChild(std::string_view name);
    // Jumps to an item, and then lets the centring settle there.
    void CenterOnChild(const Ref<Transform>& child);
    // `onFinished` is added to those that hear of each arrival; `onCenter` replaces the one that hears of the choice.
    void CenterOnChildCallback(const Callback<>& onFinished, const CenterCallback& onCenter);

protected:
    explicit Carousel(Component& list) : m_List(list) {}
    ~Carousel() = default;

    Ref<kits::CenterOnChild> Centering() const;
    void SetCentering(bool on);
    // Where the spring is taking the scroll view, while it runs.
    std::optional<Vec3> SpringTarget() const;
    void ApplyCurves(const Curves& curves);
    // Ticks' worth of travel since the last call, or since the position was last marked.
    float TakeTravel();
    void MarkPosition();
    // Whether the travel completes a tick.
    bool Ticks(float travel);

private:
    Component& m_List;
    CenterCallback m_OnCenter;
    Vec3 m_LastPosition = kZero;
    float m_Clicker = 0;
};

}  // namespace grumm
