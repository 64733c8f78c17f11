#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

// Announces a new world once for each raise of the configuration's content version. A player who meets the content
// while still in the first run's tutorial is never told of it.
class NewContent : public UIScreen, public IMessage {
    TYPE(NewContent, UIScreen);

public:
    std::string_view ScreenName() const override { return "NewContent"; }
    void ShowMenu() override;
    // Whichever way it closes, the version counts as shown.
    void HideMenu() override;
    void BackButton() override { HideMenu(); }
    void OnOkayPressed() { HideMenu(); }

    // By the main menu, each time it shows.
    void CreateMessage();
    void WriteNewContentVersion();

    bool ReadyToDisplayMessage() override;

private:
    Ref<Label> m_TitleLabel;
    Ref<Label> m_NewThemeLabel;  // optional
    std::string m_NewThemeName;  // the text id of the new world's name
};

}  // namespace grumm
