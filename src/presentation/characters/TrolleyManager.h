#pragma once

#include "base/SingletonComponent.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace grumm {

class TrolleyBase;
class TrolleyGame;

// Knows which cart the player has chosen. It loads the one that the hero rides, and makes copies for menus. A cart's
// name is that of its bundle.
class TrolleyManager : public SingletonComponent<TrolleyManager> {
    TYPE(TrolleyManager, SingletonComponent<TrolleyManager>);

public:
    using TrolleyCallback = Callback<const Ref<TrolleyBase>&, bool>;

    // A part of one cart that spins.
    struct AddRotation {
        RECORD(AddRotation);

        std::string m_Trolley;
        std::string m_Path;     // from the chassis
        Vec3 m_RotateSpeed{0};  // degrees a second
    };

    // The default is written to a profile that has none.
    std::string SavedTrolleyName() const;
    const std::string& CurrentTrolleyName() const { return m_CurrentTrolley; }

    // A cart that cannot be had is replaced by the default, which is saved.
    void BootTrolley(TrolleyCallback callback = {});
    // Asking for the cart that was last asked for does nothing, and never calls back.
    void _ChangeTrolley(std::string name, TrolleyCallback callback = {});
    // Back to the saved one.
    void LoadTrolley(TrolleyCallback callback = {});
    // The caller destroys it.
    Ref<TrolleyBase> InitUITrolley(std::string name, TrolleyCallback callback = {});
    void TintTrolley(Color color);

    const Ref<TrolleyGame>& TrolleyHandler() const { return m_TrolleyHandler; }
    const Ref<Texture>& EnviromentCubemap() const { return m_EnviromentCubemap; }
    const std::vector<AddRotation>& RotationScriptDetails() const { return m_AddRotation; }

    // Turns an object's plain mesh into one that is bound rigidly to `bone`.
    static void MakeMeshWeighted(SceneObject& source, const Ref<Transform>& bone, const Ref<Material>& material,
                                 const Ref<Transform>& rootBone);

    Curve m_TrolleyHandleCurve;  // the swing of a menu cart's handle, from -1 to 1

private:
    void OnFirstFrame() override;
    void OnCloudDataDownloaded() { BootTrolley(); }
    void RideDefaultTrolley(TrolleyCallback callback);

    std::string m_DefaultTrolley;
    Ref<Texture> m_EnviromentCubemap;
    std::vector<AddRotation> m_AddRotation;
    Ref<TrolleyGame> m_TrolleyHandler;

    std::string m_CurrentTrolley;
};

}  // namespace grumm
