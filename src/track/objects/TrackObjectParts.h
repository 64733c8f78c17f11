#pragma once

#include "track/objects/TrackObjectCollision.h"
#include "track/objects/TrackObjectModel.h"
#include "track/objects/TrackViewBase.h"

namespace grumm {

// A pooled model and its pooled collision, while a view holds them. Either may be missing, or lack its root component:
// every operation does what it can with the rest.
class TrackObjectParts {
public:
    // They hang under the view, hidden. Pose them, show them, and then call Apply.
    void Take(TrackViewBase& view, std::string_view modelPath, std::string_view collisionPath);
    // All of that at once. Without a model it holds nothing, and answers false.
    bool TakeAndShow(TrackViewBase& view, std::string_view modelPath, std::string_view collisionPath,
                     const SplinePose& pose);
    void SetGrindGroup(std::string_view group) const;
    // Introduces the two to each other.
    void Apply() const;
    // Also ends all of the view's subscriptions to the collision's hits.
    void Return();

    bool IsHeld() const { return m_ModelToken || m_CollisionToken; }
    Ref<Transform> ModelTransform() const { return m_ModelToken ? m_ModelToken->AssetTransform() : nullptr; }
    Ref<Transform> CollisionTransform() const
    {
        return m_CollisionToken ? m_CollisionToken->AssetTransform() : nullptr;
    }
    template <class T = TrackObjectModel>
    Ref<T> Model() const
    {
        return m_Model.As<T>();
    }
    template <class T = TrackObjectCollision>
    Ref<T> Collision() const
    {
        return m_Collision.As<T>();
    }

    void PoseModel(const SplinePose& pose) const { Pose(ModelTransform(), pose); }
    void PoseCollision(const SplinePose& pose) const { Pose(CollisionTransform(), pose); }
    // Along the track.
    void Stretch(float modelScale, float collisionScale) const;

    void ShowModel(bool show) const { Show(ModelTransform(), show); }
    void ShowCollision(bool show) const { Show(CollisionTransform(), show); }
    void Show(bool show) const;

private:
    static void Pose(const Ref<Transform>& part, const SplinePose& pose);
    static void Show(const Ref<Transform>& part, bool show);

    const TrackViewBase* m_Holder = nullptr;
    AssetTokenPtr m_ModelToken;
    AssetTokenPtr m_CollisionToken;
    Ref<TrackObjectModel> m_Model;
    Ref<TrackObjectCollision> m_Collision;
};

}  // namespace grumm
