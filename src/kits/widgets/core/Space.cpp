/*
 * Converts between pivots and fractions, maps and combines rectangles, and relates the spaces and
 * the order of two objects in the hierarchy. Both hierarchy questions start from the nearest
 * common ancestor: matrices are multiplied up to it and no further, and order is decided by the
 * branches just below it.
 */
#include "kits/widgets/core/Space.h"

namespace kits {
namespace {

const Transform* ParentOf(const Transform* transform)
{
    return transform->Parent().Get();
}

// Climbs from `a` until `b` lies under it. The result may be `a` or `b` itself, and is null,
// meaning the world, when either is null or they share no root.
const Transform* CommonAncestor(const Transform* a, const Transform* b)
{
    while (a && b && !b->IsChildOf(*a))
        a = ParentOf(a);
    return b ? a : nullptr;
}

Mat4 MatrixUpTo(const Transform* from, const Transform* ancestor)
{
    Mat4 matrix(1);
    // Each parent's matrix goes on the left, so that a point passes through the nearest pose
    // first. The ancestor's own pose is left out.
    for (; from != ancestor; from = ParentOf(from))
        matrix = LocalMatrix(*from) * matrix;
    return matrix;
}

// `descendant` must lie strictly below `ancestor`, or the climb runs past the root. A null
// ancestor gives the root.
const Transform& BranchOf(const Transform* descendant, const Transform* ancestor)
{
    while (ParentOf(descendant) != ancestor)
        descendant = ParentOf(descendant);
    return *descendant;
}

}  // namespace

Vec2 PivotOffset(Pivot pivot)
{
    const int index = static_cast<int>(pivot);
    // The pivots run row by row from the top: Right is 5, so x is 2 and y is 2 - 1, halved to (1,
    // 0.5).
    return Vec2(index % 3, 2 - index / 3) * 0.5f;
}

Pivot PivotAt(Vec2 offset)
{
    const auto third = [](float fraction) { return fraction == 0 ? 0 : fraction == 1 ? 2 : 1; };
    return static_cast<Pivot>(third(offset.x) + 3 * (2 - third(offset.y)));
}

Corners CornersOf(const Rect& rect, const Mat4& matrix)
{
    const auto at = [&](float x, float y) { return MultiplyPoint(matrix, Vec3(x, y, 0)); };
    return {at(rect.x, rect.y), at(rect.x, rect.YMax()), at(rect.XMax(), rect.YMax()), at(rect.XMax(), rect.y)};
}

Rect MapRect(const Rect& rect, const Mat4& matrix)
{
    Vec2 min(kInfinity), max(-kInfinity);
    for (const Vec3& corner : CornersOf(rect, matrix)) {
        min = glm::min(min, Vec2(corner));
        max = glm::max(max, Vec2(corner));
    }
    return Rect::FromMinMax(min, max);
}

Rect UnionOf(const Rect& a, const Rect& b)
{
    return Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect IntersectionOf(const Rect& a, const Rect& b)
{
    const Vec2 min = glm::max(a.Min(), b.Min());
    // The upper corner is held at or above the lower one: 0 to 10 and 20 to 30 give 20 to 20, not
    // a negative width.
    return Rect::FromMinMax(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

Mat4 LocalMatrix(const Transform& transform)
{
    return ComposeMatrix(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
}

Mat4 RelativeMatrix(const Transform* from, const Transform* to)
{
    const Transform* ancestor = CommonAncestor(from, to);
    const Mat4 up = MatrixUpTo(from, ancestor);
    if (to == ancestor)
        return up;
    const Mat4 down = MatrixUpTo(to, ancestor);
    // A scale of zero on the way down leaves no inverse.
    return std::isnormal(glm::determinant(down)) ? glm::inverse(down) * up : Mat4(1);
}

bool PrecedesInHierarchy(const Transform& a, const Transform& b)
{
    const Transform* ancestor = CommonAncestor(&a, &b);
    // A parent precedes what is below it, and an object does not precede itself, which keeps this
    // a strict order fit for sorting.
    if (ancestor == &a || ancestor == &b)
        return ancestor != &b;
    return BranchOf(&a, ancestor).SiblingIndex() < BranchOf(&b, ancestor).SiblingIndex();
}

Ref<SceneObject> AddChild(const Ref<SceneObject>& parent, const Ref<SceneObject>& original)
{
    const Ref<SceneObject> child = Instantiate(original, parent->GetTransform());
    child->GetTransform().SetLocalPose(kZero, kNoRotation, kOne);
    child->SetLayer(parent->Layer());
    return child;
}

}  // namespace kits
