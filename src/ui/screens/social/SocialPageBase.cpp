/*
 * Drives a page that needs the social login through three outcomes: no network available, signed
 * out, or signed in. Each activation clears the old error and runs _SetupMenu, which picks the
 * group to show and, for a signed-in player, goes straight on to OnConnected. A signed-out player
 * gets there through ConnectPressed and OnLoginResult instead, so OnConnected is the one hook
 * where a derived page can start its content.
 */
#include "ui/screens/social/SocialPageBase.h"

#include "base/scene/Generic.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

DESCRIBE(SocialPageBase)
{
    FIELD(m_Connected);
    FIELD(m_NotConnected);
    FIELD(m_LoadingIndicator);
    FIELD(m_ErrorTitle);
    FIELD(m_ErrorMessage);
    FIELD(m_ListTemplate);
    FIELD(m_Grid);
    FIELD(m_ItemTable);
    FIELD(m_DragControll);
    METHOD(ConnectPressed);
}

DESCRIBE(GiftsSocialPage) {}

void SocialPageBase::OnActivated()
{
    // The title is optional and tested wherever it is used; the message label is not, so every
    // page must have one.
    if (m_ErrorTitle)
        m_ErrorTitle->GetObject().SetActive(false);
    // Or else the error of an earlier visit would stand over the list.
    m_ErrorMessage->GetObject().SetActive(false);
    m_DragControll->SetActive(false);
    _SetupMenu();
}

void SocialPageBase::OnDeactivated()
{
    // The rows go when the page is left, so the next visit starts from an empty grid.
    if (m_Grid)
        Generic::DestroyChildren(m_Grid);
}

// Without a social network to sign in with, the page says so in place of offering a sign-in that cannot work.
void SocialPageBase::_SetupMenu()
{
    if (!GrummFacebookMgr::IsAvailable()) {
        m_Connected->SetActive(false);
        m_NotConnected->SetActive(false);
        _DisplayError(Localise("LeaderboardsAreUnavailable"), Localise("NeedConnection"));
        return;
    }
    // Read once, so that the two groups are always set to opposite states.
    const bool loggedIn = _LoggedIn();
    m_Connected->SetActive(loggedIn);
    m_NotConnected->SetActive(!loggedIn);
    if (m_LoadingIndicator)
        m_LoadingIndicator->SetActive(loggedIn);
    if (loggedIn)
        OnConnected();
}

bool SocialPageBase::_LoggedIn()
{
    return GrummFacebookMgr::Instance()->IsLoggedIn();
}

void SocialPageBase::ConnectPressed()
{
    // The page may be destroyed before the login answers, so the callback holds a Ref and tests it
    // rather than using a bare this.
    GrummFacebookMgr::Instance()->BeginFacebookLogin([self = Ref(this)](bool success) {
        if (self)
            self->OnLoginResult(success);
    });
}

void SocialPageBase::OnLoginResult(bool success)
{
    // A failed login leaves the offer to connect in place for another try.
    if (!success)
        Log::Warning("FacebookLoginError. ");  // the login has told the player
    else if (_LoggedIn())
        OnConnected();
}

void SocialPageBase::OnConnected()
{
    m_NotConnected->SetActive(false);
    m_Connected->SetActive(true);
}

void SocialPageBase::_DisplayError(std::string_view title, std::string_view message)
{
    if (m_LoadingIndicator)
        m_LoadingIndicator->SetActive(false);
    if (m_ErrorTitle) {
        m_ErrorTitle->GetObject().SetActive(!title.empty());
        m_ErrorTitle->SetText(title);
    }
    m_ErrorMessage->GetObject().SetActive(!message.empty());
    m_ErrorMessage->SetText(message);
}

}  // namespace grumm
