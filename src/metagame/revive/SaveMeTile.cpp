/*
 * Fills the side tiles of the revive offer and looks after the picture that a tile downloads. The
 * SaveMeScreen functions at the end each test one reason to go on and, if it holds, fill the tile
 * through one of the Init methods, which all pass through Init. m_SocialURL links the two halves:
 * when it is set, OnActivated fetches the picture and OnDestroyed disposes of it.
 */
#include "metagame/revive/SaveMeTile.h"

#include "engine/render/Texture.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "metagame/revive/SaveMeScreen.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

using Text = LocalisationEnum;

DESCRIBE(SaveMeTile)
{
    FIELD(m_TopLabel);
    FIELD(m_BottomLabel);
    FIELD(m_Sprite);
    FIELD(m_Texture);
    FIELD(m_SocialURL);
}

void SaveMeTile::InitWithSprite(std::string_view top, std::string_view bottom, std::string_view spriteName)
{
    Init(top, bottom, true);
    UI::Instance()->SetSprite(m_Sprite, spriteName);
}

void SaveMeTile::InitWithTexture(std::string_view top, std::string_view bottom, const Ref<Texture>& texture)
{
    Init(top, bottom, false);
    m_Texture->SetTexture(texture);
}

void SaveMeTile::InitWithFriendChase(std::string_view top, std::string_view bottom,
                                     const FriendChaser::FriendChaseScore& score)
{
    InitWithTexture(top, bottom, nullptr);
    // Has to follow InitWithTexture, because Init clears the address. It is read on activation, so
    // a tile should be filled before it is switched on.
    m_SocialURL = score.ImageUrl;
}

void SaveMeTile::Init(std::string_view top, std::string_view bottom, bool showsSprite)
{
    m_TopLabel->SetText(top);
    m_BottomLabel->SetText(bottom);
    m_Sprite->GetObject().SetActive(showsSprite);
    m_Texture->GetObject().SetActive(!showsSprite);
    m_SocialURL.clear();
}

void SaveMeTile::OnActivated()
{
    if (m_SocialURL.empty())
        return;
    // Ends a fetch left from an earlier activation, so that two do not write to the same picture.
    StopAllRoutines();
    StartRoutine(FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(m_SocialURL, m_Texture, {}, "SaveMeTile"));
}

void SaveMeTile::OnDestroyed()
{
    // Only a downloaded picture is the tile's to destroy. A texture handed to InitWithTexture
    // belongs to whoever supplied it.
    if (m_SocialURL.empty())
        return;
    Log::Warning("[UI]Destroying textures from save me tile.");
    Destroy(m_Texture->GetTexture());
}

bool SaveMeScreen::SetTileAsFriendChase(SaveMeTile& tile)
{
    const HUDEndlessPage& hud = *HUDEndlessPage::Instance();
    // No chaser and nobody to chase come to the same: a null friend, and no tile.
    const FriendChaser::Friend chased = hud._friendChaser ? hud._friendChaser->DisplayableFriendChase() : nullptr;
    if (!chased)
        return false;
    tile.InitWithFriendChase(Localise(Text::VariableAway, hud.FriendScore()),
                             Localise(Text::FromBeating, chased->DisplayName), *chased);
    return true;
}

bool SaveMeScreen::SetTileAsNextRank(SaveMeTile& tile)
{
    // The -1 for a player who is not logged in fails the same test as a rank with nothing left to
    // gain.
    const int needed = GrummFacebookMgr::Instance()->IsLoggedIn()
                           ? LeaderboardHelper::GetScoreToNextRank(HUDEndlessPage::Instance()->Score())
                           : -1;
    if (needed <= 0)
        return false;
    tile.InitWithSprite(Localise(Text::VariableAway, needed), Localise(Text::FromNextRank), "GPG_leaderboards");
    return true;
}

bool SaveMeScreen::SetTileAsHighScore(SaveMeTile& tile)
{
    // With a best of 5000 and a score of 4200 the tile says 800. Once the best is equalled the
    // result is zero or less, and there is no tile.
    const int needed = User::Instance()->BestScore() - HUDEndlessPage::Instance()->Score();
    if (needed <= 0)
        return false;
    tile.InitWithSprite(Localise(Text::VariableAway, needed), Localise(Text::FromYourHighscore), "GPG_achievements");
    return true;
}

bool SaveMeScreen::SetTileAsLogin(SaveMeTile& tile)
{
    if (GrummFacebookMgr::Instance()->IsLoggedIn() || !GrummFacebookMgr::IsAvailable())
        return false;
    tile.InitWithSprite(Localise(Text::Login), Localise(Text::ToBeatYourFriends), "Icon_Facebook");
    return true;
}

// This one has no condition, so in a chain of attempts whatever comes after it is never reached.
bool SaveMeScreen::SetTileAsGoOnline(SaveMeTile& tile)
{
    tile.InitWithSprite(Localise(Text::GoOnline), Localise(Text::ToBeatYourFriends), "Icon_Facebook");
    return true;
}

}  // namespace grumm
