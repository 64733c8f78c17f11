/*
 * Describes the kept class name as a field, and compares that name to tell which lacking class a
 * component stands for.
 */
#include "engine/assets/MissingBehaviour.h"

#include "engine/core/Describe.h"

namespace engine {

DESCRIBE(MissingBehaviour)
{
    FIELD(m_ClassName);
}

bool MissingBehaviour::HoldsSlotOf(const Component& component, std::string_view className)
{
    const auto* held = dynamic_cast<const MissingBehaviour*>(&component);
    return held && held->ClassName() == className;
}

}  // namespace engine
