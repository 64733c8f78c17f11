#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// A notice that comes with one group of tweens and goes with another. The first tween of a group tells when it is over.
class FancyLabel : public Component {
    TYPE(FancyLabel, Component);

public:
    // Without a duration it stays until it is told to hide.
    virtual void Show(std::string_view message, float duration, Callback<> onIntroComplete = {},
                      Callback<> onOutroComplete = {});
    // Starts the outro. A label that has none stays, and does not call back.
    void Hide(Callback<> onComplete = {});
    void HideImmediate();

protected:
    virtual void _OnIntroComplete();
    virtual void _OnOutroComplete();

private:
    Routine HideAfter(float delay);
    void PlayOutro();

    Ref<Label> m_Label;
    std::vector<Ref<Tween>> m_IntroTweens;
    std::vector<Ref<Tween>> m_OutroTweens;
    bool m_RecycleIntroForOutro = false;  // without an outro, plays the intro backwards
    Callback<> m_OnIntroComplete;
    Callback<> m_OnOutroComplete;
};

}  // namespace grumm
