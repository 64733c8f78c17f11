/*
 * Fills the shared message box and sends the player's answer back to whoever opened it. Both kinds
 * of message pass through Open, which shows the screen and fills it in, and then store their
 * callbacks. A press of tick, cross or the back key ends in CloseWith, which hides the box before
 * it answers.
 */
#include "ui/screens/Message.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

constexpr std::string_view kTestTitle = "Test Message";
constexpr std::string_view kTestText = "This is a big long test message. Check it all out";

}  // namespace

DESCRIBE(Message)
{
    FIELD(m_SimpleGroup);
    FIELD(m_YesNoGroup);
    FIELD(m_MessageIcon);
    FIELD(m_TitleLabel);
    FIELD(m_MessageLabel);
    METHOD(OnTickPressed);
    METHOD(OnCrossPressed);
    METHOD(TestSimpleMessage);
    METHOD(TestYesNoMessage);
}

void Message::DisplaySimpleMessage(std::string_view title, std::string_view text, Callback<> callback,
                                   std::string_view icon)
{
    Open(m_SimpleGroup, title, text, icon);
    m_TickCallback = std::move(callback);
    // Bound to the handler and not to the callback itself, so the back key also hides the box
    // through CloseWith.
    m_BackButtonAction = {this, &Message::OnTickPressed};
}

void Message::DisplayYesNoMessage(std::string_view title, std::string_view text, Callback<> yes, Callback<> no,
                                  std::string_view icon)
{
    Open(m_YesNoGroup, title, text, icon);
    m_TickCallback = std::move(yes);
    m_CancelCallback = std::move(no);
    m_BackButtonAction = {this, &Message::OnCrossPressed};
}

void Message::DisplayConnectionRequired(Callback<> callback)
{
    DisplaySimpleMessage(Localise(LocalisationEnum::OfflineMsgTitle), Localise(LocalisationEnum::NeedConnection),
                         std::move(callback));
}

void Message::BackButton()
{
    m_BackButtonAction();
}

void Message::TestSimpleMessage()
{
    DisplaySimpleMessage(kTestTitle, kTestText, LogTestResult("Yes"));
}

void Message::TestYesNoMessage()
{
    DisplayYesNoMessage(kTestTitle, kTestText, LogTestResult("Yes"), LogTestResult("No"));
}

void Message::Open(const Ref<SceneObject>& buttons, std::string_view title, std::string_view text,
                   std::string_view icon)
{
    ShowMenu();
    // Both groups go off before the wanted one goes on, since the box may still show the other
    // kind from an earlier call.
    m_SimpleGroup->SetActive(false);
    m_YesNoGroup->SetActive(false);
    buttons->SetActive(true);
    FindLabels();
    m_TitleLabel->SetText(title);
    m_MessageLabel->SetText(text);
    ShowIcon(icon);
}

void Message::FindLabels()
{
    if (!m_TitleLabel)
        m_TitleLabel = GetLabel("ManagedLabel MessageTitle");
    if (!m_MessageLabel)
        m_MessageLabel = GetLabel("ManagedLabel MessageMessage");
}

void Message::ShowIcon(std::string_view icon)
{
    // Without an icon the sprite keeps its old image and is merely switched off.
    if (!icon.empty())
        UI::Instance()->SetSprite(m_MessageIcon, icon);
    m_MessageIcon->GetObject().SetActive(!icon.empty());
}

// The answer is a copy: the screen that is uncovered may open the box again.
void Message::CloseWith(Callback<> answer)
{
    // Hiding comes first: an answer that opens a new message would otherwise have it hidden at
    // once.
    HideMenu();
    answer();
}

Callback<> Message::LogTestResult(std::string choice)
{
    // The choice is captured by value, because the callback runs long after this call has
    // returned.
    return {this, [choice] { Log::Info("[Message] Test Result: You selected " + choice); }};
}

}  // namespace grumm
