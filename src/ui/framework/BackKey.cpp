/*
 * Keeps one route for the back key and a list of holders that can block it. Route checks the list
 * anew at each call, so a route that was held works again once its holders are gone.
 */
#include "ui/framework/BackKey.h"

#include <algorithm>
#include <vector>

namespace grumm::BackKey {
namespace {

struct Holder {
    Ref<Tracked> holder;
    int depth = 0;
};

Static<Callback<>> s_Route;
Static<int> s_RouteDepth{0};
Static<std::vector<Holder>> s_Holders;

bool IsHeldFrom(int depth)
{
    // Destroyed holders go first, or their depth would still block the key.
    std::erase_if(*s_Holders, [](const Holder& held) { return !held.holder; });
    // Strictly deeper: a holder at depth 5 blocks a route at 4, but not one at 5.
    return std::ranges::any_of(*s_Holders, [&](const Holder& held) { return held.depth > depth; });
}

}  // namespace

Callback<> Route()
{
    return IsHeldFrom(*s_RouteDepth) ? Callback<>() : *s_Route;
}

void SetRoute(Callback<> route, int depth)
{
    *s_Route = std::move(route);
    *s_RouteDepth = depth;
}

void Hold(Tracked& holder, int depth)
{
    s_Holders->push_back({holder, depth});
}

void Release(const Tracked& holder)
{
    std::erase_if(*s_Holders, [&](const Holder& held) { return held.holder.Get() == &holder; });
}

}  // namespace grumm::BackKey
