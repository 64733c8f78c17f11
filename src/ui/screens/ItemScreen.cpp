/*
 * Shows one item as a model in front of the cutscene camera. ShowMenu restarts the clock, and
 * ShowMenu_InvokeNextFrame builds a trolley or a character by the item's name. Place sets the
 * model up at a tiny scale, and OnFrame grows it along a curve. Model gives whichever of the two
 * kinds is present.
 */
#include "ui/screens/ItemScreen.h"

#include "base/scene/Generic.h"
#include "engine/render/Camera.h"
#include "game/GameLayers.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/TrolleyBase.h"
#include "presentation/cutscenes/CutsceneManager.h"

namespace grumm {

DESCRIBE(ItemScreen)
{
    FIELD(m_CharacterPosition);
    FIELD(m_CharacterHeight);
    FIELD(m_CharacterScale);
    FIELD(m_CharacterRotation);
    FIELD(m_TrolleyPosition);
    FIELD(m_TrolleyHeight);
    FIELD(m_TrolleyScale);
    FIELD(m_TrolleyRotation);
    FIELD(m_ComeInCurve);
    FIELD(m_ComeInTime);
    FIELD(m_CameraDepth);
}

void ItemScreen::ShowMenu()
{
    m_Time = 0;
    Super::ShowMenu();
}

void ItemScreen::ShowMenu_InvokeNextFrame()
{
    DestroyModel();
    // A name such as "gold_cart" makes a trolley, and any other name a character.
    if (m_ItemName.ends_with("_cart"))
        BuildTrolley();
    else
        BuildCharacter();
}

void ItemScreen::BuildTrolley()
{
    m_UITrolley = SceneObject::Create(m_ItemName)->AddComponent<TrolleyBase>();
    m_UITrolley->ChangeTrolley(m_ItemName);
    m_UITrolley->SetEnabled(true);
    Place(*Model(), m_TrolleyPosition, m_TrolleyHeight, m_TrolleyScale, m_TrolleyRotation);
}

void ItemScreen::BuildCharacter()
{
    m_UICharacter = CharacterManager::Instance()->InitUICharacter(m_ItemName);
    Place(*Model(), m_CharacterPosition, m_CharacterHeight, m_CharacterScale, m_CharacterRotation);
    m_UICharacter->CharacterAnimationManager()->PlayAnimation("FrontEnd_Idle");
}

void ItemScreen::Place(SceneObject& model, Vec2 focalPosition, float height, float distance, float rotation) const
{
    const Ref<Camera> camera = CutsceneManager::Instance()->CutsceneCamera();
    Transform& pose = model.GetTransform();
    Generic::ForceLayer(model, LayerNumber(GameLayers::Cutscene));
    Generic::ObjectAttach(model, camera);
    CharacterManager::Instance()->SetupDisplayWindow(focalPosition, pose);
    camera->SetDepth(static_cast<float>(m_CameraDepth));
    // These values are local, so they follow the attachment to the camera.
    pose.SetLocalPosition({0, height, distance});
    pose.SetLocalEulerAngles({0, rotation, 0});
    // Almost invisible, so that the model does not flash at full size before OnFrame takes over.
    pose.SetLocalScale(Vec3(0.01f));
}

void ItemScreen::OnFrame()
{
    if (!IsScreenActive() || !Model() || m_Time >= m_ComeInTime)
        return;
    // The last step may pass the end: with a time of 0.5 and frames of 0.2, the curve is read at
    // 0.2, 0.4 and 0.6, and the scale then stays.
    m_Time += Time::Delta();
    Model()->GetTransform().SetLocalScale(Vec3(m_ComeInCurve.Evaluate(m_Time)));
}

void ItemScreen::HideMenu()
{
    // The window was set up with the model's transform, so it stops before the model goes.
    CharacterManager::Instance()->StopDisplayWindow();
    DestroyModel();
    Super::HideMenu();
}

void ItemScreen::DestroyModel()
{
    // Model reads the two references, so they are cleared only afterwards.
    Destroy(Model());
    m_UICharacter = nullptr;
    m_UITrolley = nullptr;
}

Ref<SceneObject> ItemScreen::Model() const
{
    if (m_UICharacter)
        return m_UICharacter->GetObject();
    return m_UITrolley ? &m_UITrolley->GetObject() : nullptr;
}

DESCRIBE(ItemScreenDefault)
{
    FIELD(m_DefaultItemName);
}

void ItemScreenDefault::ShowMenu()
{
    // Set before the base call, and again on each showing, so another name does not last.
    m_ItemName = m_DefaultItemName;
    Super::ShowMenu();
}

}  // namespace grumm
