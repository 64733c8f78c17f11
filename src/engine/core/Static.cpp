#include "engine/core/Static.h"

#include <vector>

namespace engine {

namespace {

std::vector<detail::StaticBase*>& StaticsInUse()
{
    static auto* const statics = new std::vector<detail::StaticBase*>;
    return *statics;
}

}  // namespace

void detail::StaticBase::ResetWithWorld()
{
    StaticsInUse().push_back(this);
}

void ResetStatics()
{
    // A value's destructor may use another static and so bring it back: go on until none is left.
    auto& statics = StaticsInUse();
    while (!statics.empty()) {
        detail::StaticBase* youngest = statics.back();
        statics.pop_back();
        youngest->Reset();
    }
}

}  // namespace engine
