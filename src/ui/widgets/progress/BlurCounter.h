#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace engine {
class AudioSource;
}

namespace grumm {

// Counts a number up on a label, with blurred copies and a counting sound while it runs. The sounds are switched by
// activating their objects.
class BlurCounter : public Component {
    TYPE(BlurCounter, Component);

public:
    // In at most 50 steps, on game time. Their size and pace come from `toValue` alone, so a count that starts above 0
    // ends early. Without a time it ends at once.
    void CountUp(int fromValue, int toValue, float overTime, Callback<> onComplete = {});
    bool IsCounting() const { return m_Counting; }
    // Shows a value at rest, without stopping a count.
    void ShowValue(int value);
    // Ends the count at its target, and calls back.
    void ShowCompleteScore();
    void CompleteCountInstant(bool useCallback);

private:
    Routine Count();
    Routine PlaySounds();
    void SetBlurred(bool blurred);

    Ref<Label> m_PrimaryLabel;
    std::vector<Ref<Label>> m_BlurLabels;
    float m_AlphaNormal = 1;
    float m_AlphaCounting = 1;
    Ref<AudioSource> m_ScoreCountStart;
    Ref<AudioSource> m_ScoreCountLoop;

    Callback<> m_OnComplete;
    int m_FromValue = 0;
    int m_ToValue = 0;
    float m_OverTime = 0;
    bool m_Counting = false;
};

}  // namespace grumm
