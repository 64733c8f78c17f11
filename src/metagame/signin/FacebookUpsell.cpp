#include "metagame/signin/FacebookUpsell.h"

#include "base/scene/Generic.h"
#include "metagame/signin/FacebookReward.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"

namespace grumm {

template <class T>
void FacebookUpsellBase<T>::ShowMenu()
{
    m_PendingClose = false;
    FacebookReward::Instance()->PopulateGrid(m_Grid, GRR2GlobalConfig::Instance()->FacebookRewards());
    UISingletonScreen<T>::ShowMenu();
    // TODO(accounts): when GrummFacebookMgr::HasFBLoggedInEver(), log the error "[FacebookUpsell] Showing upsell popup
    // but the player has already logged in before!"
    // TODO(accounts): when GrummFacebookMgr says the player is logged in now, log the error "[FacebookUpsell]
    // Immediately hiding facebook upsell as we're already logged in." and HideMenu()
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
    // TODO(accounts): GrummFacebookMgr::BeginFacebookLogin with OnLoginFinished as the handler, and a hint for the
    // wait for cloud actions that does nothing
}

template <class T>
void FacebookUpsellBase<T>::OnLoginFinished(bool succeeded)
{
    if (succeeded && this->IsScreenActive())
        m_PendingClose = true;
}

template <class T>
void FacebookUpsellBase<T>::OnFrame()
{
    if (UIScreen::TopScreen() != Ref<UIScreen>(this))
        return;
    User::Instance()->HandleCloudAction();
    if (UIScreen::TopScreen() == Ref<UIScreen>(this) && m_PendingClose)
        HideMenu();
}

template <class T>
bool FacebookUpsellBase<T>::ReadyToDisplayMessage()
{
    // TODO(accounts): false while GrummFacebookMgr::HasFacebookAccount()
    return true;
}

template <class T>
std::any FacebookUpsellBase<T>::OnTestMessage()
{
    // TODO(accounts): with GrummFacebookMgr::HasFacebookAccount(), log the warning "FacebookUpsell won't show as they
    // already have a facebook account associated"
    return {};
}

template class FacebookUpsellBase<FacebookUpsellFullScreen>;
template class FacebookUpsellBase<FacebookUpsellPopup>;

DESCRIBE(FacebookUpsellFullScreen)
{
    FIELD(m_HideOnLogin);
    FIELD(m_Grid);
    METHOD(Login);
}

DESCRIBE(FacebookUpsellPopup)
{
    FIELD(m_HideOnLogin);
    FIELD(m_Grid);
    METHOD(Login);
}

}  // namespace grumm
