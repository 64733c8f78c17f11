#pragma once

#include "store/StoreManagerBase.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

ENUM(PriceRewardType, Coins, Gems, GreenDice, Other);

// A price or a reward: a value beside an icon or the dice marker.
class PriceRewardLabel : public Component {
    TYPE(PriceRewardLabel, Component);

public:
    // Coins and gems have an icon of their own, unless a sprite is named.
    void Set(std::string_view value, PriceRewardType kind, std::string_view spriteName = {});
    // No item is free. A price that is not in coins, gems or tokens leaves the label as it was.
    void SetFromItem(const StoreItemPtr& item);

    bool HasReceivedCosts = false;  // since the last SetFromItem

private:
    Ref<Sprite> m_Sprite;
    Ref<SceneObject> m_Dice;
    Ref<Label> m_SoftCurrencyCostLabel;
};

}  // namespace grumm
