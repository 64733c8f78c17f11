#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

class TexturePresenter;

// Holds its bone at one scale, whatever the animation says.
class BigHeadMode : public Component {
    TYPE(BigHeadMode, Component);

    void OnLateFrame() override { GetTransform().SetLocalScale(Vec3(scale)); }

    float scale = 2;
};

// Faces the point just ahead of the hero.
class LookAtGrumm : public Component {
    TYPE(LookAtGrumm, Component);

    void OnFrame() override;
};

// Faces the hero once he has moved, heeding only the chosen axes of his position.
class LookAtGrummLate : public Component {
    TYPE(LookAtGrummLate, Component);

    void OnLateFrame() override;

    bool x = true;
    bool y = true;
    bool z = true;
};

// A marker in a cutscene that carries the hero.
class CutsceneCharacter : public Component {
    TYPE(CutsceneCharacter, Component);

    void OnFrame() override;
};

// A wheel in a cutscene that is the worn cart's: while it is shown, a copy of that cart's wheel stands in for its own
// model, which stays for when no cart is loaded.
class CutsceneWheel : public Component {
    TYPE(CutsceneWheel, Component);

    void OnActivated() override;
    void OnDeactivated() override;

    Ref<SceneObject> m_Copy;
};

// The way to the texture presenter on its object.
class GrummMaterialServices : public SingletonComponent<GrummMaterialServices> {
    TYPE(GrummMaterialServices, SingletonComponent<GrummMaterialServices>);

public:
    Ref<TexturePresenter> texturePresenter;

private:
    void OnCreated() override;
};

}  // namespace grumm
