#pragma once

#include "Prelude.h"

namespace engine {
class Material;
}

namespace grumm {

class AssetBundleLoadAssetOperation;
struct AssetBundleLoadedArgs;

// A cart, put together from the model and the material "trolley" of its bundle. The model's children named "wheel" turn
// and the one named "handle" swings. As it stands here it is a menu's cart, which rolls on the spot.
class TrolleyBase : public Component {
    TYPE(TrolleyBase, Component);

public:
    // Called once, when the model's load ends, with whether it succeeded.
    using TrolleyCallback = Callback<const Ref<TrolleyBase>&, bool>;

    // Without a callback the cart is built as it arrives; with one, by CreateTrolley.
    virtual void ChangeTrolley(std::string name, TrolleyCallback callback = {});
    void CreateTrolley();
    void DoCallback(bool success);
    // Removes the model, and frees its meshes, texture and material unless it is the cart chosen for the run.
    virtual void Unload();
    // Releases the bundle. What is built stays.
    void UnloadTrolley_Invoke();

    bool Loaded() const { return m_Loaded; }
    const std::string& LoadedTrolleyName() const { return m_LoadedTrolleyName; }
    float Progress() const;
    const Ref<Material>& TrolleyMaterial() const { return m_Material; }
    const std::vector<Ref<Transform>>& Wheels() const { return m_Wheels; }
    void TrolleyTint(Color color);

    static void FollowTransform(const Ref<Transform>& object, const Ref<Transform>& bone);

protected:
    void OnLateFrame() override;
    void OnDestroyed() override;
    virtual void UpdateWheels();
    virtual void OnTrollyMaterialComplete(const AssetBundleLoadedArgs& args);
    void TurnWheels(float degrees);

    std::vector<Ref<Transform>> m_Wheels;
    float m_WheelRadius = 0.5f;
    Ref<Transform> m_TrolleyChassisTransform;
    Ref<Transform> m_TrolleyHandleTransform;

private:
    void OnTrollyLoadComplete(const AssetBundleLoadedArgs& args);
    void InitTrolley();
    void AddRotationScripts();
    void ReleaseAssets();

    std::string m_CurrentTrolleyName;  // asked for, until its bundle is released
    std::string m_LoadedTrolleyName;
    bool m_Loaded = false;
    Ref<Material> m_Material;
    TrolleyCallback m_Callback;
    Ref<SceneObject> m_AssetBundle;  // the model's template, until it is built
    std::shared_ptr<AssetBundleLoadAssetOperation> m_AssetBundleLoadAssetOperation;
};

}  // namespace grumm
