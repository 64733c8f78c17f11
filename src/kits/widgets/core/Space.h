#pragma once

#include "Prelude.h"

namespace kits {

// A point of a rectangle: the one that lies at its object's origin, or the one that content keeps to.
ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 PivotOffset(Pivot pivot);
// Anything but 0 and 1 counts as the middle.
Pivot PivotAt(Vec2 offset);

// Bottom left, top left, top right, bottom right.
using Corners = std::array<Vec3, 4>;
Corners CornersOf(const Rect& rect, const Mat4& matrix = Mat4(1));

// The rectangle around `rect` once it is transformed.
Rect MapRect(const Rect& rect, const Mat4& matrix);
Rect UnionOf(const Rect& a, const Rect& b);
// Without a size when they don't meet.
Rect IntersectionOf(const Rect& a, const Rect& b);

Mat4 LocalMatrix(const Transform& transform);
// From one object's space to another's; null is the world's. Only the poses between the two count, so it holds still
// while both move, and works inside a pop-up that is scaled to nothing. When `to` alone has no size it is the identity.
Mat4 RelativeMatrix(const Transform* from, const Transform* to);

// Whether `a` comes before `b` in a walk of the hierarchy that takes parents before their children.
bool PrecedesInHierarchy(const Transform& a, const Transform& b);

// A copy of `original` as the last child of `parent`, at its origin, unturned, unscaled and on its layer.
Ref<SceneObject> AddChild(const Ref<SceneObject>& parent, const Ref<SceneObject>& original);

}  // namespace kits
