/*
 * Borrows a model and a collision for one view, poses, scales and shows them, and gives them back.
 * A token tells that its half is held, while the component cached from it may still be null. Take
 * comes before the other calls, which pass over whatever is absent, and Return leaves the object
 * empty and ready for another Take.
 */
#include "track/objects/TrackObjectParts.h"

namespace grumm {

void TrackObjectParts::Take(TrackViewBase& view, std::string_view modelPath, std::string_view collisionPath)
{
    // Call this on empty parts: a null token leaves the component member at the value it had
    // before.
    m_ModelToken = view.TakeInstance(modelPath);
    if (m_ModelToken)
        m_Model = m_ModelToken->GetCachedComponent<TrackObjectModel>();
    m_Holder = &view;
    m_CollisionToken = view.TakeInstance(collisionPath);
    if (m_CollisionToken)
        m_Collision = m_CollisionToken->GetCachedComponent<TrackObjectCollision>();
}

bool TrackObjectParts::TakeAndShow(TrackViewBase& view, std::string_view modelPath, std::string_view collisionPath,
                                   const SplinePose& pose)
{
    Take(view, modelPath, collisionPath);
    if (!m_ModelToken) {
        // The collision may have been taken although the model was not, so it goes back too.
        Return();
        return false;
    }
    PoseModel(pose);
    PoseCollision(pose);
    Show(true);
    Apply();
    return true;
}

void TrackObjectParts::SetGrindGroup(std::string_view group) const
{
    if (m_Collision && !m_Collision->preserveColliderNames)
        m_Collision->SetGrindGroup(group);
}

void TrackObjectParts::Apply() const
{
    if (m_Model)
        m_Model->AppliedToTrack(m_Collision);
    if (m_Collision)
        m_Collision->AppliedToTrack(m_Model);
}

void TrackObjectParts::Return()
{
    // The members are emptied first, so IsHeld already answers false during the calls below, and a
    // second Return finds nothing to do.
    const TrackObjectParts held = std::exchange(*this, {});
    if (held.m_Collision) {
        // The subscriptions end before the token goes back, so that the pooled instance does not
        // carry them to its next user.
        held.m_Collision->OnTriggerBreakEvent.UnsubscribeAll(held.m_Holder);
        held.m_Collision->OnTriggerSmashEvent.UnsubscribeAll(held.m_Holder);
        held.m_Collision->RemovedFromTrack();
    }
    if (held.m_CollisionToken)
        held.m_CollisionToken->Return();
    if (held.m_Model)
        held.m_Model->RemovedFromTrack();
    if (held.m_ModelToken)
        held.m_ModelToken->Return();
}

void TrackObjectParts::Stretch(float modelScale, float collisionScale) const
{
    // Only z changes with the argument; x and y become 1, whatever scale the instance had.
    if (const Ref<Transform> model = ModelTransform())
        model->SetLocalScale({1, 1, modelScale});
    if (const Ref<Transform> collision = CollisionTransform())
        collision->SetLocalScale({1, 1, collisionScale});
}

void TrackObjectParts::Show(bool show) const
{
    ShowModel(show);
    ShowCollision(show);
}

void TrackObjectParts::Pose(const Ref<Transform>& part, const SplinePose& pose)
{
    if (part)
        part->SetPositionAndRotation(pose.position, pose.rotation);
}

void TrackObjectParts::Show(const Ref<Transform>& part, bool show)
{
    if (part)
        part->GetObject().SetActive(show);
}

}  // namespace grumm
