#pragma once

#include "base/SingletonComponent.h"

namespace engine {
class Camera;
}

namespace kits {
class Sequence;
}

namespace grumm {

// Plays the authored cutscenes by name, one at a time. It also owns the cutscene camera, whose picture a screen can
// shift off the middle.
class CutsceneManager : public SingletonComponent<CutsceneManager> {
    TYPE(CutsceneManager, SingletonComponent<CutsceneManager>);

public:
    struct CutsceneItem {
        RECORD(CutsceneItem);

        std::string m_Name;
        Ref<Sequence> m_Cutscene;  // on an object of its own, which is active while it is current
    };

    // From its start. An unknown name is an error, and leaves the current one running.
    void PlayCutscene(std::string_view name, bool useCamera = false, bool updateNow = false);
    // Also hides the props and resets the camera.
    void StopCutscene();
    void PauseCutscene();
    void ResumeCutscene();
    void SetCutsceneTime(float seconds);
    void RestartCutscene() { SetCutsceneTime(0); }
    // Null when there is none.
    const CutsceneItem* FindCutecene(std::string_view name) const;

    // False once it has run out, though it is still current.
    bool IsPlaying() const;
    // Empty when there is none.
    std::string_view CurrentCutscene() const;

    // Moves the props of all cutscenes.
    void SetObjectsPosition(Vec3 position) { m_CutsceneObjects->SetPosition(position); }
    // For a cutscene's events: hands the main camera to the run.
    void FollowCameraCallback(float seconds);

    // Switches the camera off, and puts it back in its resting state.
    void ResetCutscene();
    const Ref<Camera>& CutsceneCamera() const { return m_CutsceneCamera; }
    // Whether the camera's object is active.
    bool CutsceneCameraSceneObject() const { return m_CutsceneCameraObject->IsActiveInHierarchy(); }
    void SetCutsceneCameraSceneObject(bool active) { m_CutsceneCameraObject->SetActive(active); }
    const Ref<Transform>& CameraPivot() const { return m_CameraPivot; }
    void SetCameraPivot(const Ref<Transform>& pivot) { m_CameraPivot = pivot; }

    // How far the picture is shifted; 800 is its height. A new field of view counts only from the next shift or reset.
    // A picture shifted to stand in an interface is seen at the interface's scale: on a phone narrower than the
    // interface's layout, whose interface is taller than 800, the picture is as much smaller and its shift as much
    // shorter, so that it keeps its place among the interface's parts. A reset ends that.
    Vec2 CameraCenterFlocalPosition() const { return m_CenterFlocalPosition; }
    void SetCameraCenterFlocalPosition(Vec2 position);
    void UpdateCameraProjection();
    static Mat4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near, float far);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void HideProps();

    Ref<Transform> m_CutsceneObjects;
    Ref<SceneObject> m_CutsceneCameraObject;
    std::vector<CutsceneItem> m_CutsceneList;
    Ref<Transform> m_CameraPivot;

    Ref<Camera> m_CutsceneCamera;
    const CutsceneItem* m_CurrentCutscene = nullptr;
    Vec2 m_CenterFlocalPosition{0};
    Mat4 m_PrjectionMatrix{1};
    float m_ProjectedAspect = 0;
    float m_ProjectedHeight = 0;  // units of the interface
    bool m_FollowsInterface = false;
};

}  // namespace grumm
