/*
 * Ties objects to the hero, either to his trail through FollowManager or to a bone of his rig.
 */
#include "game/follow/Followers.h"

#include "game/follow/FollowManager.h"
#include "game/hero/GrummController.h"

namespace grumm {

DESCRIBE(FollowObject)
{
    FIELD(m_Distance);
}

void FollowObject::OnFrame()
{
    if (const Ref<GrummController> hero = GrummController::Instance(); hero && hero->GameRunning())
        FollowManager::Instance()->UpdateDistance(m_Distance, GetTransform());
}

DESCRIBE(FollowBone)
{
    FIELD(m_BoneName);
}

void FollowBone::OnActivated()
{
    // Looked up once per activation; if the hero or his rig is absent then, the object is not
    // moved until it is activated again.
    if (const Ref<GrummController> hero = GrummController::Instance(); hero && hero->m_GrummRigTransformRoot)
        m_Bone = hero->m_GrummRigTransformRoot->Parent()->Find(m_BoneName);
}

void FollowBone::OnLateFrame()
{
    if (m_Bone)
        GetTransform().SetPositionAndRotation(m_Bone->Position(), m_Bone->Rotation());
}

}  // namespace grumm
