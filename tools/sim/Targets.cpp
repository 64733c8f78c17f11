/*
 * Finds points on the screen by the name of an object and tells whether a press there would land
 * on it. PointOf and PointToPress search all transforms through FindOnScreen and throw when
 * nothing fits; the pressable lookups go through the active touch boxes and come back empty
 * instead. Except for PointOf, they all rely on IsReached.
 */
#include "sim/Targets.h"

#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/input/EventCamera.h"
#include "sim/Words.h"

#include <fmt/format.h>

namespace grumm::sim {
namespace {

struct Target {
    const SceneObject* object;
    Vec2 point;
};

std::vector<Target> FindOnScreen(std::string_view name)
{
    // The slash makes whole names match: "Close" finds "Shop/Close" but not "Shop/PreClose".
    const std::string ending = "/" + std::string(name);
    std::vector<Target> targets;
    for (const Ref<Transform>& transform : World::FindComponents<Transform>()) {
        const SceneObject& object = transform->GetObject();
        // The object's own name is tested first, so that a path is built only for likely ones.
        if (!ending.ends_with(object.Name()) || !("/" + object.Path()).ends_with(ending))
            continue;
        if (const std::optional<Vec2> point = ScreenPointOf(object))
            targets.push_back({&object, *point});
    }
    if (targets.empty())
        throw ScriptError(fmt::format("{} is not on the screen", name));
    return targets;
}

bool IsReached(const Target& target)
{
    // What counts is the object that the press hits, so a target that is drawn but covered fails.
    const Ref<SceneObject> hit = EventCamera::HitAt(target.point).object;
    return hit && hit->GetTransform().IsChildOf(target.object->GetTransform());
}

std::optional<Vec2> ReachablePointOf(const SceneObject& object)
{
    const std::optional<Vec2> point = ScreenPointOf(object);
    return point && IsReached({&object, *point}) ? point : std::nullopt;
}

}  // namespace

Vec2 PointOf(std::string_view name)
{
    return FindOnScreen(name).front().point;
}

Vec2 PointToPress(std::string_view name)
{
    const std::vector<Target> targets = FindOnScreen(name);
    // Of several objects with this name the first may be covered and a later one free.
    if (const auto reached = std::ranges::find_if(targets, IsReached); reached != targets.end())
        return reached->point;

    // FindOnScreen never returns an empty list, so there is a first target to explain the failure
    // with.
    const Ref<SceneObject> cover = EventCamera::HitAt(targets.front().point).object;
    throw ScriptError(
        fmt::format("a press on {} reaches {}", targets.front().object->Path(), cover ? cover->Path() : "nothing"));
}

std::optional<Vec2> PressablePoint(std::string_view name)
{
    // Compares the bare name, with no path, and tests for a hit only where it matches.
    for (const BoxCollider2D* box : BoxCollider2D::Active())
        if (const std::optional<Vec2> point = box->Name() == name ? ReachablePointOf(box->GetObject()) : std::nullopt)
            return point;
    return std::nullopt;
}

std::vector<Vec2> PressablePoints()
{
    std::vector<Vec2> points;
    for (const BoxCollider2D* box : BoxCollider2D::Active())
        if (const std::optional<Vec2> point = ReachablePointOf(box->GetObject()))
            points.push_back(*point);
    return points;
}

}  // namespace grumm::sim
