/*
 * Shows the hero or another transform through the cutscene camera and later puts it back where it
 * was. Setup records the transform's pose, raises the camera's depth and marks the window active;
 * the positioning calls then move the focal point and the pose, and stopping restores what was
 * recorded. Positioning does nothing before a setup or after a stop.
 */
#include "engine/render/Camera.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"

namespace grumm {
namespace {

constexpr float kWindowDepth = 15;
constexpr float kWindowFieldOfView = 65;

}  // namespace

DESCRIBE(CharacterManager::WindowDisplayData)
{
    FIELD(m_FocalPoint);
    FIELD(m_Scale);
    FIELD(m_Rotation);
}

void CharacterManager::DisplayCharacterWindow(const WindowDisplayData& data)
{
    DisplayCharacterWindow(data.FocalPoint(), data.Scale(), data.Rotation());
}

void CharacterManager::DisplayCharacterWindow(Vec2 focalPosition, float size, float rotation)
{
    const Transform& anchor = *CurrentCharacter().m_CharacterWindowPosition;
    // Read before the setup, because positioning with a size and a rotation counts both from these
    // two values.
    m_CurrentCharacterPos = anchor.Position();
    m_CurrentCharacterRot = anchor.EulerAngles();
    SetupDisplayWindow(focalPosition, size, rotation, GrummController::Instance()->m_GrummTransform);
    m_CharacterHandler->ResetShadow();
}

void CharacterManager::SetupDisplayWindow(Vec2 focalPosition, float size, float rotation, const Ref<Transform>& shown)
{
    SetupDisplayWindow(focalPosition, shown);
    DisplayWindowPosition(focalPosition, size, rotation);
}

void CharacterManager::SetupDisplayWindow(Vec2 focalPosition, const Ref<Transform>& shown)
{
    m_CharacterWindowTransform = shown;
    // Taken before positioning moves the transform. A second setup overwrites this pose, so
    // StopDisplayWindow has to come first if the earlier transform is to return to its place.
    m_OldCharacterPos = shown->Position();
    m_OldCharacterRot = shown->Rotation();

    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.StopCutscene();
    cutscenes.CutsceneCamera()->SetDepth(kWindowDepth);
    cutscenes.SetCutsceneCameraSceneObject(true);
    DisplayWindowPosition(focalPosition);
    m_CharacterWindowActive = true;
}

void CharacterManager::DisplayWindowPosition(const WindowDisplayData& data)
{
    DisplayWindowPosition(data.FocalPoint(), data.Scale(), data.Rotation());
}

void CharacterManager::DisplayWindowPosition(Vec2 focalPosition, float size, float rotation)
{
    if (!m_CharacterWindowTransform)
        return;
    DisplayWindowPosition(focalPosition);
    // Both values are offsets from the stored anchor, not from the current pose, so repeated calls
    // do not add up. An anchor turned to 180 degrees and a rotation of 30 give 210.
    m_CharacterWindowTransform->SetPositionAndRotation(m_CurrentCharacterPos + kForward * size,
                                                       FromEuler(m_CurrentCharacterRot + kUp * rotation));
}

void CharacterManager::DisplayWindowPosition(Vec2 focalPosition)
{
    if (!m_CharacterWindowTransform)
        return;
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.CutsceneCamera()->SetFieldOfView(kWindowFieldOfView);
    cutscenes.SetCameraCenterFlocalPosition(focalPosition);
}

void CharacterManager::StopDisplayWindow()
{
    CutsceneManager::Instance()->ResetCutscene();
    // Emptying the field makes later positioning calls return early, and a second stop does not
    // restore the pose again.
    if (const Ref<Transform> shown = std::exchange(m_CharacterWindowTransform, nullptr)) {
        shown->SetPositionAndRotation(m_OldCharacterPos, m_OldCharacterRot);
        m_CharacterHandler->ResetShadow();
    }
    m_CharacterWindowActive = false;
}

}  // namespace grumm
