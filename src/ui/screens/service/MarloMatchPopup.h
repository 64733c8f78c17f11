#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Invites the player to another game of the studio.
class MarloMatchPopup : public UISingletonScreen<MarloMatchPopup>, public IMessage {
    TYPE(MarloMatchPopup, UISingletonScreen<MarloMatchPopup>);

public:
    std::string_view ScreenName() const override { return "MarloMatchPopup"; }
    bool ReadyToDisplayMessage() override { return true; }
    // Queues the pop-up, at each new visit of the main menu.
    static void CreateMessage();
    void PlayCallback();

private:
    std::string m_InstallUrl = "https://grumm.example/marlo-match";
};

// Shows the pop-up's pictures in turn, the current one on top and the others greyed out beneath it in order. The
// caption above them reads the text of the picture on top, in the player's language.
class MarloMatchControl : public Component {
    TYPE(MarloMatchControl, Component);

public:
    void ShowPicture(int index);

private:
    void OnActivated() override;
    void OnFrame() override;

    std::vector<Ref<Picture>> m_PromoList;
    Ref<Label> m_Caption;                   // may be empty
    std::vector<std::string> m_CaptionIds;  // a text id for each picture
    float m_ImageTime = 1;                  // seconds a picture
    float m_Timer = 0;
    int m_PromoPicIndex = 0;  // the next to show
};

}  // namespace grumm
