#pragma once

#include "base/SingletonComponent.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/toasts/ToastMessageData.h"

#include <deque>

namespace grumm {

class Toaster;

// Shows queued toasts one at a time: in the main menu, in a run and over the results, but not while the game loads, is
// paused or offers a revive.
class ToastManager : public SingletonComponent<ToastManager> {
    TYPE(ToastManager, SingletonComponent<ToastManager>);

public:
    ENUM(eToastType, None = -1, Game, Frontend);

    // The panel "ToastMessage".
    struct ToastInstance {
        Ref<SceneObject> m_Root;
        Ref<Toaster> m_Toast;
        Ref<Tween> m_Tween;  // the slide
    };

    void QueueToast(ToastMessageData data) { m_messageQueue.push_back(std::move(data)); }
    // A toast that is on screen plays to its end.
    void ClearAllToasts() { m_messageQueue.clear(); }
    const ToastInstance& GetActiveToast() const { return m_ToastInstance; }

    AudioPoolClip m_toastIn;
    AudioPoolClip m_toastOut;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void ShowNext();
    void OnSlideFinished();

    std::deque<ToastMessageData> m_messageQueue;
    eToastType m_activeType = eToastType::None;
    Callback<> m_activeCallback;
    ToastInstance m_ToastInstance;
};

}  // namespace grumm
