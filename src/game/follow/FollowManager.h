#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// Remembers the hero's last 16 metres or so, so that a pursuer can take the very way that he took.
class FollowManager : public SingletonComponent<FollowManager> {
    TYPE(FollowManager, SingletonComponent<FollowManager>);

public:
    struct MorwenFollow {
        Vec3 m_Rotation;
        Vec3 m_Position;
        float m_Distance;  // to the next older point
    };

    // Begins a new trail, as if he had come straight along the track.
    void ResetMovement();
    // Puts the follower that far behind him and turns it a little his way; leaves it be when the trail is too short.
    // The follower's local space must be the world's.
    void UpdateDistance(float distance, Transform& follower) const;

private:
    void OnFirstFrame() override { ResetMovement(); }
    void OnLateFrame() override;
    void RecordTrail();
    void AddPoint(const Transform& hero);

    std::vector<MorwenFollow> m_FollowList;  // the newest first
};

}  // namespace grumm
