#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// Measures the screen's shape once, when it is created.
class AspectControl : public SingletonComponent<AspectControl> {
    TYPE(AspectControl, SingletonComponent<AspectControl>);

public:
    // The longer side over the shorter.
    float ScreenAspect() const { return m_ScreenAspect; }
    // 0 at 4:3 and squarer, 1 at 16:9 and longer.
    float AspectDelta() const { return m_AspectDelta; }

private:
    static constexpr float m_4_3 = 4.0f / 3;
    static constexpr float m_16_9 = 16.0f / 9;

    void OnCreated() override;

    float m_ScreenAspect = 0;
    float m_AspectDelta = 0;
};

}  // namespace grumm
