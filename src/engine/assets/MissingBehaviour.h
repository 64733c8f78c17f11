#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {

// Holds the slot of a component whose class a loaded document names but this build lacks (content from a newer
// version, or an artist's file). It does nothing; it keeps the name, so that the checks of damaged content can find
// and report the slot, and a copy of its object keeps it too.
class MissingBehaviour : public Component {
    TYPE(MissingBehaviour, Component);

public:
    const std::string& ClassName() const { return m_ClassName; }
    void SetClassName(std::string name) { m_ClassName = std::move(name); }

    // Whether the component holds the slot of that lacking class.
    static bool HoldsSlotOf(const Component& component, std::string_view className);

private:
    std::string m_ClassName;
};

}  // namespace engine
