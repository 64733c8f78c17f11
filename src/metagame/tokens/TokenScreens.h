#pragma once

#include "ui/framework/UISingletonScreen.h"
#include "ui/screens/ItemScreen.h"

#include <deque>

namespace grumm {

class TokenType;

// A token's sprite, with the owned count over the price.
class TokenProgressTile : public Component {
    TYPE(TokenProgressTile, Component);

public:
    // Without a kind the tile hides itself.
    void Initialise(const Ref<grumm::TokenType>& token);

    Ref<grumm::TokenType> TokenType;

private:
    Ref<Label> m_Progress;
    Ref<Sprite> m_TokenSprite;
};

// Celebrates the outfits whose tokens are complete, one after another.
class TokenUnlock : public UISingletonItemScreen<TokenUnlock> {
    TYPE(TokenUnlock, UISingletonItemScreen<TokenUnlock>);

public:
    // Only the request that finds the screen idle is called back, after the last outfit in the queue.
    void ShowTokenUnlock(const std::string& itemName, Callback<> callback = {});
    void CollectCallback();

    std::string_view ScreenName() const override { return "TokenUnlock"; }
    void ShowMenu() override;
    void HideMenu() override;

private:
    Ref<TokenProgressTile> m_TokenProgressTile;
    std::deque<std::string> m_Unlocks;
    Callback<> m_Callback;
};

// Explains where a kind of token comes from.
class TokenTutorial : public UIScreen {
    TYPE(TokenTutorial, UIScreen);

public:
    void InitialiseWithTokenType(const Ref<TokenType>& token) { m_TokenType = token; }

    std::string_view ScreenName() const override { return Name(); }
    void ShowMenu() override;
    void HideMenu() override;

    Ref<TokenType> m_TokenType;  // for the next showing

private:
    Ref<Sprite> m_TokenSprite;
    Ref<Sprite> m_TokenSourceSprite;
    Ref<Label> m_Message;
};

}  // namespace grumm
