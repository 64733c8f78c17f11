#pragma once

#include "Prelude.h"
#include "engine/physics/Physics.h"

namespace grumm {

class AnimationManager;
class LaneChaserManager;

// A cart rider who comes up from behind and runs beside the hero, knocking over what lies in his own lane. He leaves at
// an "End" marker, or when he has been bumped often enough.
class LaneChaser : public Component {
    TYPE(LaneChaser, Component);

public:
    const Ref<LaneChaserManager>& Manager() const { return m_Manager; }
    void SetManager(const Ref<LaneChaserManager>& manager) { m_Manager = manager; }
    // He drops behind, and ends a little later.
    void Finished();
    // Goes back to the pool.
    void End();

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnLateFrame() override;
    void OnTriggerEnter(const Ref<Collider>& collider);

    void Approach();
    void Place();
    void ProbeAhead();
    // How far the hero's lane lies to his right.
    float OffsetToHero() const;
    std::string_view LookAnimation() const;

    int m_HitsToDestroy = 2;
    int m_Points = 100;
    float m_DieTime = 2;
    float m_BehindOffset = 0.65f;  // the time at which he waits for the hero to leave his lane
    Ref<SceneObject> m_HitParticle;
    Ref<AnimationManager> m_AnimationManager;
    Vec3 m_SphereCastOffset{0, 0.75f, 0};

    Ref<LaneChaserManager> m_Manager;
    int m_HitsTaken = 0;  // counts down
    bool m_LookAnimation = false;
    bool m_Finished = false;
    float m_Timer = 2;  // of his approach, and then of his leaving
    std::vector<RaycastHit> m_Hits;
};

// The pool of lane chasers.
class LaneChaserManager : public Component {
    TYPE(LaneChaserManager, Component);

public:
    // Sends one in at the marker, or a lane to its side when its name ends in "L" or "R". False when none is idle.
    bool NewBasher(const Ref<Collider>& marker);
    // When the last one is back, the hero hears that the chase is over.
    void Push(const Ref<LaneChaser>& chaser);
    void PushAll();
    // How far ahead of the hero a chaser is, by the time that his approach has left.
    float Lead(float timer) const { return m_InCurve.Evaluate(timer); }

private:
    void OnFirstFrame() override;
    bool AreAllIdle() const { return int(m_Idle.size()) >= m_PoolSize; }

    Ref<LaneChaser> m_BasherTemplate;
    int m_PoolSize = 2;
    Curve m_InCurve;
    std::vector<Ref<LaneChaser>> m_Idle;
};

}  // namespace grumm
