#pragma once

#include "engine/assets/AssetStore.h"

namespace engine {

// The resource "Scenes": the resource paths of the game's scenes, by index.
class SceneList : public Asset {
    TYPE(SceneList, Asset);

public:
    std::vector<std::string> m_Scenes;
};

// A scene is a template whose children become the objects at the top of the world.
class Scenes {
public:
    // Replaces the scene at the start of the next frame.
    static void Load(int index);
    static bool IsLoading();

    // These act at once, and throw when there is no such scene.
    static void LoadNow(int index);
    static void LoadNow(AssetStore& store, std::string_view path, bool additive = false);

    // -1 before the first scene, and for one that was loaded by path.
    static int CurrentIndex();
    static const std::string& CurrentName();
};

}  // namespace engine
