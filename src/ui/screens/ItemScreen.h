#pragma once

#include "engine/math/Curve.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

class CharacterHandlerGrumm;
class TrolleyBase;

// The base of screens that show a cart, or the character in an outfit, before the cutscene camera. A subclass sets
// m_ItemName and calls ShowMenu; a frame later the model is built and grows in, and hiding destroys it.
class ItemScreen : public UIScreen {
    TYPE(ItemScreen, UIScreen);

public:
    void ShowMenu() override;
    void HideMenu() override;

protected:
    void ShowMenu_InvokeNextFrame() override;
    void OnFrame() override;

    std::string m_ItemName;  // a cart's ends in "_cart"
    Ref<CharacterHandlerGrumm> m_UICharacter;
    Ref<TrolleyBase> m_UITrolley;
    float m_Time = 0;

private:
    void BuildTrolley();
    void BuildCharacter();
    void Place(SceneObject& model, Vec2 focalPosition, float height, float distance, float rotation) const;
    void DestroyModel();
    Ref<SceneObject> Model() const;

    // For each: the display window's focal position, and the model's height, distance and turn before the camera.
    Vec2 m_CharacterPosition{0};
    float m_CharacterHeight = -0.8f;
    float m_CharacterScale = 2.8f;
    float m_CharacterRotation = 150;
    Vec2 m_TrolleyPosition{0};
    float m_TrolleyHeight = -0.8f;
    float m_TrolleyScale = 2.8f;
    float m_TrolleyRotation = 150;
    Curve m_ComeInCurve;  // the model's scale, by seconds
    float m_ComeInTime = 1;
    int m_CameraDepth = 15;
};

// Shows one authored item, on the panel of its object's name.
class ItemScreenDefault : public ItemScreen {
    TYPE(ItemScreenDefault, ItemScreen);

public:
    std::string_view ScreenName() const override { return Name(); }
    void ShowMenu() override;

private:
    std::string m_DefaultItemName;
};

}  // namespace grumm
