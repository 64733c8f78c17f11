/*
 * Draws mystery box prizes from configured tables, pays them out and limits the reward boxes
 * earned by watching videos. Tables are reloaded from the global config when marked pending, after
 * which prizes for completed token outfits get weight 0 again. RandomPrize and SpecificPrize only
 * build a prize; nothing reaches the profile until RewardPrize is called. The video part keeps its
 * view count and window start in user settings.
 */
#include "metagame/boxes/MysteryBoxManager.h"

#include "engine/core/Find.h"
#include "engine/math/Random.h"
#include "game/GameController.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/tokens/TokenMgr.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

// A prize that is added to a setting of the profile. All others are tokens.
struct PlainPrize {
    ePrizeType type;
    std::string_view id;
    Setting<int> setting;
};

constexpr PlainPrize kCoins{ePrizeType::Coin, "MysteryBox_Coin", keys::kCoins};
constexpr PlainPrize kGems{ePrizeType::Gem, "MysteryBox_Gem", keys::kGems};
// PrizeIdOf searches this by type and RewardPrize by id, so one entry serves both. A prize missing
// here is treated as a token when rewarded.
constexpr std::array kPlainPrizes{kCoins, kGems,
                                  PlainPrize{ePrizeType::StartBoost, "MysteryBox_StartBoost", keys::kBoostStarts},
                                  PlainPrize{ePrizeType::ScoreBoost, "MysteryBox_BoostScore", keys::kScoreBoosts}};

constexpr int kMinutesPerDay = 1440;

}  // namespace

DESCRIBE(MysteryBoxManager)
{
    FIELD(m_UIPrizeData);
    FIELD(m_UIBoxDataBoss);
    FIELD(m_UIBoxDataDefaultTiers);
    FIELD(m_TokenOutfits);
}

void MysteryBoxManager::OnFirstFrame()
{
    MarkUpdatePending();
    GRR2GlobalConfig::Instance()->OnValuesUpdated.Subscribe(this, &MysteryBoxManager::MarkUpdatePending);
    // A mismatch is only logged, because GetBoxUIData limits the index to the looks that exist.
    if (m_UIBoxDataDefaultTiers.size() != EnumValues<EMysteryBoxType>().size())
        Log::Error("[MysteryBoxMgr] Mismatch between number of tiers and UI data.", this);
}

void MysteryBoxManager::OnFrame()
{
    const Ref<GameController> game = GameController::Instance();
    // Waits for the main menu here, but drawing or building a prize applies a pending update in
    // any state.
    if (m_DataUpdatePending && game && game->state() == GameController::State::MainMenu)
        UpdateFromGlobalConfig();
}

void MysteryBoxManager::UpdateFromGlobalConfig()
{
    // The exchange comes first so that the pending flag is cleared whichever condition causes the
    // load.
    if (std::exchange(m_DataUpdatePending, false) || m_boxData.empty())
        m_boxData = GRR2GlobalConfig::Instance()->GetMysteryBoxRewards();
    // Freshly loaded tables carry their configured weights, so earlier removals must be repeated.
    // RemovePrize appends only ids not yet listed, so the list doesn't grow while it is being
    // iterated.
    for (const std::string& id : m_RemovedRewards)
        RemovePrize(id);
    CheckAllToken();
}

void MysteryBoxManager::CheckAllToken()
{
    for (const std::string& outfit : m_TokenOutfits) {
        if (const Ref<TokenType> token = TokenMgr::Instance()->GetTokenType(outfit))
            CheckToken(*token);
        else
            Log::Error("MysteryBoxManager Expected token type for:" + outfit);
    }
}

bool MysteryBoxManager::CheckToken(const TokenType& token)
{
    const bool isComplete = TokenMgr::Instance()->IsUnlocked(token.Outfit());
    if (isComplete)
        RemovePrize(TokenPrizeId(token.RewardStoreItemName));
    return isComplete;
}

