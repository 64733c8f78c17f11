#pragma once

#include "base/SingletonComponent.h"
#include "services/adverts/QWAdSector.h"

namespace grumm {

class TessNetAdManager;

// The game's advert layer, through which every screen asks for adverts. It names the game's sectors, sets up the
// advert manager for this device, silences the game around adverts other than interstitials, holds interstitials back
// during a cool-down, and tells the game flow while an advert that it asked for has not reported back.
class GrummAdverts : public SingletonComponent<GrummAdverts> {
    TYPE(GrummAdverts, SingletonComponent<GrummAdverts>);

public:
    ENUM(AdSector, INTERSTITIAL, SAVE_ME, START_BOOST, MENU_OFFERS, SKATEBOARD_OFFER, WATERFALL, DOUBLE_VIDEO,
         BOOT_INTERSTITIAL, SUBMENU_INTERSTITIAL, LIFELOST_INTERSTITIAL, DOUBLE_MYSTERYBOX_VIDEO);

    // The names that the priority list uses, by sector.
    static constexpr std::array<std::string_view, 11> AdSectorNames = {
        "GeneralInterstitial", "SaveMe",      "StartBoost",         "MenuRewards",         "SkateboardOffer",
        "Waterfall",           "DoubleVideo", "BootupInterstitial", "SubMenuInterstitial", "LifeLostInterstitial",
        "DoubleMysteryBox"};

    // Logged as an error when a video ends without having been shown, as it does whenever none is loaded.
    static constexpr std::string_view kNoStoredVolume = "GrummAdverts expected to have stored the master volume on "
                                                        "advert start to restore now, but it has not been set.";

    // Only Complete earns the reward. An interstitial asked for during its cool-down shows nothing and is never
    // answered.
    void DisplayAdvert(AdSector sector, AdvertCallback callback = {});
    // True whenever there is a manager: whether an advert can be shown is known only when it is shown.
    bool IsAdSectorAvailable(AdSector sector) const;
    // Some provider of the sector has an advert loaded: never without an advert service, so never offline.
    bool HasAdvertReady(AdSector sector) const;
    // Whether a video of the sector can be watched now, the sector being available and an advert loaded. A button that
    // offers one is shown only while this holds, so that it never ends in an apology.
    static bool IsVideoReady(AdSector sector);
    static std::string_view GetSectorName(AdSector sector) { return AdSectorNames[size_t(sector)]; }
    const QWAdSector* GetSector(AdSector sector) const;
    Ref<TessNetAdManager> GetManagerHack() const;
    static bool IsInterstitial(AdSector sector);

    int GetVideosViewedToday() const;
    void CountDailyVideoView() const;

    bool isTakeoverAdActive() const { return m_IsTakeoverAdActive; }
    bool IsInterstitialOnCooldown() const { return _interstitialOnCooldown; }

    // Set when a rewarded video was watched to the end, until the main menu next resets its messages.
    static inline Static<bool> SaveMeWatched{false};

    static void DebugLog(std::string_view text);
    static void DebugLogWarning(std::string_view text);
    static void DebugLogError(std::string_view text);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    Routine _DelayedInit();
    Routine InterstitialTimer();
    void _OnProviderInit(const Ref<IAdProvider>& provider, std::span<const std::string> tags);
    void _OnAboutToShowSector(const QWAdSector& sector);
    void OnAdvertResult(AdSector sector, AdvertDisplayResult result, const AdvertCallback& callback);
    void ApplicationPause(bool paused);

    IAdManager* _adManager = nullptr;
    Ref<TessNetAdManager> m_Manager;
    AdSector m_LastSector = AdSector::INTERSTITIAL;
    float m_StoredMasterVolume = -1;
    bool m_IsTakeoverAdActive = false;
    bool _interstitialOnCooldown = false;
};

}  // namespace grumm
