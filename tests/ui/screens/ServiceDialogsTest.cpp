#include "TessNet/config/BuildConfig.h"
#include "engine/scene/World.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/input/EventCamera.h"
#include "profile/settings/SettingKeys.h"
#include "services/adverts/AdvertPlaceholder.h"
#include "services/config/GRR2StaticConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/screens/Message.h"
#include "ui/screens/cloud/CloudNotices.h"
#include "ui/screens/service/LanguagePopup.h"
#include "ui/screens/service/MarloMatchPopup.h"
#include "ui/screens/service/PrivacyMessage.h"
#include "ui/screens/service/RateMeScreen.h"
#include "ui/screens/service/UpdateAvailablePopup.h"

namespace grumm {
namespace {

class ServiceDialogs : public GameTest {
protected:
    void Tap(const SceneObject& object)
    {
        host.input.MoveMouse(ScreenPointOf(object).value());
        host.input.Press(MouseButton::Left);
        RunFrames(2);
        host.input.Release(MouseButton::Left);
        RunFrames(2);
    }
};

// The first start's notice has no way out but its own buttons: the back key leaves it standing and asks nothing of
// the menu beneath it, though a message over it takes the key, and once it is accepted, the menu asks to quit again.
TEST_F(ServiceDialogs, TheNoticeTakesTheBackKeyUntilItIsAccepted)
{
    Prefs::Set(keys::kPrivacyDone, 0);
    Boot();
    RunSeconds(1);
    const Ref<SceneObject> notice = World::Find("UI Root/PrivacyNotice");
    ASSERT_TRUE(notice);
    const auto asksToQuit = [] {
        return Message::Instance()->IsScreenActive() &&
               UIScreen::GetLabel("ManagedLabel MessageTitle")->Text() == Localise("Quit");
    };
    ASSERT_FALSE(asksToQuit());
    Strike(Key::Escape);
    EXPECT_TRUE(notice->IsActiveInHierarchy());
    EXPECT_FALSE(asksToQuit()) << "the back key asked to quit past the notice";

    // The message box lies over the notice, and its back key answers still.
    Message::Instance()->DisplaySimpleMessage(Localise("Error_Title"), Localise("NoAd"));
    RunFrames(2);
    Strike(Key::Escape);
    EXPECT_FALSE(Message::Instance()->IsScreenActive()) << "the notice held the back key from the message over it";

    notice->GetComponent<PrivacyMessage>()->ContinueCallback();
    RunFrames(2);
    Strike(Key::Escape);
    EXPECT_TRUE(asksToQuit()) << "the menu lost its back key to the notice";
}

// Nor does the start key pass the notice: the menu beneath it starts no run until it is accepted.
TEST_F(ServiceDialogs, TheNoticeTakesTheStartKeyUntilItIsAccepted)
{
    Prefs::Set(keys::kPrivacyDone, 0);
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Boot();
    RunSeconds(1);
    const Ref<SceneObject> notice = World::Find("UI Root/PrivacyNotice");
    ASSERT_TRUE(notice && notice->IsActiveInHierarchy());
    Strike(Key::Enter);
    RunSeconds(3);
    EXPECT_EQ(Game().state(), State::MainMenu) << "the start key started a run past the notice";

    notice->GetComponent<PrivacyMessage>()->ContinueCallback();
    RunFrames(2);
    Strike(Key::Enter);
    Await(State::Endless, 10);
}

// A page of the first start's notice opens in the browser. Where none opens it, or the page has no https address, the
// notice says so under the buttons: a tap never passes without a sign.
TEST_F(ServiceDialogs, TheNoticesPagesOpenOrTheNoticeSaysWhyNot)
{
    Prefs::Set(keys::kPrivacyDone, 0);
    Boot();
    RunSeconds(1);
    const Ref<SceneObject> notice = World::Find("UI Root/PrivacyNotice");
    ASSERT_TRUE(notice);
    SceneObject& privacy = notice->GetTransform().Find("Window/Privacy")->GetObject();
    SceneObject& terms = notice->GetTransform().Find("Window/Terms")->GetObject();
    SceneObject& note = notice->GetTransform().Find("Window/Unopened")->GetObject();
    EXPECT_FALSE(note.IsActiveInHierarchy());

    Tap(privacy);
    EXPECT_EQ(host.shell.openedUrls, std::vector<std::string>{"https://grumm.example/privacy"});
    EXPECT_FALSE(note.IsActiveInHierarchy());

    host.shell.hasBrowser = false;
    Tap(terms);
    ASSERT_TRUE(note.IsActiveInHierarchy());
    EXPECT_EQ(note.GetComponent<Label>()->Text(), Localise("Privacy_NotOpened", "https://grumm.example/terms"));
    EXPECT_THAT(note.GetComponent<Label>()->Text(), testing::HasSubstr("https://grumm.example/terms"));

    host.shell.hasBrowser = true;
    Tap(privacy);
    EXPECT_FALSE(note.IsActiveInHierarchy());

    // Nothing but the game's own https pages is handed to the system.
    for (const std::string_view address : {"", "http://grumm.example/privacy", "file:///etc/passwd", "https://"}) {
        const Ref<SceneObject> other =
            Spawn(fmt::format("components: {{PrivacyMessage: {{privacyUrl: '{}', unopenedNote: Note}}}}\n"
                              "children: {{Note: {{active: false, components: {{Label: {{}}}}}}}}",
                              address));
        host.shell.openedUrls.clear();
        other->GetComponent<PrivacyMessage>()->PrivacyCallback();
        EXPECT_THAT(host.shell.openedUrls, testing::IsEmpty()) << address;
        const Ref<Transform> otherNote = other->GetTransform().Find("Note");
        ASSERT_TRUE(otherNote->GetObject().IsActiveInHierarchy()) << address;
        EXPECT_EQ(otherNote->GetComponent<Label>()->Text(), Localise("Privacy_NoAddress")) << address;
    }
}

// The chooser marks the language chosen: the one stored, or, where that has no texts, the one shown.
TEST_F(ServiceDialogs, TheLanguageChooserMarksTheChosenLanguage)
{
    Boot();
    LanguagePopup& chooser = *LanguagePopup::Instance();
    const auto marked = [&] {
        chooser.ShowMenu();
        RunFrames(3);
        std::vector<std::string> rows;
        for (const Transform& row : chooser.GetTransform().FindDescendant("Languages")->Children())
            if (row.Find("Current")->GetObject().IsActiveInHierarchy())
                rows.push_back(row.Name());
        chooser.HideMenu();
        RunFrames(2);
        return rows;
    };
    using Rows = std::vector<std::string>;
    EXPECT_EQ(marked(), Rows{"en"});
    for (const auto& [stored, shown] :
         std::vector<std::pair<std::string, std::string>>{{"de", "de"}, {"fr", "en"}, {"ru", "ru"}, {"xx", "en"}}) {
        Prefs::Set(keys::kGameLanguage, stored);
        EXPECT_EQ(marked(), Rows{shown}) << stored;
    }
    chooser.ShowMenu();
    RunFrames(3);
    chooser.ChooseLanguage("ja");
    RunFrames(2);
    EXPECT_TRUE(Message::Instance()->IsScreenActive()) << "the new language waits for a restart, and says so";
    Message::Instance()->HideMenu();
    RunFrames(2);
    EXPECT_EQ(marked(), Rows{"ja"});

    // The language in use, chosen again (here, taking back a choice that waited for a restart), just closes.
    chooser.ShowMenu();
    RunFrames(3);
    chooser.ChooseLanguage("en");
    RunFrames(2);
    EXPECT_FALSE(Message::Instance()->IsScreenActive());
    EXPECT_FALSE(chooser.IsScreenActive());
    EXPECT_EQ(marked(), Rows{"en"});
}

// The picture on show is white on top; the others lie beneath it in the order in which they come next, greyed out.
TEST_F(ServiceDialogs, TheInvitationsPicturesTakeTurnsTheNextJustBeneath)
{
    Boot();
    MarloMatchPopup& popup = *MarloMatchPopup::Instance();
    const Ref<Transform> window = popup.GetTransform().Find("MarloMatchPopup/Window");
    ASSERT_TRUE(window);
    std::vector<Ref<Picture>> pictures;
    for (std::string_view name : {"Promo1", "Promo2", "Promo3"})
        pictures.push_back(window->Find(name)->GetComponent<Picture>());
    const Label& caption = *window->Find("Caption")->GetComponent<Label>();
    const auto expectOnTop = [&](size_t shown) {
        // The picture's words are a text of the player's language, not drawn into the picture.
        EXPECT_EQ(caption.Text(), Localise(Format("MarloMatch_Caption{0}", shown + 1)));
        for (size_t step = 0; step < pictures.size(); ++step) {
            const Picture& picture = *pictures[(shown + step) % pictures.size()];
            SCOPED_TRACE(Format("{0} after {1}", step, shown));
            EXPECT_EQ(picture.GetColor(), step == 0 ? Color::White() : Color(.5f, .5f, .5f, 1));
            EXPECT_EQ(picture.OwnDepth(), step == 0 ? 1 : -int(step));
        }
    };

    popup.ShowMenu();
    RunFrames(2);
    expectOnTop(0);
    RunSeconds(1);  // halfway through the first of the authored two seconds
    for (size_t turn = 1; turn <= 4; ++turn) {
        RunSeconds(2);
        expectOnTop(turn % pictures.size());
    }
    popup.HideMenu();
    popup.ShowMenu();
    RunFrames(2);
    expectOnTop(0);
    popup.HideMenu();
}

// The store's page, the update and the invitation's game open in the browser. Where none opens them, a message says
// where the page is, over the menu: a press never passes without a sign.
TEST_F(ServiceDialogs, APageThatNoBrowserOpensIsNamedInAMessage)
{
    Boot();
    const auto pressed = [&](UIScreen& screen, void (*press)(), bool hasBrowser) {
        host.shell.hasBrowser = hasBrowser;
        host.shell.openedUrls.clear();
        screen.ShowMenu();
        RunFrames(2);
        press();
        RunFrames(3);
        const bool said = UIScreen::TopScreen().Get() == Message::Instance().Get();
        const std::string text(said ? UIScreen::GetLabel("ManagedLabel MessageMessage")->Text() : "");
        if (said) {
            Strike(Key::Escape);
            RunFrames(2);
        }
        screen.HideMenu();
        RunFrames(2);
        EXPECT_EQ(host.shell.openedUrls.size(), 1u);
        return host.shell.openedUrls.empty() ? std::string("(none)") : said ? text : std::string();
    };
    const auto rate = [] { RateMeScreen::Instance()->YesCallback(); };
    const auto update = [] { UpdateAvailablePopup::Instance()->UpdateCallback(); };
    const auto invite = [] { MarloMatchPopup::Instance()->PlayCallback(); };
    const auto cloudUpdate = [] { CloudClientUpdateRequiredScreen::Instance()->OnUpdatePressed(); };
    const std::string store = "https://grumm.example/rate";
    const std::string marlo = "https://grumm.example/marlo-match";
    EXPECT_EQ(pressed(*RateMeScreen::Instance(), rate, false), Localise("Privacy_NotOpened", store));
    EXPECT_EQ(Prefs::Get(keys::kHasRatedApp), 1);
    EXPECT_EQ(pressed(*UpdateAvailablePopup::Instance(), update, false), Localise("Privacy_NotOpened", store));
    EXPECT_EQ(pressed(*MarloMatchPopup::Instance(), invite, false), Localise("Privacy_NotOpened", marlo));
    EXPECT_EQ(pressed(*CloudClientUpdateRequiredScreen::Instance(), cloudUpdate, false),
              Localise("Privacy_NotOpened", store));
    for (const auto press : {+rate, +update, +invite, +cloudUpdate})
        EXPECT_EQ(pressed(*MarloMatchPopup::Instance(), press, true), "");

    // The invitation goes once its button has opened the page or said where it is, and leaves the menu answering.
    MarloMatchPopup& invitation = *MarloMatchPopup::Instance();
    for (const bool hasBrowser : {true, false}) {
        host.shell.hasBrowser = hasBrowser;
        invitation.ShowMenu();
        RunFrames(2);
        Tap(invitation.GetTransform().FindDescendant("Play")->GetObject());
        EXPECT_FALSE(invitation.IsScreenActive()) << hasBrowser;
        EXPECT_EQ(UIScreen::TopScreen().Get() == Message::Instance().Get(), !hasBrowser);
        if (!hasBrowser) {
            Strike(Key::Escape);
            RunFrames(2);
        }
        EXPECT_FALSE(invitation.IsScreenActive()) << hasBrowser;
    }
}

// While the card that stands in for an advert counts down, its lines are plain type that no tap answers, and only its
// close button leaves early. Once the countdown has run out, its last line is a button that closes the card, the
// video counted as watched.
TEST_F(ServiceDialogs, TheAdvertCardsLastLineBecomesAButtonWhenItsCountdownEnds)
{
    Boot();
    AdvertPlaceholder& card = *AdvertPlaceholder::Instance();
    const Transform& heading = *card.GetTransform().FindDescendant("Heading");
    const SceneObject& onward = card.GetTransform().FindDescendant("Onward")->GetObject();
    const auto tapPlainLines = [&](const std::optional<bool>& watched) {
        for (const Ref<Label>& label : card.GetComponentsInChildren<Label>()) {
            const Transform& at = label->GetTransform();
            if (!label->GetObject().IsActiveInHierarchy() || at.IsChildOf(heading) ||
                label->GetComponentInParents<Button>())
                continue;
            EXPECT_EQ(label->GetEffect(), Label::Effect::None) << label->GetObject().Path() << ": " << label->Text();
            Tap(label->GetObject());
            EXPECT_FALSE(watched) << label->Text();
        }
    };
    for (const auto& [placement, doneId] : std::vector<std::pair<IAdMediation::Placement, std::string>>{
             {IAdMediation::Placement::Interstitial, "AdvertCard_Over"},
             {IAdMediation::Placement::Rewarded, "AdvertCard_Done"}}) {
        std::optional<bool> watched;
        card.ShowCard(placement, [&](bool whole) { watched = whole; });
        RunSeconds(1);
        EXPECT_FALSE(onward.IsActiveInHierarchy());
        tapPlainLines(watched);

        RunSeconds(card.m_Seconds);
        ASSERT_TRUE(card.IsScreenActive());
        ASSERT_TRUE(onward.IsActiveInHierarchy());
        EXPECT_EQ(onward.GetComponentInChildren<Label>()->Text(), Localise(doneId));
        tapPlainLines(watched);
        Tap(onward);
        EXPECT_EQ(watched, std::optional(true)) << doneId;
        EXPECT_FALSE(card.IsScreenActive());
    }

    std::optional<bool> watched;
    card.ShowCard(IAdMediation::Placement::Rewarded, [&](bool whole) { watched = whole; });
    RunSeconds(1);
    Tap(card.GetTransform().FindDescendant("Close")->GetObject());
    EXPECT_EQ(watched, std::optional(false));
    EXPECT_FALSE(card.IsScreenActive());
}

TEST_F(ServiceDialogs, TheUpdateIsOfferedOnlyForAHigherVersionThanThisOne)
{
    Boot();
    const std::string own = BuildConfig::GetData("AppVersion");
    UpdateAvailablePopup& popup = *UpdateAvailablePopup::Instance();
    for (const auto& [required, ready] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"1.0", false}, {own, false}, {own + ".1", true}, {"99", true}}) {
        GRR2StaticConfig::Instance()->SetRequiredServerVersion(required);
        EXPECT_EQ(popup.ReadyToDisplayMessage(), ready) << required;
    }
}

}  // namespace
}  // namespace grumm
