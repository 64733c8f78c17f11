/*
 * Follows a revive sale from configuration to purchase. The sale is written into the global config
 * and announced, the discount manager turns it into an active promotion, and a crash without gems
 * then leads from the revive offer to the sale version of the gem pop-up. Buying there pays coins,
 * adds gems and revives at once.
 */
#include "metagame/revive/SaveMeScreen.h"
#include "services/config/GRR2GlobalConfig.h"
#include "store/discounts/DiscountManager.h"
#include "support/GameTest.h"
#include "ui/framework/UIScreen.h"

namespace grumm {
namespace {

// Gives a moment as milliseconds since the epoch on the local clock, as the promotion's local
// dates expect; LocalIn(-1) is an hour ago.
int64_t LocalIn(double hours)
{
    const DateTime local = DateTime::Now() + TimeSpan::FromHours(hours);
    return (local.Ticks() - DateTime::Epoch().Ticks()) / TimeSpan::kTicksPerMillisecond;
}

// A revive sale from the configuration: the pack of three gems for 900 coins in the place of 1500.
void ConfigureReviveSale()
{
    const Json pair = Json::Object({{"OriginalItem", int64_t(3006)}, {"DiscountedItem", int64_t(10001)}});
    const Json sale = Json::Object({{"SaleIdentifier", "Revive"},
                                    {"Type", "ReviveSaleData"},
                                    {"Data", Json::Object({{"ReviveDiscountItems", Json::Array({pair})}})}});
    const Json group = Json::Object({{"GroupName", "A"}, {"Weight", int64_t(1)}, {"SaleIdentifier", "Revive"}});
    // Started an hour ago and ending in five, so it is active now. Its group finds the sale
    // through the shared identifier "Revive".
    const Json promotion = Json::Object({{"Name", "ReviveWeek"},
                                         {"StartDateLocal", LocalIn(-1)},
                                         {"EndDateLocal", LocalIn(5)},
                                         {"MidwayNotificationDateLocal", int64_t(0)},
                                         {"NotifTextStart", ""},
                                         {"NotifTextMidway", ""},
                                         {"NotifTextEnd", ""},
                                         {"ABTests", Json::Array({group})}});
    // Starts from a copy of the current config, since SetDictionary replaces the whole of it and
    // other settings must survive. Raising the event afterwards announces the new values.
    Json config = *GRR2GlobalConfig::Instance()->Dictionary();
    config.Set("DiscountMgr",
               Json::Object({{"SaleDataList", Json::Array({sale})}, {"Promotions", Json::Array({promotion})}}));
    GRR2GlobalConfig::Instance()->SetDictionary(std::move(config));
    GRR2GlobalConfig::Instance()->OnValuesUpdated.Raise();
}

using ReviveSale = GameTest;

TEST_F(ReviveSale, TooFewGemsDuringARevivePromotionOpenItsPopupWhosePackChargesOnce)
{
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Boot();
    ConfigureReviveSale();
    RunSeconds(1);
    ASSERT_EQ(DiscountManager::Instance()->ActivePromotions().size(), 1u);
    // The sale's own pop-up greets the player on the menu first.
    ASSERT_EQ(UIScreen::TopScreen()->GetObject().Name(), "ReviveDiscountPopup");
    UIScreen::TopScreen()->HideMenu();
    StartRun();

    const Ref<SaveMeScreen> offer = SaveMeScreen::Instance();
    ASSERT_TRUE(RunUntil([&] { return offer->IsScreenActive(); }, 120));
    RunFrames(2);
    // Set only after the crash, so that the offer is already open when the gems run out.
    Profile().SetSettingCloud("Currency_Gems", 0);
    Profile().SetSettingCloud("Currency_Coins", 5000);
    offer->SaveMeWithGems();
    const Ref<SaveMeGemsPopup> popup = UIScreen::TopScreen().As<SaveMeGemsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetObject().Name(), "SaveMeGemsSalePopup");

    popup->Purchase();
    popup->Purchase();
    // 5000 coins would cover two packs, so a second charge would show as 3200 instead of 4100. Of
    // the 3 gems bought, 1 goes on the revive.
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 5000 - 900);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 3 - 1);
    EXPECT_TRUE(SaveMeGemsPopup::HasShownForSale("ReviveWeek"));
}

}  // namespace
}  // namespace grumm
