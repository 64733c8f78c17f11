/*
 * Shows a stored balance, either read straight from the user's settings or counted up towards a
 * target over CoinIncrementTime. The count is display only: UpdateValues replaces it with the
 * stored number. The derived classes choose the setting and the shop tab.
 */
#include "game/pickups/widgets/CurrencyContainer.h"

#include "kits/widgets/display/Label.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "store/shop/ShopMain.h"

namespace grumm {

DESCRIBE(CurrencyContainerBase)
{
    FIELD(m_coins);
    FIELD(m_updateValuesEveryFrame);
    FIELD(m_PulseOnChange);
    FIELD(m_PulseTween);
    METHOD(UpdateValues);
    METHOD(AddCoinsCallback);
}

void CurrencyContainerBase::UpdateValues()
{
    // All three are set together, so a count still under way has nowhere left to go.
    m_Shown = m_Start = m_Target = User::Instance()->Get(CurrencySetting());
    const std::string text = LocaliseNumber(m_Shown);
    // The label's old text must be compared before it is overwritten, or no change would be seen.
    if (m_PulseOnChange && m_PulseTween && text != m_coins->Text())
        m_PulseTween->Replay();
    m_coins->SetText(text);
}

void CurrencyContainerBase::IncrementCoinCount(int amount)
{
    // Amounts add up: at 150 on the way to 200, another 50 makes the target 250, reached from 150
    // in a fresh two seconds.
    m_Target += amount;
    m_Start = m_Shown;
    m_TimeLeft = CoinIncrementTime;
}

void CurrencyContainerBase::OnFrame()
{
    if (m_updateValuesEveryFrame)
        UpdateValues();
    else if (m_TimeLeft > 0)
        CountUp();
}

void CurrencyContainerBase::CountUp()
{
    m_TimeLeft = std::max(m_TimeLeft - Time::Delta(), 0.0f);
    const float share = (CoinIncrementTime - m_TimeLeft) / CoinIncrementTime;
    // From 100 to 200 with 0.5 seconds left, the share is 0.75 and 175 is shown. The last step
    // takes the target itself, free of float rounding.
    m_Shown = m_TimeLeft > 0 ? TruncateToInt(Lerp(float(m_Start), float(m_Target), share)) : m_Target;
    m_coins->SetText(LocaliseNumber(m_Shown));
}

DESCRIBE(CoinsContainer) {}

const Setting<int>& CoinsContainer::CurrencySetting() const
{
    return keys::kCoins;
}

void CoinsContainer::AddCoinsCallback()
{
    ShopMain::Instance()->ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = ETabs::CurrencyCoins});
}

DESCRIBE(GemsContainer) {}

const Setting<int>& GemsContainer::CurrencySetting() const
{
    return keys::kGems;
}

void GemsContainer::AddCoinsCallback()
{
    ShopMain::Instance()->ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = ETabs::CurrencyGems});
}

}  // namespace grumm