void MysteryBoxManager::RemovePrize(const std::string& id)
{
    // The entry stays in each table with weight 0, and its id is remembered for the next reload.
    for (BoxData& table : m_boxData) {
        for (PrizeData& prize : table.prizes) {
            if (prize.localisedName == id)
                prize.probabilityWeight = 0;
        }
    }
    if (std::ranges::count(m_RemovedRewards, id) == 0)
        m_RemovedRewards.push_back(id);
}

PrizePtr MysteryBoxManager::RandomPrize(EMysteryBoxType tier, EMysteryBoxStyle style)
{
    UpdateFromGlobalConfig();
    const BoxData* table = GetBoxData(tier);
    // The table may be another tier's, since GetBoxData falls back to the first one, and is null
    // only when none are loaded. In that case, or when nothing is drawn, the player gets a prize
    // of 1 coin.
    if (const PrizeData* drawn = table ? table->RandomPrize() : nullptr)
        return MakePrize(table, *drawn, drawn->RandomQuantity(), tier, style);
    Log::Error("[MysteryBoxMgr] No prize to draw for " + EnumName(tier));
    return MakePrize(table, {.localisedName = std::string(kCoins.id)}, 1, tier, style);
}

PrizePtr MysteryBoxManager::SpecificPrize(ePrizeType type, int quantity, EMysteryBoxType tier, EMysteryBoxStyle style)
{
    return SpecificPrize(PrizeIdOf(type), quantity, tier, style);
}

PrizePtr MysteryBoxManager::SpecificPrize(std::string id, int quantity, EMysteryBoxType tier, EMysteryBoxStyle style)
{
    UpdateFromGlobalConfig();
    // An unknown id is only logged; the prize is still made, with default looks.
    if (!GetPrizeUIData(id))
        Log::Error("[MysteryBoxMgr] Unknown Prize name:" + id);
    return MakePrize(GetBoxData(tier), {std::move(id), 1, quantity, quantity}, quantity, tier, style);
}

std::string MysteryBoxManager::PrizeIdOf(ePrizeType type) const
{
    if (const PlainPrize* plain = FindOrNull(kPlainPrizes, type, &PlainPrize::type))
        return std::string(plain->id);
    if (type == ePrizeType::RandomToken) {
        Log::Warning("This is for testing only! Its not how token logic is supposed to work!");
        // An empty outfit list makes at() throw.
        return TokenPrizeId(m_TokenOutfits.at(Random::Range(0, static_cast<int>(m_TokenOutfits.size()))));
    }
    Log::Error("[MysteryBoxManager] Unimplemented Prize type:" + EnumName(type));
    return std::string(kCoins.id);
}

PrizePtr MysteryBoxManager::MakePrize(const BoxData* table, PrizeData data, int quantity, EMysteryBoxType tier,
                                      EMysteryBoxStyle style) const
{
    const PrizeUIData* prizeLooks = GetPrizeUIData(data.localisedName);
    const BoxUIData* boxLooks = GetBoxUIData(tier, style);
    // Table and looks are copied into the instance, so a later config reload can't change a prize
    // already made or leave it pointing at freed data.
    return std::make_shared<PrizeInstance>(PrizeInstance{.style = style,
                                                         .boxData = table ? *table : BoxData{tier, {}},
                                                         .prizeData = std::move(data),
                                                         .prizeUIData = prizeLooks ? *prizeLooks : PrizeUIData(),
                                                         .boxUIData = boxLooks ? *boxLooks : BoxUIData(),
                                                         .quantity = quantity});
}

// Returns true only when the tokens complete their outfit, and then returns before the UI values
// are updated. Plain prizes and unknown tokens return false.
bool MysteryBoxManager::RewardPrize(const PrizeInstance& prize)
{
    if (const PlainPrize* plain = FindOrNull(kPlainPrizes, prize.Id(), &PlainPrize::id))
        User::Instance()->Increment(plain->setting, prize.quantity);
    else if (IncrementToken(prize))
        return true;
    UI::Instance()->UpdateValues();
    return false;
}

