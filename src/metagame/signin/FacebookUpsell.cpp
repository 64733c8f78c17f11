/*
 * Holds the shared behaviour of the two screens that invite the player to sign in, with rows
 * borrowed from FacebookReward. Login starts the sign-in, whose result only sets m_PendingClose;
 * OnFrame does the closing, once the screen is on top and any cloud action has been handled.
 */
#include "metagame/signin/FacebookUpsell.h"

#include "base/scene/Generic.h"
#include "metagame/signin/FacebookReward.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "ui/framework/UILocalisation.h"

namespace grumm {

template <class T>
void FacebookUpsellBase<T>::ShowMenu()
{
    m_PendingClose = false;
    // Once the gift has been claimed the list is empty, which still clears the grid of old rows.
    const bool hasGift = !FacebookReward::RewardReceived();
    FacebookReward::Instance()->PopulateGrid(m_Grid, hasGift ? GRR2GlobalConfig::Instance()->FacebookRewards()
                                                             : std::vector<FacebookSigninRewards>{});
    if (m_Title)
        m_Title->SetID(hasGift ? m_GiftTitle : m_NoGiftTitle);
    if (m_NoGiftNote)
        m_NoGiftNote->SetActive(!hasGift);
    UISingletonScreen<T>::ShowMenu();
    GrummFacebookMgr& accounts = *GrummFacebookMgr::Instance();
    if (accounts.HasFBLoggedInEver())
        Log::Error("[FacebookUpsell] Showing upsell popup but the player has already logged in before!", this);
    if (accounts.IsLoggedIn()) {
        Log::Error("[FacebookUpsell] Immediately hiding facebook upsell as we're already logged in.", this);
        HideMenu();
    }
}

template <class T>
void FacebookUpsellBase<T>::HideMenu()
{
    UISingletonScreen<T>::HideMenu();
    Generic::DestroyChildren(m_Grid);
}

template <class T>
void FacebookUpsellBase<T>::Login()
{
    if (m_HideOnLogin)
        HideMenu();
    // The answer may come after the screen is gone, so the callback holds a reference that it can
    // test.
    const Ref<T> self(static_cast<T*>(this));
    GrummFacebookMgr::Instance()->BeginFacebookLogin(
        [self](bool succeeded) {
            if (self)
                self->OnLoginFinished(succeeded);
        },
        [] {});
}

template <class T>
void FacebookUpsellBase<T>::OnLoginFinished(bool succeeded)
{
    // A screen that was hidden at login, or closed since, has nothing left to close.
    if (succeeded && this->IsScreenActive())
        m_PendingClose = true;
}

template <class T>
void FacebookUpsellBase<T>::OnFrame()
{
    if (UIScreen::TopScreen() != Ref<UIScreen>(this))
        return;
    User::Instance()->HandleCloudAction();
    // Tested again because the cloud action may have opened a screen on top. The close then waits
    // until this one is uppermost again.
    if (UIScreen::TopScreen() == Ref<UIScreen>(this) && m_PendingClose)
        HideMenu();
}

template <class T>
bool FacebookUpsellBase<T>::ReadyToDisplayMessage()
{
    return !GrummFacebookMgr::Instance()->HasFacebookAccount();
}

template <class T>
std::any FacebookUpsellBase<T>::OnTestMessage()
{
    if (GrummFacebookMgr::Instance()->HasFacebookAccount())
        Log::Warning("FacebookUpsell won't show as they already have a facebook account associated", this);
    return {};
}

// The template's bodies are in this source file, so each screen built on it needs its own
// instantiation here, or it will not link.
template class FacebookUpsellBase<FacebookUpsellFullScreen>;
template class FacebookUpsellBase<FacebookUpsellPopup>;

DESCRIBE(FacebookUpsellFullScreen)
{
    FIELD(m_HideOnLogin);
    FIELD(m_Grid);
    FIELD(m_Title);
    FIELD(m_NoGiftNote);
    METHOD(Login);
}

// The shared members are listed for each screen separately, so a new one has to be added to both
// lists.
DESCRIBE(FacebookUpsellPopup)
{
    FIELD(m_HideOnLogin);
    FIELD(m_Grid);
    FIELD(m_Title);
    FIELD(m_NoGiftNote);
    METHOD(Login);
}

}  // namespace grumm
