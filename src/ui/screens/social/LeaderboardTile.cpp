/*
 * Fills the leaderboard rows in two forms: LeaderboardTile shows a score and a medal,
 * RunCountLeaderboardTile a friend's races and the button that collects them. The Init overloads
 * of the latter lead to the last one, which does the work. Both forms share ShowPicture, which
 * takes a picture already loaded or starts a routine to fetch it.
 */
#include "ui/screens/social/LeaderboardTile.h"

#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/badges/BadgeComponent.h"
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {

namespace {

// The match is exact: "Gold" gives 1, 0.843, 0, while "gold" or an empty medal gives no colour.
std::optional<Color> MedalColour(std::string_view medal)
{
    static constexpr std::pair<std::string_view, Color> kMedals[] = {{"Platinum", {0.9f, 0.9f, 0.9f}},
                                                                     {"Gold", {1, 0.843f, 0}},
                                                                     {"Silver", {0.65f, 0.65f, 0.65f}},
                                                                     {"Bronze", {0.804f, 0.498f, 0.196f}}};
    for (const auto& [name, colour] : kMedals) {
        if (name == medal)
            return colour;
    }
    return std::nullopt;
}

}  // namespace

DESCRIBE(LeaderboardTile)
{
    FIELD(m_PlayerPos);
    FIELD(m_ProfilePicture);
    FIELD(m_PlayerName);
    FIELD(m_ResultLabel);
    FIELD(m_Award);
    FIELD(m_BackgroundSprite);
}

DESCRIBE(RunCountLeaderboardTile)
{
    FIELD(m_CollectButton);
    FIELD(m_RunsPanel);
    FIELD(m_Progress);
    FIELD(m_Poke);
    FIELD(m_RunCountLabel);
}

void LeaderboardTile::Init(Shared<LeaderboardEntry> entry, std::string_view position, Color rowColour,
                           Color rowTextColour, Color meRowColour, Color meRowTextColour, Ref<Component> owner)
{
    using TessNetClient::GrummRumble2::LeaderboardOverride::DecoratedLeaderboardEntry;
    m_Data = std::move(entry);
    const bool isMe = m_Data->IsMe;
    // The player's own row has its own pair of colours. The choice is made here, whereas the run
    // count row gets colours that its caller has already chosen.
    const Color textColour = isMe ? meRowTextColour : rowTextColour;
    const std::string& name = m_Data->User ? m_Data->User->DisplayName : std::string();
    m_PlayerName->SetText(name.empty() && isMe ? Localise("Me") : name);
    m_PlayerName->SetColor(textColour);
    m_ResultLabel->SetText(LocaliseNumber(m_Data->Score));
    m_ResultLabel->SetColor(textColour);
    // The position label is optional, as are the award and the picture; name, score and background
    // must be set.
    if (m_PlayerPos) {
        m_PlayerPos->SetText(position);
        m_PlayerPos->SetColor(textColour);
    }
    m_BackgroundSprite->SetColor(isMe ? meRowColour : rowColour);
    GetObject().SetActive(true);

    if (const auto decorated = As<DecoratedLeaderboardEntry>(m_Data); decorated && m_Award) {
        m_Award->GetObject().SetActive(true);
        // The award stays visible for an unknown medal, in the colour it already had.
        if (const std::optional<Color> colour = MedalColour(decorated->MedalType))
            m_Award->SetColor(*colour);
    } else if (m_Award) {
        m_Award->GetObject().SetActive(false);
    }
    if (m_ProfilePicture && m_Data->User)
        ShowPicture(*m_Data->User, owner, "LeaderboardTile", true);
}

void LeaderboardTile::ShowPicture(const SocialUser& user, const Ref<Component>& owner, std::string_view rowName,
                                  bool onlyWhileOwnerActive)
{
    if (user.Picture) {
        m_ProfilePicture->SetTexture(user.Picture);
        return;
    }
    // Without an owner the row runs the loading itself, and stopping its routines at its
    // destruction then ends it.
    const Ref<Component> runner = owner ? owner : Ref<Component>(this);
    // The plain row passes true and loads nothing while the runner is inactive; the run count row
    // passes false and starts the routine in either case.
    if (onlyWhileOwnerActive && !runner->GetObject().IsActiveInHierarchy())
        return;
    runner->StartRoutine(FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(user.ImageUrl, m_ProfilePicture, {},
                                                                                    std::string(rowName)));
}

void LeaderboardTile::OnDestroyed()
{
    FacebookLoginManager::DeleteProfielPicture(m_ProfilePicture);
    StopAllRoutines();
}

void RunCountLeaderboardTile::Init(const Shared<SocialUser>& user, int runs, std::string_view position, Color rowColour,
                                   Color rowTextColour, Callback<> collect, Callback<> poke, Ref<Component> owner)
{
    Log::Error("You're running the old deprecated leaderboard code. this needs to be checked and removed.");
    // The form without an entry knows neither the score nor whether the row is the player's own:
    // it passes 0 and false.
    Init(user, runs, 0, position, rowColour, rowTextColour, std::move(collect), std::move(poke), false,
         std::move(owner));
}

void RunCountLeaderboardTile::Init(const Shared<LeaderboardEntry>& entry, int runs, int position, Color rowColour,
                                   Color rowTextColour, Callback<> collect, Callback<> poke, Ref<Component> owner)
{
    m_Data = entry;
    // Position 3 becomes "3. "; a null user is accepted, a null entry is not.
    Init(entry->User, runs, entry->Score, Format("{0}. ", position), rowColour, rowTextColour, std::move(collect),
         std::move(poke), entry->IsMe, std::move(owner));
}

// The actions are the page's, which binds them to the collect button by its name.
void RunCountLeaderboardTile::Init(const Shared<SocialUser>& user, int runs, int score, std::string_view position,
                                   Color rowColour, Color rowTextColour, Callback<> collect, Callback<>, bool isMe,
                                   Ref<Component> owner)
{
    m_PlayerName->SetText(user ? user->DisplayName : std::string());
    m_PlayerName->SetColor(rowTextColour);
    if (m_RunCountLabel) {
        m_RunCountLabel->SetText(Localise("Runs", runs, LeaderboardHelper::MaxRunCount));
        m_RunCountLabel->SetColor(rowTextColour);
    }
    if (m_ResultLabel)
        m_ResultLabel->SetText(LocaliseNumber(score));
    if (m_PlayerPos) {
        m_PlayerPos->SetText(position);
        m_PlayerPos->SetColor(rowTextColour);
    }
    // The player's own row loses both button and panel; a friend with 0 runs loses the button but
    // keeps the panel. Neither is switched on here, so both must be active in the template.
    if (isMe) {
        m_CollectButton->GetObject().SetActive(false);
        m_RunsPanel->SetActive(false);
    } else if (runs <= 0) {
        m_CollectButton->GetObject().SetActive(false);  // nothing to collect
    }
    // Hidden in every row, whatever poke callback was passed.
    m_Poke->GetObject().SetActive(false);
    m_BackgroundSprite->SetColor(rowColour);
    GetObject().SetActive(true);
    if (user && m_ProfilePicture)
        ShowPicture(*user, owner, "RunCountLeaderboardTile", false);

    const std::string identifier = user ? std::string(user->Identifier) : std::string();
    // For a friend with the identifier 42 the button is named Collect_42, and its badge gets the
    // same text, so the two must change together. Without a user the name ends at the underscore.
    m_CollectButton->GetObject().SetName("Collect_" + identifier);
    m_CollectButton->OnClicked().Set(std::move(collect));
    if (const Ref<BadgeComponent> badge = m_CollectButton->GetComponent<BadgeComponent>())
        badge->BadgeIdentifier = "Collect_" + identifier;
}

void RunCountLeaderboardTile::RefreshUI(int)
{
    // The count passed in does not matter: once the races are collected, button and panel both go.
    m_CollectButton->GetObject().SetActive(false);
    m_RunsPanel->SetActive(false);
}

}  // namespace grumm
