#pragma once

#include "Prelude.h"

namespace grumm {

// Moves, turns or scales its object at a steady rate on game time, one way to open and another to close.
class NodeTween : public Component {
    TYPE(NodeTween, Component);

public:
    ENUM(eNodeTweenType, Position, Rotation, Scale);

    void Open() { Start({m_Open_From, m_Open_To, m_Open_Delay, m_Open_Time, false}); }
    void Close() { Start({m_Close_From, m_Close_To, m_Close_Delay, m_Close_Time, m_Close_Deactivate}); }
    // Shows the present value.
    void DoResult();

private:
    struct Run {
        Vec3 from = kZero;
        Vec3 to = kZero;
        float delay = 0;
        float time = 0;
        bool deactivates = false;
    };

    void OnCreated() override { SetEnabled(false); }
    void OnFrame() override;
    void Start(const Run& run);

    eNodeTweenType m_NodeTweenType = eNodeTweenType::Position;
    Vec3 m_Open_From = kZero;
    Vec3 m_Open_To = kZero;
    float m_Open_Delay = 0;
    float m_Open_Time = 0;
    Vec3 m_Close_From = kZero;
    Vec3 m_Close_To = kZero;
    float m_Close_Delay = 0;
    float m_Close_Time = 0;
    bool m_Close_Deactivate = false;

    Run m_Run;
    float m_CurrentTime = 0;
    Vec3 m_Result = kZero;
};

}  // namespace grumm
