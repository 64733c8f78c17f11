/*
 * Fills the rows of the gift lists: one for a friend who can be given something, one for a gift
 * received. Both set their text at once, leave a picture still to be fetched to a routine, and
 * give the picture up when they are destroyed.
 */
#include "ui/screens/social/GiftRows.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

DESCRIBE(GiftFriendRow)
{
    FIELD(m_ProfilePicture);
    FIELD(m_PlayerName);
    FIELD(m_Button);
}

DESCRIBE(GiftListTile)
{
    FIELD(m_Avatar);
    FIELD(m_Label);
    FIELD(m_Button);
}

void GiftFriendRow::Init(Shared<LeaderboardEntry> entry, std::string_view, Color, Color rowTextColour,
                         Ref<Component> owner)
{
    m_Data = std::move(entry);
    const std::string& name = m_Data->User ? m_Data->User->DisplayName : std::string();
    // Only the player's own entry falls back on a word for a missing name; a friend without one
    // gets an empty label.
    m_PlayerName->SetText(name.empty() && m_Data->IsMe ? Localise("Me") : name);
    m_PlayerName->SetColor(rowTextColour);
    GetObject().SetActive(true);
    if (m_Data->User && m_Data->User->Picture) {
        m_ProfilePicture->SetTexture(m_Data->User->Picture);
        return;
    }
    // An owner, where given, runs the loading in place of the row, and none is started while the
    // runner is inactive.
    const Ref<Component> runner = owner ? owner : Ref<Component>(this);
    if (m_Data->User && runner->GetObject().IsActiveInHierarchy())
        runner->StartRoutine(FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(
            m_Data->User->ImageUrl, m_ProfilePicture, {}, "GiftFriendRow"));
}

void GiftFriendRow::OnDestroyed()
{
    FacebookLoginManager::DeleteProfielPicture(m_ProfilePicture);
    StopAllRoutines();
}

void GiftListTile::Init(const Shared<TessNetClient::GrummRumble2::Gifting::GiftBulletin>& bulletin, Callback<> collect)
{
    // Without a bulletin the tile stays as it was, and its button gets no handler.
    if (!bulletin)
        return;
    if (bulletin->Sender)
        StartRoutine(FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(bulletin->Sender->ImageUrl, m_Avatar,
                                                                                {}, "GiftListTile"));
    const std::string sender = bulletin->Sender ? std::string(bulletin->Sender->DisplayName) : std::string();
    m_Label->SetText(Localise("SentYouA", sender, Localise("Gift")));
    // Added to the handlers already there, so Init is meant to run once for a tile.
    m_Button->OnClicked().Add(std::move(collect));
}

void GiftListTile::OnDestroyed()
{
    Log::Warning("[UI]Destroying textures from leaderboard tile.");
    FacebookLoginManager::DeleteProfielPicture(m_Avatar);
    StopAllRoutines();
}

}  // namespace grumm
