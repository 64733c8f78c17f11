/*
 * Declares the pop-up that carries one friend's gift request from the message queue to the screen
 * and owns the picture it downloads.
 */
#pragma once

#include "TessNet/wire/UserAccount/Common.h"
#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace kits {
class Label;
class Picture;
}  // namespace kits

namespace grumm {

// A queued pop-up: a friend, with their picture, asks for a gift.
class GiftRequestPopup : public UISingletonScreen<GiftRequestPopup>, public IMessage {
    TYPE(GiftRequestPopup, UISingletonScreen<GiftRequestPopup>);

public:
    using SocialUser = TessNetClient::UserAccount::Common::BasicSocialUserInformation;

    std::string_view ScreenName() const override { return "GiftRequest"; }
    static void CreateMessage(Shared<SocialUser> requestingFriend);

    void MessageSetup(const MessageData& message) override;
    bool ReadyToDisplayMessage() override { return true; }
    std::any OnTestMessage() override;

    void ShowMenu() override;
    void HideMenu() override;

private:
    Routine LoadFace(std::string url);
    void ReleaseFace();

    Ref<Picture> friendFace;
    Ref<Label> subtitle;
    // Set only while LoadFace is under way; HideMenu uses it to stop the routine.
    std::optional<RoutineHandle> m_PictureJob;
    // Null until a message brings a friend; while it is null, the name is blank and no picture is
    // loaded.
    Shared<SocialUser> friendInfo;
};

}  // namespace grumm
