#pragma once

#include "engine/device/Setting.h"
#include "kits/widgets/tween/Tweens.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// A counter of the player's coins or gems, with a button that leads to the shop.
class CurrencyContainerBase : public Component {
    TYPE(CurrencyContainerBase, Component);

public:
    static constexpr float CoinIncrementTime = 2;

    // Shows the stored balance.
    void UpdateValues();
    // Counts up from what it shows now. It changes no balance.
    void IncrementCoinCount(int amount);
    virtual void AddCoinsCallback() = 0;

private:
    virtual const Setting<int>& CurrencySetting() const = 0;
    void OnActivated() override { UpdateValues(); }
    void OnFrame() override;
    void CountUp();

    Ref<Label> m_coins;
    bool m_updateValuesEveryFrame = false;  // it then never counts
    bool m_PulseOnChange = false;
    Ref<TweenScale> m_PulseTween;

    int m_Shown = 0;
    int m_Start = 0;
    int m_Target = 0;
    float m_TimeLeft = 0;
};

class CoinsContainer : public CurrencyContainerBase {
    TYPE(CoinsContainer, CurrencyContainerBase);

public:
    void AddCoinsCallback() override;

private:
    const Setting<int>& CurrencySetting() const override;
};

class GemsContainer : public CurrencyContainerBase {
    TYPE(GemsContainer, CurrencyContainerBase);

public:
    void AddCoinsCallback() override;

private:
    const Setting<int>& CurrencySetting() const override;
};

}  // namespace grumm
