#pragma once

#include "ui/framework/UISingletonScreen.h"
#include "ui/screens/ItemScreen.h"

namespace grumm {

class TokenProgressTile;
class TokenType;

// Shows the outfit that a crafted token leads to, and how many more tokens it needs.
class CraftedTokenPopup : public UISingletonItemScreen<CraftedTokenPopup> {
    TYPE(CraftedTokenPopup, UISingletonItemScreen<CraftedTokenPopup>);

public:
    std::string_view ScreenName() const override { return GetObject().Name(); }
    // Shows nothing for a token whose outfit the store does not sell.
    void ShowTokenCrafted(const Ref<TokenType>& tokenType);
    void ShowMenu() override;
    void HideMenu() override;

private:
    Ref<Label> m_Title;
    Ref<Label> m_ProgressText;
    Ref<TokenProgressTile> m_TokenProgressTile;
    Ref<TokenType> m_TokenType;
};

// The countdown of the craft under way, in the menus. When the craft has finished it asks for the crafting-complete
// pop-up, if that is still owed.
class CraftingMenuTimer : public Component {
    TYPE(CraftingMenuTimer, Component);

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void _DisplayPopup();
    Routine Countdown();

    Ref<SceneObject> m_ToggleRoot;
    Ref<Label> m_TimerLabel;
    RoutineHandle m_Countdown;
    static inline Static<bool> s_FirstEnable{true};
};

}  // namespace grumm
