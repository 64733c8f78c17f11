#pragma once

#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// Lists what is loaded, kind by kind.
class ObjectsPage : public ConsolePage {
public:
    ENUM(eObjectTypes, AnimationClip, AssetBundle, AudioClip, AudioSource, Camera, Font, Material, Mesh, MeshCollider,
         RenderTexture, Shader, SkinnedMeshRenderer, Sprite, Texture);

    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override;
    void Draw(Gui& gui) override;
    void Close() override;

    void ObjectsRefresh();
    // The name, and for some kinds the length or the size.
    static std::string ObjectDisplayName(const Ref<Object>& object);

private:
    using Objects = std::vector<Ref<Object>>;

    void DrawKinds(Gui& gui);
    void DrawObjects(Gui& gui);
    void Sort();

    std::map<eObjectTypes, Objects> m_ObjectStore;
    eObjectTypes m_ObjectType = eObjectTypes::AnimationClip;
    bool m_ObjectDisplayType = false;  // the kinds are listed, not the objects
};

}  // namespace grumm