bool MysteryBoxManager::IncrementToken(const PrizeInstance& prize)
{
    const Ref<TokenType> token = TokenMgr::Instance()->GetTokenType(prize.OutfitName());
    if (!token) {
        Log::Error("Unknown token. Unhandled mystery box prize: " + prize.Id());
        return false;
    }
    TokenMgr::Instance()->IncrementTokens(*token, prize.quantity);
    // Checked right after the increment, so that a completed outfit's prize loses its weight at
    // once, not at the next reload.
    return CheckToken(*token);
}

const BoxData* MysteryBoxManager::GetBoxData(EMysteryBoxType tier) const
{
    if (const BoxData* table = FindOrNull(m_boxData, tier, &BoxData::type))
        return table;
    Log::Error("Expected data for MysteryBoxType:" + EnumName(tier));
    return m_boxData.empty() ? nullptr : &m_boxData.front();
}

const BoxUIData* MysteryBoxManager::GetBoxUIData(EMysteryBoxType tier, EMysteryBoxStyle style) const
{
    if (style == EMysteryBoxStyle::Boss)
        return &m_UIBoxDataBoss;
    if (style != EMysteryBoxStyle::Default || m_UIBoxDataDefaultTiers.empty())
        return nullptr;
    // With three looks, a tier of value 4 uses index 2. The test for an empty list above keeps
    // size() - 1 from wrapping round.
    return &m_UIBoxDataDefaultTiers[std::min(static_cast<size_t>(tier), m_UIBoxDataDefaultTiers.size() - 1)];
}

const PrizeUIData* MysteryBoxManager::GetPrizeUIData(std::string_view id) const
{
    return FindOrNull(m_UIPrizeData, id, &PrizeUIData::localisedName);
}

int MysteryBoxManager::RewardBoxMax() const
{
    return GRR2GlobalConfig::Instance()->MaxFreeVideos();
}

int MysteryBoxManager::RewardBoxMinutes() const
{
    return GRR2GlobalConfig::Instance()->FreeVideosMinutes();
}

bool MysteryBoxManager::CanDisplayMysteryBoxReward()
{
    User& user = *User::Instance();
    const int now = RewardMinutesNow();
    // Also starts a new window, so this is more than a query. If the last window began at minute
    // 1000 and lasts 60, minute 1060 is still inside it, and 1061 resets the views and moves the
    // start. The sum is made in 64 bits so that it can't overflow int.
    if (int64_t{user.Get(keys::kLastRewardBox)} + RewardBoxMinutes() < now) {
        user.Set(keys::kRewardBoxViews, 0);
        user.Set(keys::kLastRewardBox, now);
    }
    return RewardBoxEnabled() && user.Get(keys::kRewardBoxViews) < RewardBoxMax();
}

bool MysteryBoxManager::FreeRewardType() const
{
    // True from the last permitted view onwards: with a maximum of 5, once 4 views are counted.
    return RewardBoxEnabled() && User::Instance()->Get(keys::kRewardBoxViews) >= RewardBoxMax() - 1;
}

void MysteryBoxManager::RewardDailyVideoAd()
{
    // Decided before the view is counted at the end. With a maximum of 5, the first four videos
    // give a random box and the fifth gives gems; counting first would bring the gems one video
    // earlier.
    if (FreeRewardType()) {
        const int gems = GameController::Instance()->dailyVideoGemRewards;
        User::Instance()->Increment(kGems.setting, gems);
        Message::Instance()->DisplaySimpleMessage(
            Localise("Congratulations"),
            Localise("ItemAwardedGeneric", LocaliseNumber(gems), Localise(gems == 1 ? "Gem" : "Gems")));
    } else {
        MysteryBoxRewardsPage& page = *MysteryBoxRewardsPage::Instance();
        page.AddPendingMysteryBoxPrize(page.m_MysteryBoxRequest_VideoAd.AddRandomPrize());
        page.ShowMenu();
    }
    User::Instance()->Increment(keys::kRewardBoxViews);
}

bool MysteryBoxManager::WatchedGemVideoToday() const
{
    return User::Instance()->Get(keys::kLastRewardBox) / kMinutesPerDay > RewardMinutesNow() / kMinutesPerDay;
}

}  // namespace grumm
