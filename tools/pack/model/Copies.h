#pragma once

#include "pack/model/Assembly.h"
#include "pack/model/Part.h"

namespace pack {

constexpr std::string_view kCopyKeys = "at on turn scale repeat step spin grow ring scatter jitter";

// Where one copy of a part goes, and how its colour strays.
struct Copy {
    Placement m_Placement;
    Color m_Tint{1};
};

// The copies that a part's keys call for: one, unless it has several places, "repeat", "scatter" or "ring".
std::vector<Copy> PlanCopies(const Part& part);

}  // namespace pack
