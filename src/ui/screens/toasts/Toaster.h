#pragma once

#include "ui/framework/WidgetTypes.h"
#include "ui/screens/toasts/ToastMessageData.h"

namespace grumm {

class ClippedProgressBar;

// The widget on the toast panel. It lays a toast out, and slides it away when its real time is up.
class Toaster : public Component {
    TYPE(Toaster, Component);

public:
    ENUM(ToastState, Inactive, In, Out);

    void Set(ToastMessageData data);
    void Show();
    bool isAnimatingOut() const { return _state != ToastState::In; }
    void ToastAnimComplete();

private:
    void OnFrame() override;
    void SetMessage();
    void SetProgress();
    void SetIcon(const Ref<Sprite>& icon) const;

    Ref<SceneObject> p_messageObject;
    Ref<Label> p_messageMessage;  // beside an icon or picture
    Ref<Label> p_messageCenter;   // without one
    Ref<Sprite> p_messageIcon;
    Ref<Picture> p_messageTexture;
    Ref<SceneObject> p_progressObject;
    Ref<Label> p_progressMessage;
    Ref<Sprite> p_progressIcon;
    Ref<ClippedProgressBar> p_progressBar;
    Ref<Label> p_progressText;
    Ref<SceneObject> p_dailyObject;
    Ref<Label> p_dailyFore;
    Ref<Label> p_dailyBack;

    ToastState _state = ToastState::Inactive;
    float _timeRemain = 0;
    ToastMessageData _activeData;
};

}  // namespace grumm
