#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// A letter that is shown as text, in the labels "Foreground" and "Background" below it. It faces the camera while its
// first child bobs and rocks.
class LetterPickupBounce : public Component {
    TYPE(LetterPickupBounce, Component);

public:
    void SetLetter(char letter);

private:
    void OnCreated() override;
    void OnActivated() override { m_Time = 0; }
    void OnFirstFrame() override;
    void OnFrame() override;

    Curve m_YBounce;
    Curve m_ZRotate;
    float m_YBounceScale = 0.2f;
    float m_ZRotateScale = 5;

    Ref<Transform> m_Bobber;
    Ref<Label> m_Foreground;
    Ref<Label> m_Background;
    float m_Time = 0;
};

}  // namespace grumm
