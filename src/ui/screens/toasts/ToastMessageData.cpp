/*
 * Builds the notices that wait in the toast queue. The factories start from a default toast, which
 * copies its two sounds from the toast manager, and then write their caller's values over it.
 */
#include "ui/screens/toasts/ToastMessageData.h"

#include "store/StoreItemExtensions.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {

ToastMessageData::ToastMessageData()
{
    // Without a manager both sounds stay default clips.
    if (const Ref<ToastManager> manager = ToastManager::Instance()) {
        rewardSoundIn = manager->m_toastIn;
        rewardSoundOut = manager->m_toastOut;
    }
}

ToastMessageData ToastMessageData::CreateMessage(std::string message, std::string spriteName, Ref<Texture> texture,
                                                 const AudioPoolClip* sound, Callback<> onComplete, int total,
                                                 int amount)
{
    ToastMessageData toast;
    toast.message = std::move(message);
    toast.rewardSprite = std::move(spriteName);
    toast.rewardTexture = std::move(texture);
    // A null `sound` keeps the one that the constructor copied in.
    if (sound)
        toast.rewardSoundIn = *sound;
    toast.onComplete = std::move(onComplete);
    toast.total = total;
    toast.amount = amount;
    return toast;
}

ToastMessageData ToastMessageData::CreateDailyWord(std::string codeWord, std::string rawWord, Callback<> onComplete,
                                                   const AudioPoolClip* sound)
{
    ToastMessageData toast;
    toast.layout = LayoutType::Daily;
    toast.message = std::move(codeWord);
    toast.rewardDesc = std::move(rawWord);
    // Here a null `sound` replaces the manager's clip with an empty one. The sound for leaving is
    // still the manager's.
    toast.rewardSoundIn = sound ? *sound : AudioPoolClip();
    toast.onComplete = std::move(onComplete);
    return toast;
}

ToastMessageData ToastMessageData::CreateStoreItem(std::string message, const StoreItem& item, Callback<> onComplete)
{
    // No total is passed, so it stays 0 and the toast is laid out as a plain message.
    return CreateMessage(std::move(message), StoreItemExtensions::GetGenericItemSpriteName(item), {}, nullptr,
                         std::move(onComplete));
}

}  // namespace grumm
