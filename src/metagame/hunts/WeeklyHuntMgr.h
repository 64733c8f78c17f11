#pragma once

#include "base/SingletonComponent.h"
#include "game/pickups/ePickups.h"
#include "metagame/boxes/MysteryBoxPrize.h"
#include "metagame/hunts/Hunt.h"
#include "presentation/audio/AudioPoolClip.h"
#include "track/objects/pickups/PlaceholderPickupMgr.h"

namespace grumm {

class GrummNotificationCollection;

// How a kind of week prize is named and drawn, for one and for more.
struct RewardUIData {
    RECORD(RewardUIData);

    // Both sprites are in one of the interface's atlases.
    bool ValidateSpritesExist() const;

    std::string LocalisedNameSingular;
    std::string LocalisedNamePlural;
    std::string SpriteNameSingle;
    std::string SpriteNameMultiple;
};

// Runs the weekly hunt: builds the hunts from the configuration, keeps the active one in the profile, counts the
// hunt tokens that the hero collects, keeps them off the track when they cannot count, and pays a week's prize on the
// mystery-box page. Weeks and hunts change only on the main menu, so a run keeps the week it began with.
class WeeklyHuntMgr : public SingletonComponent<WeeklyHuntMgr>, public IPickupSelectionDelegate {
    TYPE(WeeklyHuntMgr, SingletonComponent<WeeklyHuntMgr>);

public:
    Hunt* ActiveHunt() const { return m_ActiveHunt.get(); }
    HuntWeek* FindActiveHuntWeek() const { return m_ActiveHunt ? m_ActiveHunt->GetActiveWeek() : nullptr; }
    const std::vector<std::shared_ptr<Hunt>>& SortedHunts() const { return m_SortedHunts; }

    // After each token that counts.
    Event<> OnTokenPickup;

    bool BlockPickupPlacement(ePickups kind) override;

    // Opens the rewards page over the screen that asked; the page's payment marks the week.
    void CollectReward(HuntWeek& week);
    void MarkWeekAsRewarded(HuntWeek& week);

    // Null for a type without one.
    std::optional<RewardUIData> GetRewardUIData(const Reward& reward) const;
    static bool TryGetMysteryBoxType(std::string_view typeParams, EMysteryBoxType& tier, EMysteryBoxStyle& style);

    void LoadServerHuntData();
    void OnServerDataAvailable() { LoadServerHuntData(); }
    void LoadLocalActiveHunt();
    void SaveLocalActiveHunt();
    // Takes up the latest hunt that has begun, unless it is already active or is over.
    void CheckForNewHunt();
    void ValidateHuntData() const;
    void UpdateActiveWeek();

    void CreateIdleNotifications(GrummNotificationCollection& notifications, int hour, int minute);

    // For developers only.
    void DebugClearActiveHunt();
    void DebugCompleteCurrentWeek();
    void DebugMarkWeeksAsUncollected();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void MarkServerDataUpdatePending() { m_ServerDataUpdatePending = true; }
    void OnCloudDataDownloaded();
    void OnPickupInTrack(ePickups kind, bool active);
    void OnTokenPickedUpInternal();
    PrizePtr PrizeFor(const Reward& reward) const;
    void OfferStartNotification(GrummNotificationCollection& notifications, std::string_view textId, DateTime start,
                                int hour, int minute) const;

    int m_MaxHuntNotifications = 3;
    std::string m_ToastTokenSpriteName;
    AudioPoolClip m_ToastWeekCompleteSfx;
    RewardUIData m_RewardDataCoin;
    RewardUIData m_RewardDataGem;
    RewardUIData m_RewardDataStartBoost;
    RewardUIData m_RewardDataScoreBoost;

    bool m_ServerDataUpdatePending = false;
    RewardMap m_RewardDict;
    std::vector<std::shared_ptr<Hunt>> m_SortedHunts;
    std::shared_ptr<Hunt> m_ActiveHunt;
};

}  // namespace grumm
