#pragma once

#include "Prelude.h"

namespace engine {
class Collider;
}

namespace grumm {

// Reports an achievement whenever anything enters its trigger volume.
class QWAchievementTrigger : public Component {
    TYPE(QWAchievementTrigger, Component);

private:
    void OnTriggerEnter(const Ref<Collider>& other);

    std::string m_ChallengeString;  // an achievement's name, or with a counter the format of its three ranks
    std::string m_Setting;          // the counter's key; optional
};

}  // namespace grumm
