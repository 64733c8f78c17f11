#pragma once

#include "kits/widgets/core/Accent.h"
#include "kits/widgets/core/Handlers.h"
#include "kits/widgets/input/PointerListener.h"

namespace kits {

// Calls its list when it is clicked. It squashes under a press and springs back, with all that is below it, and looks
// dull while its touch box is off. A disabled component neither answers nor shows anything.
class Button : public Touchable<Accent> {
    TYPE(Button, Accent);

public:
    ENUM(State, Normal, Hover, Pressed, Disabled);

    // The button whose list is running.
    static const Ref<Button>& Current() { return Handlers::CurrentSender<Button>(); }

    Handlers& OnClicked() { return m_OnClick; }

    // Whether both the component and its touch box are on. Setting it switches the box.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    State GetState() const { return m_State; }
    void SetState(State state, bool instantly = false);

    // As a click by the player.
    void OnClick() override;

private:
    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;
    void OnDrag(Vec2) override;
    void OnActivated() override;
    void OnFrame() override;

    Vec2 WantedStretch() const;
    Color WantedTint() const;

    Handlers m_OnClick;
    Vec2 m_PressedStretch{1.04f, 0.88f};
    Color m_HoverTint = Color::White();
    Color m_PressedTint{0.88f, 0.88f, 0.88f};
    Color m_DisabledTint{0.62f, 0.62f, 0.62f};

    State m_State = State::Normal;
    Vec2 m_StretchSpeed{0};
};

}  // namespace kits
