#pragma once

#include "engine/math/Curve.h"
#include "metagame/boxes/MysteryBoxPrize.h"
#include "presentation/audio/AudioPoolClip.h"
#include "services/adverts/QWAdSector.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

#include <deque>

namespace grumm {

// Opens the queued mystery boxes one by one before the cutscene camera, pays their prizes, and at the end presents the
// outfits that their tokens have completed. Queue first, then show the page or stack it:
//     page->AddPendingMysteryBoxPrize(page->m_MysteryBoxRequest_Quest.AddRandomPrize());
class MysteryBoxRewardsPage : public UISingletonScreen<MysteryBoxRewardsPage> {
    TYPE(MysteryBoxRewardsPage, UISingletonScreen<MysteryBoxRewardsPage>);

public:
    struct PrizeJob {
        PrizePtr Prize;
        Callback<> OnAwarded;  // once more when the prize is doubled
        bool SkipCollectButton = false;
        std::optional<AudioPoolClip> OpenAudio;
        int timesPaid = 0;
    };

    void AddPendingMysteryBoxPrize(PrizePtr prize, Callback<> onAwarded = {}, bool skipCollectButton = false,
                                   std::optional<AudioPoolClip> openAudio = {});
    int MysteryBoxQueueSize() const { return static_cast<int>(m_MysteryBoxQueue.size()); }
    // Null while the queue is empty.
    const PrizeJob* CurrentPrizeJob() const { return m_MysteryBoxQueue.empty() ? nullptr : &m_MysteryBoxQueue.front(); }
    PrizePtr CurrentPrize() const { return m_MysteryBoxQueue.empty() ? nullptr : m_MysteryBoxQueue.front().Prize; }

    std::string_view ScreenName() const override { return "MysteryBoxInternal"; }
    void ShowMenu() override;
    // Clears m_Popup, which a caller may have set for one showing.
    void HideMenu() override;
    void BackButton() override;
    void ViewChange(bool isInView) override;

    void MysteryBoxCollect();
    void MysteryBoxTapToContinue();
    void DoubleNowPressed();
    void DoubleVideoCallback(AdvertDisplayResult result);

    // The pause between two doublings, in minutes, and whether it is over and there is an advert.
    int RewardBoxMinutes() const;
    bool MenuAdAvailable() const;
    // The cheapest outfit for tokens that the selected character lacks, or null.
    StoreItemPtr NextUnlockItem() const;

    MysteryBoxRequest m_MysteryBoxRequest_Facebook;
    MysteryBoxRequest m_MysteryBoxRequest_VideoAd;
    MysteryBoxRequest m_MysteryBoxRequest_Quest;  // a mission level
    MysteryBoxRequest m_MysteryBoxRequest_Boss;   // the pick-up

private:
    void ShowMenu_InvokeNextFrame() override { ShowNext(); }
    void OnFrame() override;

    void ShowNext();
    void SetupMysteryBox();
    void ShowStage();
    void HideControls();
    void Pay();
    void Reveal();
    void ShowPrizeModel(const PrizeInstance& prize);
    void DestroyPrizeModel();
    void MysteryBoxUpdate();
    void ShowAmount(int amount);
    void MysteryBoxFadeToBlackComplete();
    void PresentUnlocks();
    void MysteryBoxExitCallback();

    float kMysteryBoxAnimDuration = 1;
    Curve mysteryBoxScaleAnimation;
    Ref<SceneObject> m_Contents;
    Ref<SceneObject> m_CollectButton;
    Ref<SceneObject> m_ContinueButton;
    Ref<SceneObject> m_DoubleButton;
    Ref<Label> m_RewardLabel;
    Ref<Label> m_TapLabel;
    AudioPoolClip m_DefaultOpenAudio;

    std::deque<PrizeJob> m_MysteryBoxQueue;
    std::optional<int> m_MysteryBoxTarget;  // the amount, while it is being revealed
    std::string m_MysteryBoxType;           // the reward label's format
    float m_MysteryBoxAnimRemain = 0;
    Ref<SceneObject> m_MysteryBoxPrizeModel;
    std::vector<std::string> m_CharacterUnlock;
};

}  // namespace grumm
