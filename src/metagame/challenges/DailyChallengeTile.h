#pragma once

#include "Prelude.h"

namespace kits {
class Label;
class Sprite;
}  // namespace kits

namespace grumm {

class RazzleDazzle;

// A day of a calendar strip: its name, a quantity, a tick once it is done, and a sparkle. The day in focus is drawn
// larger, with its name in the dark label.
class DailyChallengeTile : public Component {
    TYPE(DailyChallengeTile, Component);

public:
    void Init(std::string_view day, bool focus, int quantity, Color colour, bool ticked, bool sparkles);

private:
    Ref<Label> m_DayLabel;
    Ref<Label> m_DayLabelWhite;
    Ref<Label> m_QuantityLabel;
    Ref<Sprite> m_BackgroundSprite;
    Ref<SceneObject> m_Tick;
    Ref<RazzleDazzle> m_Sparkle;  // found among the children when not authored
};

}  // namespace grumm
