#pragma once

#include "engine/device/Setting.h"

// Every setting that the game stores, in the profile or in the device's own store, declared once: its stored key, its
// type, what it reads as while absent, and whether the cloud keeps it. `UserBase::Get`, `Set`, `Increment` and the
// rest, and `Prefs::Get` and `Set`, take these, so a write to a cloud setting reaches the cloud document without its
// caller choosing. The stored keys are the save's and the cloud document's names: they never change. A key that
// content names is read through its family (`kBoosts.ByKey`). The libraries below the profile declare their own keys
// beside their code, in the device's store and in the stores that they are given (`IPrefsAdaptor`) alike.
namespace grumm::keys {

using engine::Kept;
using engine::Setting;
using engine::SettingFamily;

// The store's own.
inline constexpr Setting<int> kAccountVersion{"AccountVersion", 0, Kept::Device};
inline constexpr Setting<std::string> kPreviousServer{"User.PreviousServer", "", Kept::Cloud};
// Present from the moment a downloaded document is adopted until it has been copied over the settings.
inline constexpr Setting<bool> kUnappliedDownload{"User.UnappliedDownload", false, Kept::Device};
inline constexpr Setting<int> kCloudLoggedUsage{"Cloud.LoggedUsage", 0, Kept::Device};
inline constexpr Setting<std::string> kCachedGenericConfiguration{"CachedGenericConfiguration", "", Kept::Device};

// The player's wealth and progress.
inline constexpr Setting<int> kCoins{"Currency_Coins", 0, Kept::Cloud};
inline constexpr Setting<int> kGems{"Currency_Gems", 0, Kept::Cloud};
inline constexpr Setting<int> kBoostStarts{"Boost_BoostStart", 0, Kept::Cloud};
inline constexpr Setting<int> kScoreBoosts{"Boost_BoostScore", 0, Kept::Cloud};
inline constexpr Setting<int> kBestScore{"BestScore", 0, Kept::Cloud};
inline constexpr Setting<int> kNumberOfRuns{"NumberOfRuns", 0, Kept::Cloud};
inline constexpr Setting<std::string> kOwnedItems{"OwnedItems", "", Kept::Cloud};
inline constexpr Setting<int64_t> kFirstPlayedDate{"FirstPlayedDate", 0, Kept::Cloud};
inline constexpr Setting<bool> kTutorialComplete{"TutorialComplete", false, Kept::Cloud};
// An upgrade's level, by the pick-up's or store item's name.
inline constexpr SettingFamily<int> kUpgradeLevel{"Upgrade_", 0, Kept::Cloud};
// What crafting and the store give to take into a run, by the boost's name ("Boost_Magnet").
inline constexpr SettingFamily<int> kBoosts{"Boost_", 0, Kept::Cloud};
inline constexpr Setting<int> kSkateboards{"Boost_Skateboard", 0, Kept::Cloud};
// A character's tokens, by the character's name.
inline constexpr SettingFamily<int> kCharacterTokens{"Tokens_", 0, Kept::Cloud};
// How many a token reward store item the player holds, by the item's name.
inline constexpr SettingFamily<int> kTokenCount{"Token_", 0, Kept::Cloud};

// Achievements' progress: by the achievement, for those that content names.
inline constexpr SettingFamily<int> kAchievementProgress{"A_", 0, Kept::Cloud};
inline constexpr Setting<int> kBlindAmbition{"A_BlindAmbition", 0, Kept::Cloud};
inline constexpr Setting<int> kGatorBully{"A_GatorBully", 0, Kept::Cloud};
inline constexpr Setting<int> kExplorerExtraordinaire{"A_ExplorerExtraordinaire", 0, Kept::Cloud};
inline constexpr Setting<int> kGrummlinaRuns{"A_GrummlinaRun", 0, Kept::Cloud};
inline constexpr Setting<int> kGrummRuns{"A_GrummRun", 0, Kept::Cloud};
inline constexpr Setting<int> kRapidAndRaging{"A_RapidAndRaging", 0, Kept::Cloud};
inline constexpr Setting<int> kStarSalesman{"A_StarSalesman", 0, Kept::Cloud};
inline constexpr Setting<int> kTrainChickenMaster{"A_TrainChickenMaster", 0, Kept::Cloud};
inline constexpr Setting<int> kWitchWrangler{"A_WitchWrangler", 0, Kept::Cloud};

// The wardrobe.
inline constexpr Setting<int> kCharacter{"Outfit_Character", 0, Kept::Cloud};
inline constexpr Setting<std::string> kOutfit{"Outfit_Outfit", "", Kept::Cloud};
inline constexpr Setting<std::string> kTrolley{"Outfit_Trolley", "", Kept::Cloud};
// Whether a token's source has been explained, by the source.
inline constexpr SettingFamily<bool> kTokenTutorialShown{"TutorialToken_", false, Kept::Cloud};

// Runs and themes.
inline constexpr Setting<float> kDistanceSinceTutorial{"EndlessDistanceSinceTutorial", 0, Kept::Device};
inline constexpr Setting<float> kDistanceInTheme{"DistanceInTheme", 0, Kept::Device};
inline constexpr Setting<std::string> kCurrentTheme{"Endless.EndlessState.currentTheme.v2", "", Kept::Device};
inline constexpr Setting<std::string> kCurrentThemeVersion{"Endless.EndlessState.currentThemeVersion", "",
                                                           Kept::Device};
inline constexpr Setting<int> kLastBossUnlockedDay{"Endless.ThemeTransitionState.lastBossUnlockedDay", -1,
                                                   Kept::Device};
inline constexpr Setting<std::string> kPickupData{"PickupData", "", Kept::Device};
// A pick-up's intervals, by its kind.
inline constexpr SettingFamily<std::string> kPickupIntervals{"PickupData:", "", Kept::Device};

// Morwen.
inline constexpr Setting<int> kLastBossDay{"LastBossDay", -1, Kept::Cloud};
inline constexpr Setting<int> kBossCount{"Boss_Count", 0, Kept::Cloud};
inline constexpr Setting<bool> kBossTutorial{"TutorialBoss", false, Kept::Cloud};
inline constexpr Setting<bool> kBossUnlocked{"BossUnlocked", false, Kept::Cloud};

// The daily word.
inline constexpr Setting<std::string> kDailyWord{"DailyWord.Current.Word", "", Kept::Cloud};
inline constexpr Setting<int> kDailyWordDay{"DailyWord.Current.DayOfYear", 0, Kept::Cloud};
inline constexpr Setting<int64_t> kDailyWordExpiry{"DailyWord.Current.ExpiryDateUTC", 0, Kept::Cloud};
inline constexpr Setting<int> kDailyWordProgress{"DailyWord.Current.Progress", 0, Kept::Cloud};
inline constexpr Setting<int> kDailyWordStreak{"DailyWord.DailyChallengeIndex", 0, Kept::Cloud};
inline constexpr Setting<int> kDailyWordFallback{"DailyWord.FallbackWordId", 0, Kept::Cloud};
inline constexpr Setting<bool> kDailyWordLastComplete{"DailyWord.LastComplete", false, Kept::Cloud};
inline constexpr Setting<int64_t> kDailyWordLastCompleteTime{"DailyWord.LastCompleteTime", 0, Kept::Cloud};
inline constexpr Setting<bool> kDailyWordPrizeAwarded{"DailyWord.AwardedDailyPrize", false, Kept::Device};

// The daily reward.
inline constexpr Setting<int> kDailyRewardDayOfYear{"DailyReward.DayOfYear", 0, Kept::Cloud};
inline constexpr Setting<int> kDailyRewardDay{"DailyReward.Day", 0, Kept::Cloud};

// Missions.
// A group's missions, by the group's index.
inline constexpr SettingFamily<std::string> kMissionGroup{"MissionGroup_", "", Kept::Cloud};
inline constexpr Setting<int> kMissionLevel{"MissionLevel", 1, Kept::Cloud};
inline constexpr Setting<int> kMissionScore{"MissionManager_CurrentScore", 0, Kept::Cloud};
inline constexpr Setting<int> kMissionsComplete{"MissionManager_CompleteCount", 0, Kept::Cloud};
inline constexpr Setting<std::string> kMissionsOutstanding{"MissionManager_Outstanding", "", Kept::Cloud};
inline constexpr Setting<int> kMissionSpeedLevel{"MissionSpeedLevel", 0, Kept::Cloud};

// The weekly hunt.
inline constexpr Setting<std::string> kActiveHunt{"WeeklyHunt.ActiveHunt.v2", "", Kept::Cloud};
inline constexpr Setting<int> kHuntWeeksComplete{"WeeklyHunt.WeeksCompleteEver", 0, Kept::Cloud};

// The score's chest.
inline constexpr Setting<int> kScoreProgress{"ScoreProgress.Score", 0, Kept::Cloud};
inline constexpr Setting<int> kScoreProgressLevel{"ScoreProgress.Level", 0, Kept::Cloud};

// The results' pages.
inline constexpr Setting<int> kResultsPages{"ResultsPageCounter", 0, Kept::Device};
inline constexpr Setting<bool> kShownFirstRunUpsell{"ShownFirstRunUpsell", false, Kept::Device};

// Mystery boxes.
inline constexpr Setting<int> kLastRewardBox{"LastRewardBox", 0, Kept::Device};
inline constexpr Setting<int> kRewardBoxViews{"RewardBoxViews", 0, Kept::Device};
inline constexpr Setting<int> kLastDoubleReward{"LastDoubleReward", 0, Kept::Device};

// Challenges.
inline constexpr Setting<bool> kChallengeCacheInitialised{"Cache_HasChallengeCacheInitialzed", false, Kept::Device};
inline constexpr Setting<std::string> kChallengeCache{"Cache_EventChallenges", "", Kept::Device};
// A challenge's best result, by the challenge's id.
inline constexpr SettingFamily<int> kChallengeBest{"Challenge_Best_", -1, Kept::Device};
inline constexpr Setting<std::string> kChallengeStats{"ChallengeStatsData", "", Kept::Device};

// The tutorials.
inline constexpr Setting<int> kPurchaseTutorial{"UITutorialValue", 0, Kept::Device};
inline constexpr Setting<int> kPurchaseTutorialStep{"UITutorialStep", 0, Kept::Device};

// Accounts and sign-in.
inline constexpr Setting<bool> kFacebookLoggedIn{"FacebookLoggedIn", false, Kept::Cloud};
inline constexpr Setting<bool> kLoggedFacebookConnect{"LoggedFacebookConnect", false, Kept::Cloud};
inline constexpr Setting<bool> kFacebookRewardReceived{"Facebook.RewardReceived", false, Kept::Cloud};
inline constexpr Setting<int> kLastFacebookDay{"LastFacebookDay", -1, Kept::Cloud};
inline constexpr Setting<bool> kWantsGameService{"GameCenter", false, Kept::Device};

// Sales and the shop.
// The sale that a sales pop-up last showed, by the pop-up's screen.
inline constexpr SettingFamily<std::string> kLastShownSale{"", "", Kept::Device, ".LastShown"};
inline constexpr Setting<std::string> kLastReviveSale{"SaveMeGemsPopup.LastSaleShown", "", Kept::Device};
inline constexpr Setting<std::string> kDiscounts{"DiscountMgr.Data", "", Kept::Device};
inline constexpr Setting<std::string> kPushSale{"PushSale", "", Kept::Device};
inline constexpr Setting<std::string> kPushSaleLastSeen{"PushSale LastSeen", "", Kept::Device};
inline constexpr Setting<int64_t> kDoubleCoinsReveal{"DoubleCoinsPromoRevealTick", 0, Kept::Device};
inline constexpr Setting<int> kDoubleCoinsLastDay{"DoubleCoinsPromoLastMenuDay", 0, Kept::Device};
// A promotion pop-up's, by the whole key that its content names ("StarterPromoRevealTick"): when its window opened,
// and the day on which it was last considered.
inline constexpr SettingFamily<int64_t> kPromoRevealTick{"", 0, Kept::Device};
inline constexpr SettingFamily<int> kPromoLastMenuDay{"", 0, Kept::Device};

// Crafting, beside the crafting library's own.
inline constexpr Setting<std::string> kNewRecipes{"NewRecipeAvailable", "", Kept::Cloud};
inline constexpr Setting<bool> kCraftingTutorialComplete{"CraftingTutorialComplete", false, Kept::Cloud};
inline constexpr Setting<int> kCraftingTutorialProgress{"Crafting_Tutorial_Progress", 0, Kept::Cloud};
// Whether a recipe has been discovered, by the recipe's identifier: kept through the crafting library's store.
inline constexpr SettingFamily<bool> kDiscoveredRecipe{"Crafting_DiscoveredRecipe_", false, Kept::Cloud};

// Adverts.
inline constexpr Setting<int> kDailyVideoCounter{"DailyVideoCounter", 0, Kept::Device};
inline constexpr Setting<int> kLastVideoDay{"LastVideoDay", -1, Kept::Device};
inline constexpr Setting<int> kLastGemVideoCount{"LastGemVideoCount", 0, Kept::Device};
inline constexpr Setting<std::string> kAdvertPriorities{"CachedAdvertPriorityList", "", Kept::Device};
inline constexpr Setting<int> kAdvertPrioritiesVersion{"CachedAdvertPriorityListVersion", -1, Kept::Device};
// By the advert sector's name.
inline constexpr SettingFamily<int64_t> kAdvertCooldown{"QuillAds_Cooldown_", 0, Kept::Device};
inline constexpr SettingFamily<int> kAdvertImpressions{"QuillAds_Impressions_", 0, Kept::Device};
inline constexpr Setting<int> kAdvertsLastInit{"QuillAds_LastInit", 0, Kept::Device};
inline constexpr Setting<int64_t> kAdvertsFirstInit{"TessAds_FirstInit", 0, Kept::Device};
inline constexpr Setting<bool> kWebViewCrashCheck{"CrashCheckActive", false, Kept::Device};
inline constexpr Setting<int> kWebViewTriggerIndex{"LocalTriggerIndex", -1, Kept::Device};

// The server's configuration, as last fetched.
inline constexpr Setting<std::string> kStaticConfigCache{"static_staticConfigCache", "", Kept::Device};
inline constexpr Setting<std::string> kRequiredClientVersion{"static_requiredClientVersion", "0.0.0", Kept::Device};
inline constexpr Setting<std::string> kUpdateUrl{"static_updateUrl", "", Kept::Device};

// Messages, pop-ups and the menus.
// When a message of a type was last closed, by the type's name.
inline constexpr SettingFamily<int64_t> kMessageLastClosed{"MM_", 0, Kept::Device};
inline constexpr Setting<int64_t> kLastPlayed{"LastPlayHelperTick", 0, Kept::Device};
inline constexpr Setting<int> kNewContentVersion{"NewContentVersion", 0, Kept::Device};
inline constexpr Setting<int> kNotificationsUpsellViews{"NotificationsUpsell.Views", 0, Kept::Device};
inline constexpr Setting<int> kDownloadsSkipped{"DownloadScreen.SkippedCount", 0, Kept::Device};
inline constexpr Setting<bool> kUserNotifications{"UserNotifications", true, Kept::Device};
inline constexpr Setting<bool> kSound{"Sound", true, Kept::Device};
inline constexpr Setting<bool> kMusic{"Music", true, Kept::Device};
// When a friend was last poked, by the friend's identifier.
inline constexpr SettingFamily<int64_t> kLastPoke{"LastPoke-", 0, Kept::Device};

// This device's own, in its store beside the profile's settings (`Prefs`).
inline constexpr Setting<int> kAppRunCount{"APP_RUN_COUNT", 0, Kept::Device};
inline constexpr Setting<int> kHasRatedApp{"HAS_RATED_APP", 0, Kept::Device};
inline constexpr Setting<int> kPrivacyDone{"privacy_done", 0, Kept::Device};
inline constexpr Setting<std::string> kGameLanguage{"GameLanguage", "", Kept::Device};
inline constexpr Setting<std::string> kLocalNotifications{"com.quillwort.localnotifications.notifications", "",
                                                          Kept::Device};
inline constexpr Setting<std::string> kGameServiceAchievements{"GameServiceAchievements", "", Kept::Device};
inline constexpr Setting<std::string> kGameServiceScores{"GameServiceScores", "", Kept::Device};
inline constexpr Setting<std::string> kStandInAccount{"StandInSocialAccount", "miner", Kept::Device};
inline constexpr Setting<std::string> kStandInUserId{"StandInSocialUserId", "", Kept::Device};
inline constexpr Setting<std::string> kStandInToken{"StandInSocialToken", "", Kept::Device};
inline constexpr Setting<std::string> kFacebookUserId{"FacebookUserId", "none", Kept::Device};
inline constexpr Setting<std::string> kFacebookName{"FacebookName", "", Kept::Device};
inline constexpr Setting<std::string> kPreviousFacebookUserId{"PreviousFacebookUserId", "none", Kept::Device};
inline constexpr Setting<int> kPreAllocatedMegabytes{"PreAllocated.Megabytes", 0, Kept::Device};

}  // namespace grumm::keys
