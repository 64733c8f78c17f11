#pragma once

#include "Prelude.h"

namespace grumm {

// Keeps its object some way behind the hero, on his trail, while he runs.
class FollowObject : public Component {
    TYPE(FollowObject, Component);

public:
    float m_Distance = 0;

private:
    void OnFrame() override;
};

// Keeps its object on one of the hero's bones.
class FollowBone : public Component {
    TYPE(FollowBone, Component);

    void OnActivated() override;
    void OnDeactivated() override { m_Bone = nullptr; }
    void OnLateFrame() override;

    std::string m_BoneName;  // a path from the parent of his rig's root
    Ref<Transform> m_Bone;
};

}  // namespace grumm
