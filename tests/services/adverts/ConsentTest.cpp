/*
 * Runs the consent dialog against a scripted consent service, then drives the web-view crash
 * detector through the flags it keeps in the profile. Start boots the game, hands the script to
 * the dialog and calls Initialize; the script calls back inside each request, so the counts are
 * final when Start returns, with no frames to run. The detector tests meet in the profile setting
 * CrashCheckActive: one shows the flag staying set, another boots with it already set and finds
 * the whitelist in force.
 */
#include "services/adverts/CMPDialog.h"
#include "services/adverts/WebViewCrashDetector.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

// The consent service as a test sets it: its status, and an error for each step.
class ScriptedConsent : public IConsentService {
public:
    class CountedForm : public Form {
    public:
        explicit CountedForm(ScriptedConsent& service) : m_Service(service) {}
        void Show(std::function<void(std::string)> onDismissed) override
        {
            // Showings 1 and 2 are dismissed without an error while the status is still Required,
            // so the dialog loads and shows the form again. Showing 3 sets Obtained and does not
            // call onDismissed, which ends the flow with both counts at 3.
            ++m_Service.shown;
            if (m_Service.shown < 3)
                onDismissed({});
            else
                m_Service.status = Status::Obtained;  // the player agreed, and the form closes
        }

    private:
        ScriptedConsent& m_Service;
    };

    void Update(const RequestParameters& parameters, std::function<void(std::string)> onUpdated) override
    {
        asked = parameters;
        onUpdated(updateError);
    }
    bool IsConsentFormAvailable() const override { return true; }
    void LoadForm(std::function<void(std::shared_ptr<Form>, std::string)> onLoaded) override
    {
        ++loads;
        onLoaded(std::make_shared<CountedForm>(*this), {});
    }
    Status ConsentStatus() const override { return status; }

    Status status = Status::Required;
    std::string updateError;
    RequestParameters asked;
    int loads = 0;
    int shown = 0;
};

class Consent : public GameTest {
protected:
    // The dialog takes ownership, so the reference is taken before the move and is good only while
    // the dialog keeps this service. A test that calls Start twice reads the first service's
    // counts before the second call.
    ScriptedConsent& Start(IConsentService::Status status, std::string updateError = {})
    {
        Boot();
        auto scripted = std::make_unique<ScriptedConsent>();
        scripted->status = status;
        scripted->updateError = std::move(updateError);
        ScriptedConsent& service = *scripted;
        CMPDialog::Instance()->SetService(std::move(scripted));
        CMPDialog::Instance()->Initialize();
        return service;
    }
};

TEST_F(Consent, TheFormShowsAgainUntilTheConsentThatIsRequiredIsGiven)
{
    const ScriptedConsent& service = Start(IConsentService::Status::Required);
    EXPECT_EQ(service.shown, 3);
    EXPECT_EQ(service.loads, 3);
    EXPECT_EQ(service.asked.debugGeography, IConsentService::DebugGeography::EEA);
    EXPECT_FALSE(service.asked.tagForUnderAgeOfConsent);
}

TEST_F(Consent, AFormThatIsNotRequiredIsLoadedButNotShownAndAnErrorEndsTheFlow)
{
    const ScriptedConsent& relaxed = Start(IConsentService::Status::NotRequired);
    EXPECT_EQ(relaxed.loads, 1);
    EXPECT_EQ(relaxed.shown, 0);

    const ScriptedConsent& failing = Start(IConsentService::Status::Required, "no reply");
    EXPECT_EQ(failing.loads, 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("CMP, consent info update error: no reply")));
}

TEST_F(GameTest, WithoutTheServiceTheGameAsksForNoConsent)
{
    Boot();
    EXPECT_TRUE(CMPDialog::Instance());
    CMPDialog::Instance()->Initialize();  // answers at once, and asks nothing
}

TEST_F(GameTest, ACrashDuringACheckLimitsItemsToTheServersWhitelist)
{
    Launch();
    // Set between Launch and Boot, the flag looks like one left by an earlier process that died
    // during its check.
    Profile().SetSetting("CrashCheckActive", true);
    Boot();
    WebViewCrashDetector& detector = *WebViewCrashDetector::Instance();
    EXPECT_TRUE(detector.IsWhitelistActive());
    EXPECT_TRUE(detector.isWhitelisted("anything"));  // there is no whitelist yet
    detector.setWhitelist("CRASH_TEST_WHITELIST|A|b|c");
    for (const auto& [item, allowed] : {std::pair("B", true), {"b", true}, {"a", false}, {"A", false}})
        EXPECT_EQ(detector.isWhitelisted(item), allowed) << item;

    // A new cycle clears the crash; its check ends five seconds after it begins.
    detector.setServerTriggerIndex(4);
    EXPECT_TRUE(detector.isWhitelisted("a"));
    // The check begins before the flag is set, so its timer is running and clears the flag; 5.5
    // seconds leaves half a second to spare.
    detector.beginCheck();
    detector.setCheckFlag();
    EXPECT_TRUE(Profile().GetBool("CrashCheckActive"));
    EXPECT_EQ(Profile().GetInt("LocalTriggerIndex"), 4);
    RunSeconds(5.5f);
    EXPECT_FALSE(Profile().GetBool("CrashCheckActive"));

    // Index 0 switches the checks off.
    detector.setServerTriggerIndex(0);
    detector.setServerTriggerIndex(-5);
    detector.setCheckFlag();
    EXPECT_FALSE(Profile().GetBool("CrashCheckActive"));
}

TEST_F(GameTest, ACheckFlagSetButNeverClearedIsACrashAtTheNextStart)
{
    Boot();
    WebViewCrashDetector& detector = *WebViewCrashDetector::Instance();
    EXPECT_FALSE(detector.IsWhitelistActive());
    detector.setServerTriggerIndex(2);
    detector.setCheckFlag();
    detector.beginCheck();  // after the flag, this does nothing
    // Six seconds is longer than a check lasts, so a timer started by beginCheck would have
    // cleared the flag by now.
    RunSeconds(6);
    EXPECT_TRUE(Profile().GetBool("CrashCheckActive"));
}

}  // namespace
}  // namespace grumm
