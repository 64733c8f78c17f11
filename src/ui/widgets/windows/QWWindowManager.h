#pragma once

#include "Prelude.h"
#include "base/SingletonComponent.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

// Lends its children to windows as their frames. A frame has a panel, and below it
//     Background                       a widget that fades with the window
//     Background/FadeBackground        the tint
//     Background/BlurredBackground     the blur
//     Texture Frame                    a widget with a touch box, which takes the window's size and place
//     Texture Frame/Texture Decal      a picture that is tiled over it
class QWWindowManager : public SingletonComponent<QWWindowManager> {
    TYPE(QWWindowManager, SingletonComponent<QWWindowManager>);

public:
    void PushWindow(const Ref<Transform>& frame);
    // Empty when all are lent.
    Ref<Transform> PopWindow();

    // By an animation's progress: 0 is the start position and 1 the resting one, so the second curve falls.
    Curve m_WindowMovemnt_In = Curve::Linear(0, 0, 1, 1);
    Curve m_WindowMovemnt_Out = Curve::Linear(0, 1, 1, 0);
    AudioPoolClip m_WindowAudioIn;
    AudioPoolClip m_WindowAudioOut;

private:
    void OnCreated() override;

    std::vector<Ref<Transform>> m_WindowsTransformStack;
};

}  // namespace grumm
