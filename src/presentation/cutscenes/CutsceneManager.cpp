/*
 * Runs one cutscene at a time from a list of named sequences, and drives a camera with its own
 * projection matrix. Starting one stops the last, and every stop hides the props and returns the
 * camera to its resting state. The projection is computed into a member when the shift, the aspect
 * or the interface height changes, and OnLateFrame hands it to the camera. The current cutscene is
 * a pointer into the list, so the list must not be altered while one is set.
 */
#include "presentation/cutscenes/CutsceneManager.h"

#include "base/scene/Generic.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "kits/sequencer/Sequence.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "presentation/camera/CameraController.h"

namespace grumm {
namespace {

constexpr float kRestingDepth = -2;
constexpr float kRestingFieldOfView = 35;
constexpr float kNearPlaneShiftPerUnit = 0.000218f;
constexpr float kUnitsPerHeight = 800;

void ResetLocalPose(Transform& transform)
{
    transform.SetLocalPosition(kZero);
    transform.SetLocalRotation(kNoRotation);
}

}  // namespace

DESCRIBE(CutsceneManager::CutsceneItem)
{
    FIELD(m_Name);
    FIELD(m_Cutscene);
}

DESCRIBE(CutsceneManager)
{
    FIELD(m_CutsceneObjects);
    FIELD(m_CutsceneCameraObject);
    FIELD(m_CutsceneList);
    FIELD(m_CameraPivot);
    METHOD(FollowCameraCallback);
    METHOD(PauseCutscene);
    METHOD(RestartCutscene);
}

void CutsceneManager::OnCreated()
{
    Super::OnCreated();
    m_CutsceneCamera = m_CutsceneCameraObject->GetComponent<Camera>();
}

void CutsceneManager::OnFirstFrame()
{
    StopCutscene();
    for (const CutsceneItem& item : m_CutsceneList)
        item.m_Cutscene->GetObject().SetActive(false);
}

void CutsceneManager::OnLateFrame()
{
    const bool heightMoved = m_FollowsInterface && kits::WidgetRoot::Size().y != m_ProjectedHeight;
    if (m_CutsceneCamera->Aspect() != m_ProjectedAspect || heightMoved)
        UpdateCameraProjection();
    // UpdateCameraProjection only stores the matrix. The camera receives it here, so a new shift
    // shows from the next late frame.
    m_CutsceneCamera->SetProjection(m_PrjectionMatrix);
}

const CutsceneManager::CutsceneItem* CutsceneManager::FindCutecene(std::string_view name) const
{
    return FindOrNull(m_CutsceneList, name, &CutsceneItem::m_Name);
}

void CutsceneManager::PlayCutscene(std::string_view name, bool useCamera, bool updateNow)
{
    const CutsceneItem* item = FindCutecene(name);
    if (!item) {
        Log::Error(Format("Cut-Scene {0} not found!", name));
        return;
    }
    if (m_CurrentCutscene)
        StopCutscene();
    // Has to come after StopCutscene, whose reset switches the camera off and sets its clear mode
    // to Depth.
    if (useCamera) {
        m_CutsceneCamera->SetDepth(kRestingDepth);
        m_CutsceneCamera->SetClearMode(Camera::ClearMode::Color);
        m_CutsceneCameraObject->SetActive(true);
    }

    m_CurrentCutscene = item;
    Sequence& sequence = *item->m_Cutscene;
    sequence.GetObject().SetActive(true);
    // Stopping first makes Play begin at the start. ResumeCutscene calls Play without it, to carry
    // on from a pause.
    sequence.Stop();
    sequence.Play();
    if (updateNow)
        sequence.Update(0);
}

void CutsceneManager::StopCutscene()
{
    // The pointer is cleared before the sequence stops, so code that runs during Stop already
    // finds no current cutscene.
    if (const CutsceneItem* item = std::exchange(m_CurrentCutscene, nullptr)) {
        item->m_Cutscene->Stop();
        item->m_Cutscene->GetObject().SetActive(false);
    }
    HideProps();
    ResetCutscene();
}

void CutsceneManager::HideProps()
{
    Generic::HideChildren(m_CutsceneObjects, false);
    // This undoes SetObjectsPosition. As PlayCutscene comes through here when it replaces a
    // running cutscene, the props must be positioned after that call, not before.
    ResetLocalPose(*m_CutsceneObjects);
}

void CutsceneManager::PauseCutscene()
{
    if (m_CurrentCutscene)
        m_CurrentCutscene->m_Cutscene->Pause();
}

void CutsceneManager::ResumeCutscene()
{
    if (m_CurrentCutscene)
        m_CurrentCutscene->m_Cutscene->Play();
}

void CutsceneManager::SetCutsceneTime(float seconds)
{
    if (m_CurrentCutscene)
        m_CurrentCutscene->m_Cutscene->SetRunningTime(seconds);
}

bool CutsceneManager::IsPlaying() const
{
    return m_CurrentCutscene && m_CurrentCutscene->m_Cutscene->IsPlaying();
}

std::string_view CutsceneManager::CurrentCutscene() const
{
    return m_CurrentCutscene ? std::string_view(m_CurrentCutscene->m_Name) : std::string_view();
}

void CutsceneManager::FollowCameraCallback(float seconds)
{
    CameraController::Instance()->BeginUse("Follow", seconds);
}

void CutsceneManager::ResetCutscene()
{
    if (m_CameraPivot)
        ResetLocalPose(*m_CameraPivot);
    ResetLocalPose(m_CutsceneCamera->GetTransform());
    m_CutsceneCamera->SetClearMode(Camera::ClearMode::Depth);
    m_CutsceneCamera->SetTarget(nullptr);
    m_CutsceneCamera->SetFieldOfView(kRestingFieldOfView);
    m_CutsceneCamera->SetDepth(kRestingDepth);
    m_CutsceneCameraObject->SetActive(false);
    m_CenterFlocalPosition = Vec2(0);
    m_FollowsInterface = false;
    // Comes last, because it reads the field of view, shift and interface flag set above.
    UpdateCameraProjection();
}

void CutsceneManager::SetCameraCenterFlocalPosition(Vec2 position)
{
    m_CenterFlocalPosition = position;
    m_FollowsInterface = true;
    UpdateCameraProjection();
}

void CutsceneManager::UpdateCameraProjection()
{
    const Camera& camera = *m_CutsceneCamera;
    m_ProjectedAspect = camera.Aspect();
    m_ProjectedHeight =
        m_FollowsInterface ? std::max<float>(kits::WidgetRoot::Size().y, kUnitsPerHeight) : kUnitsPerHeight;
    // Half the height of the near plane. A taller interface widens the view: at a height of 1000
    // the factor is 1000 / 800 = 1.25, so the picture is drawn at 0.8 of its size.
    const float halfHeight =
        camera.NearClip() * std::tan(camera.FieldOfView() / 2 * kDegToRad) * m_ProjectedHeight / kUnitsPerHeight;
    const Vec2 half(halfHeight * m_ProjectedAspect, halfHeight);
    // The frustum moves against the shift, which moves the picture with it. At a height of 800, a
    // y of 100 lowers the centre by a quarter of halfHeight, so the picture rises by an eighth of
    // its height. The horizontal step is a fixed length on the near plane, so it does not follow
    // the field of view as the vertical one does.
    const Vec2 centre = -m_CenterFlocalPosition * Vec2(kNearPlaneShiftPerUnit, 2 * halfHeight / m_ProjectedHeight);
    m_PrjectionMatrix = PerspectiveOffCenter(centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y,
                                             camera.NearClip(), camera.FarClip());
}

// The first index is the column. The -1 in the third column makes w the distance in front of the
// camera, which gives the perspective divide. Bounds that are symmetrical leave the first two
// entries of that column at zero. Opposite bounds must differ, and so must near and far, or a
// division by zero follows.
Mat4 CutsceneManager::PerspectiveOffCenter(float left, float right, float bottom, float top, float near, float far)
{
    Mat4 matrix(0);
    matrix[0][0] = 2 * near / (right - left);
    matrix[1][1] = 2 * near / (top - bottom);
    matrix[2] = {(left + right) / (right - left), (bottom + top) / (top - bottom), -(far + near) / (far - near), -1};
    matrix[3][2] = -2 * far * near / (far - near);
    return matrix;
}

}  // namespace grumm
