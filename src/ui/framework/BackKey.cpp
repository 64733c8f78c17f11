#include "ui/framework/BackKey.h"

namespace grumm::BackKey {
namespace {

Static<Callback<>> s_Route;

}  // namespace

Callback<> Route()
{
    return *s_Route;
}

void SetRoute(Callback<> route)
{
    *s_Route = std::move(route);
}

}  // namespace grumm::BackKey
