/*
 * Builds small interfaces from layout text and drives them by taps, the back key and frame steps,
 * to check the message box and the loading screen. The message's callbacks raise the fixture's two
 * counters, which show the answer given and how often; the loading test reads the bar's value and
 * follows the splash texture's lifetime.
 */
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "ui/InterfaceTest.h"
#include "ui/framework/SplashTextureManager.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/Message.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {
namespace {

class MessageBoxTest : public InterfaceTest {
protected:
    MessageBoxTest()
    {
        // A tap at {0, 0} lands on Ok and one at {100, 0} on Yes. No button stands for no, so that
        // answer is reached by the back key.
        Build(R"(
Message:
  components: {Panel: {}, Message: {m_Popup: true, m_SimpleGroup: Ok, m_YesNoGroup: Yes, m_MessageIcon: Icon}}
  children:
    ManagedLabel MessageTitle: {components: {Label: {}}}
    ManagedLabel MessageMessage: {components: {Label: {}}}
    Icon: {components: {Sprite: {}}}
    Ok: {components: {Solid: {m_Size: 100}, Button: {m_OnClick: OnTickPressed}}}
    Yes: {position: [100, 0, 0], components: {Solid: {m_Size: 100}, Button: {m_OnClick: OnTickPressed}}})");
    }

    int yes = 0, no = 0;
};

TEST_F(MessageBoxTest, TheBackKeyAnswersNoOrConfirms)
{
    Message::Instance()->DisplayYesNoMessage("Quit", "Really?", Counting(yes), Counting(no));
    EXPECT_TRUE(IsShown("Yes") && !IsShown("Ok") && !IsShown("Icon"));
    PressBack();
    EXPECT_EQ(std::pair(yes, no), std::pair(0, 1));

    // A simple message has one callback, which the back key runs too: yes goes from 0 to 1, while
    // no keeps its 1 from the question.
    Message::Instance()->DisplaySimpleMessage("Saved", "", Counting(yes));
    PressBack();
    EXPECT_EQ(std::pair(yes, no), std::pair(1, 1));
    EXPECT_FALSE(IsShown("Message"));
}

TEST_F(MessageBoxTest, ASecondMessageReplacesTheFirstAndAnAnswerMayOpenAThird)
{
    // Runs inside the second message's answer, so the box must not close itself after the
    // callback, or the third would vanish with it.
    const auto openThird = [] { Message::Instance()->DisplaySimpleMessage("Third", ""); };
    Message::Instance()->DisplaySimpleMessage("First", "", Counting(yes));
    Message::Instance()->DisplayYesNoMessage("Second", "", {root.Get(), openThird});
    Tap({100, 0});
    EXPECT_EQ(ui->GetLabel("ManagedLabel MessageTitle")->Text(), "Third");
    Tap({0, 0});
    EXPECT_FALSE(IsShown("Message") || UIScreen::TopScreen());
    EXPECT_EQ(yes, 0);
}

using LoadingScreenTest = InterfaceTest;

TEST_F(LoadingScreenTest, TheBarNeverMovesBackAndTheSplashIsHeldOnlyWhileShown)
{
    Build(R"(
Loading:
  components: {Panel: {}, LoadingScreen: {progressBar: Bar, m_SplashTexture: Splash}}
  children: {Bar: {components: {ClippedProgressBar: {}}}, Splash: {components: {Picture: {}}}})");
    const Ref<LoadingScreen> screen = LoadingScreen::Instance();
    screen->ShowMenu();
    // Shown twice but hidden once below: the second call must take no further hold on the splash,
    // or the count would not reach 0.
    screen->ShowMenu();
    screen->SetLoadingProgress(0.8f);
    screen->SetLoadingProgress(0.6f);
    PressBack();
    RunFrames(2);
    EXPECT_EQ(Get<ClippedProgressBar>("Bar")->GetValue(), 0.8f);
    Ref<Texture> splash = Get<Picture>("Splash")->GetTexture();
    EXPECT_TRUE(splash);

    screen->ResetLoadingProgress();
    RunFrames(2);
    EXPECT_EQ(Get<ClippedProgressBar>("Bar")->GetValue(), 0);
    const Handle held = splash->GetHandle();
    // This reference would itself keep the texture alive; the handle only tells whether it lives.
    splash = nullptr;
    screen->HideMenu();
    EXPECT_EQ(SplashTextureManager::Instance().ReferenceCount(), 0);
    RunFrames();
    EXPECT_FALSE(held.IsAlive());
    screen->ShowMenu();
    EXPECT_TRUE(Get<Picture>("Splash")->GetTexture());
}

}  // namespace
}  // namespace grumm
