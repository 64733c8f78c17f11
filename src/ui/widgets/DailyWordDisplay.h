#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// The daily word as a row of letter tiles, shrunk to fit its region. The collected letters show at once, or are
// revealed one by one in real time. A tile has the labels "Uncollected" and "Collected", the second with an alpha and a
// scale tween, and may have a sound source.
class DailyWordDisplay : public Component {
    TYPE(DailyWordDisplay, Component);

public:
    // An empty word changes nothing. The callback comes after the reveal.
    void SetWord(std::string_view word, int collected, bool animate, float delay, Callback<> callback = {});
    void SetWord(std::string_view word, int collected, float delay, Callback<> callback)
    {
        SetWord(word, collected, true, delay, std::move(callback));
    }
    void ForceAnimationEnd();
    void RepositionTable();

private:
    void OnFrame() override;

    void AddTile(const std::string& letter, bool isCollected);
    float RowWidth(size_t firstLabel, float gap) const;
    void FitRow();
    Routine LayOut();
    Routine RevealLetters(float delay);

    Ref<Table> m_Table;
    Ref<SceneObject> m_LetterTemplate;
    Ref<Widget> m_RegionWidget;  // the one on this object, unless authored

    std::vector<Ref<Label>> m_CollectedList;  // to be revealed
    std::vector<Ref<Label>> m_AllLabels;      // two a letter, the uncollected one first
    Callback<> m_AnimationCallback;
    bool m_Animated = false;
    float m_AnimDelay = 0;
    bool m_NeedsUpdate = false;
};

}  // namespace grumm
