#pragma once

#include <string_view>

// The tags by which the hero judges an obstacle.
namespace grumm::ColliderTags {

inline constexpr std::string_view kFall = "ObstacleFall";
inline constexpr std::string_view kLaneClosed = "ObstacleLaneClosed";
inline constexpr std::string_view kIndestructable = "ObstacleIndestructable";
inline constexpr std::string_view kBreakable = "ObstacleBreakable";
inline constexpr std::string_view kSemiBreakable = "ObstacleSemiBreakable";
inline constexpr std::string_view kLaneWalker = "ObstacleLaneWalker";
inline constexpr std::string_view kLaneChaser = "ObstacleLaneChaser";
inline constexpr std::string_view kExplode = "ObstacleExplode";
inline constexpr std::string_view kNoKill = "ObstacleNoKill";

// It stops him and stays where it is.
constexpr bool IsUnyielding(std::string_view tag)
{
    return tag == kFall || tag == kLaneClosed || tag == kIndestructable;
}

// It stops him, but breaks.
constexpr bool IsBreakable(std::string_view tag)
{
    return tag == kBreakable || tag == kSemiBreakable || tag == kLaneWalker;
}

constexpr bool CanBeStoodOn(std::string_view tag)
{
    return tag != kLaneClosed && tag != kFall;
}

}  // namespace grumm::ColliderTags
