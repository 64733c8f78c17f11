/*
 * Queues a friend's gift request and shows it with the friend's name and picture. MessageSetup
 * must store the friend before ShowMenu reads it. ShowMenu then starts LoadFace, which fills in
 * the picture once it is downloaded, and HideMenu stops that routine and destroys the texture.
 */
#include "ui/screens/social/GiftRequestPopup.h"

#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"

namespace grumm {

DESCRIBE(GiftRequestPopup)
{
    FIELD(friendFace);
    FIELD(subtitle);
}

void GiftRequestPopup::CreateMessage(Shared<SocialUser> requestingFriend)
{
    MessageScreens::MessageManager::Instance()->CreateMessage("GiftRequest", std::move(requestingFriend));
}

void GiftRequestPopup::MessageSetup(const MessageData& message)
{
    // The cast gives null for data of another type, and friendInfo then keeps its former value.
    if (const auto* user = std::any_cast<Shared<SocialUser>>(&message.messageData))
        friendInfo = *user;
}

std::any GiftRequestPopup::OnTestMessage()
{
    const auto sample = std::make_shared<SocialUser>();
    sample->DisplayName = "Pip";
    sample->ImageUrl = "https://grumm.example/friends/pip.png";
    return sample;
}

void GiftRequestPopup::ShowMenu()
{
    Super::ShowMenu();
    friendFace->GetObject().SetActive(false);
    const std::string name = friendInfo ? std::string(friendInfo->DisplayName) : std::string();
    subtitle->SetText(Replace(Localise("FriendGiftPopupMessage"), "{0}", name));
    friendFace->SetTexture(nullptr);
    if (friendInfo && !friendInfo->ImageUrl.empty())
        m_PictureJob = StartRoutine(LoadFace(friendInfo->ImageUrl));
}

// The address is taken by value, since the routine runs on after ShowMenu has returned.
Routine GiftRequestPopup::LoadFace(std::string url)
{
    WebRequest download = WebRequest::Get(url);
    while (!download.IsDone())
        co_yield Wait::Frame();
    const Ref<Texture> face = download.Error().empty() ? Texture::Decode(download.Bytes()) : nullptr;
    if (face) {
        friendFace->SetTexture(face);
        friendFace->GetObject().SetActive(true);
    } else {
        Log::Info("[UI] Error downloading image at url:" + url +
                  "  error: " + (download.Error().empty() ? "not a picture" : download.Error()));
    }
    // The routine is over, so HideMenu must find no handle to stop.
    m_PictureJob.reset();
}

void GiftRequestPopup::HideMenu()
{
    Super::HideMenu();
    // Stopped before the release, as a routine still running could set a new texture after it.
    if (m_PictureJob)
        StopRoutine(*std::exchange(m_PictureJob, std::nullopt));
    ReleaseFace();
}

void GiftRequestPopup::ReleaseFace()
{
    if (const Ref<Texture> face = friendFace->GetTexture()) {
        // Taken off the widget first, so that it does not hold a destroyed texture.
        friendFace->SetTexture(nullptr);
        Destroy(face);
    }
}

}  // namespace grumm
