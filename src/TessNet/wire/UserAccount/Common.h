#pragma once

#include "TessNet/model/Messages.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture;
}

// The user record that leaderboards, challenges and gifts embed.
namespace TessNetClient::UserAccount::Common {

struct BasicSocialUserInformation : TessNetObject {
    Text Identifier;  // what requests about this user address
    Text DisplayName;
    Text ImageUrl;
    Text NetworkUserId;
    Text Network;
    WIRE(TessNetObject, Identifier, DisplayName, ImageUrl, NetworkUserId, Network);

    engine::Ref<engine::Texture> Picture;  // put here by the screens; never on the wire
};

}  // namespace TessNetClient::UserAccount::Common
