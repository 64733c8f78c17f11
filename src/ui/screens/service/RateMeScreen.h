#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Counts the visits to the main menu, and asks for a rating on every sixth until the player has said yes or no.
namespace RateThisApp {

inline constexpr std::string_view LAST_RATE_PROMPT = "LAST_RATE_PROMPT";
inline constexpr int runsBeforePrompt = 5;

// Called at each display of the main menu; the prompt queues the pop-up.
void OpenOrResume(const std::function<void()>& prompt);
bool UserHasRated();

}  // namespace RateThisApp

// Asks the player to rate the game in the store. Its address is also the way to an update.
class RateMeScreen : public UISingletonScreen<RateMeScreen>, public IMessage {
    TYPE(RateMeScreen, UISingletonScreen<RateMeScreen>);

public:
    std::string_view ScreenName() const override { return "RateThisApp"; }
    bool ReadyToDisplayMessage() override { return true; }

    // Opens the game's page in the store, where it can be rated or updated; false where nothing opened it.
    static bool OpenAppStoreURL();
    // Where nothing opened a page, a message box under that title says where it is: a press never passes without a
    // sign.
    static void SayWherePageIs(std::string_view titleId, std::string_view url);

    const std::string& StorePageUrl() const { return m_RatingGooglePlayURL; }

    void YesCallback();
    void NoCallback();
    void LaterCallback();

private:
    void AfterYes();

    std::string m_RatingAppleAppStoreURL;
    std::string m_RatingGooglePlayURL;
    std::string m_RatingAmazonAppStoreURL;
    std::string m_RatingWindowsPhoneAppStoreURL;
    std::string m_RatingWindowsAppStoreURL;
    Vec3 m_FocalPosition;
    float m_FocalScale = 1;
    Vec3 m_FocalRotation;
    bool m_IsPageUnopened = false;
};

}  // namespace grumm
