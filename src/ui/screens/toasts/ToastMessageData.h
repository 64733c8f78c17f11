#pragma once

#include "engine/render/Texture.h"
#include "presentation/audio/AudioPoolClip.h"

namespace TessNetClient::Store::Core {
struct StoreItem;
}

namespace grumm {

// One short notice. A new one has the toast manager's sounds.
struct ToastMessageData {
    ENUM(LayoutType, Auto, Daily);

    ToastMessageData();

    // A `total` above 0 makes it a progress toast. Without a sound it comes in with the usual one.
    static ToastMessageData CreateMessage(std::string message, std::string spriteName = {}, Ref<Texture> texture = {},
                                          const AudioPoolClip* sound = nullptr, Callback<> onComplete = {},
                                          int total = 0, int amount = 0);
    // The code word is drawn over the raw word. Without a sound it comes in silently.
    static ToastMessageData CreateDailyWord(std::string codeWord, std::string rawWord, Callback<> onComplete = {},
                                            const AudioPoolClip* sound = nullptr);
    static ToastMessageData CreateStoreItem(std::string message, const TessNetClient::Store::Core::StoreItem& item,
                                            Callback<> onComplete = {});

    LayoutType layout = LayoutType::Auto;
    std::string message;
    std::string rewardDesc;
    std::string rewardSprite;
    Ref<Texture> rewardTexture;
    int total = 0;
    int amount = 0;
    AudioPoolClip rewardSoundIn;
    AudioPoolClip rewardSoundOut;
    Callback<> onComplete;  // when it has gone
};

}  // namespace grumm
