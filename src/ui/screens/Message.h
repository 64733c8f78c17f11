#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// The message box: a title, a text, maybe an icon, and either one button or yes and no. It is hidden before it calls
// back. Opening it while it shows replaces everything, and the earlier callbacks never come.
class Message : public UISingletonScreen<Message> {
    TYPE(Message, UISingletonScreen<Message>);

public:
    std::string_view ScreenName() const override { return "Message"; }

    // The back key acts as the button.
    void DisplaySimpleMessage(std::string_view title, std::string_view text, Callback<> callback = {},
                              std::string_view icon = {});
    // The back key acts as no.
    void DisplayYesNoMessage(std::string_view title, std::string_view text, Callback<> yes = {}, Callback<> no = {},
                             std::string_view icon = {});
    void DisplayConnectionRequired(Callback<> callback = {});

    void OnTickPressed() { CloseWith(m_TickCallback); }
    void OnCrossPressed() { CloseWith(m_CancelCallback); }
    void BackButton() override;

    // For the developer's console.
    void TestSimpleMessage();
    void TestYesNoMessage();

private:
    void Open(const Ref<SceneObject>& buttons, std::string_view title, std::string_view text, std::string_view icon);
    void FindLabels();
    void ShowIcon(std::string_view icon);
    void CloseWith(Callback<> answer);
    Callback<> LogTestResult(std::string choice);

    Ref<SceneObject> m_SimpleGroup;
    Ref<SceneObject> m_YesNoGroup;
    Ref<Sprite> m_MessageIcon;
    Ref<Label> m_TitleLabel;    // "ManagedLabel MessageTitle", unless authored
    Ref<Label> m_MessageLabel;  // "ManagedLabel MessageMessage", unless authored
    Callback<> m_TickCallback;
    Callback<> m_CancelCallback;
    Callback<> m_BackButtonAction;
};

}  // namespace grumm
