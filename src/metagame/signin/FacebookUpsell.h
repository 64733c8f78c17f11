#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class UILocalisation;

// What the invitations to sign in share: the list of the sign-in gift, a login button, and closing once the player is
// signed in. Queued as a message, one shows only to a player without a linked account. The gift is given once: to a
// player who has claimed it, the invitation promises none, under a title of its own.
template <class T>
class FacebookUpsellBase : public UISingletonScreen<T>, public IMessage {
public:
    // Each look names its own panel.
    std::string_view ScreenName() const override { throw std::logic_error("FacebookUpsellBase has no screen name"); }
    void ShowMenu() override;
    void HideMenu() override;
    // The login button.
    void Login();

    bool ReadyToDisplayMessage() override;
    std::any OnTestMessage() override;

protected:
    void OnFrame() override;
    void OnLoginFinished(bool succeeded);

    bool m_HideOnLogin = false;
    Ref<SceneObject> m_Grid;
    Ref<UILocalisation> m_Title;
    Ref<SceneObject> m_NoGiftNote;  // says, in place of the gift's rows, that it was given already
    std::string m_GiftTitle = "FacebookFree";
    std::string m_NoGiftTitle = "FacebookSignIn";
    bool m_PendingClose = false;
};

// Shown after a run, as the message "FacebookUpsell".
class FacebookUpsellFullScreen : public FacebookUpsellBase<FacebookUpsellFullScreen> {
    TYPE(FacebookUpsellFullScreen, FacebookUpsellBase<FacebookUpsellFullScreen>);

public:
    std::string_view ScreenName() const override { return "FacebookUpsellFullScreen"; }
};

// Opened by the main menu's social button, and by a store tile's.
class FacebookUpsellPopup : public FacebookUpsellBase<FacebookUpsellPopup> {
    TYPE(FacebookUpsellPopup, FacebookUpsellBase<FacebookUpsellPopup>);

public:
    std::string_view ScreenName() const override { return "FacebookUpsellPopup"; }
};

}  // namespace grumm
