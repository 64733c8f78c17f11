/*
 * Turns a picture into quads: up to nine slices for a plain, sliced or straight-filled one, or a
 * fan of triangles for a radial fill. Build() takes the source from GetSource(), flips it, fits it
 * into the drawn rectangle and hands both to AddSlices() or AddFan(). A flip is carried by texture
 * coordinates that run backwards, so the later steps need not know of it. Gradients span the whole
 * fitted rectangle, however little of it is filled.
 */
#include "kits/widgets/display/Graphic.h"

namespace kits {
namespace {

// The square's corners lie at odd eighths of a turn, so within one eighth the rim is a straight
// line and a single triangle covers it exactly.
constexpr int kOctants = 8;

// Where the three slices of one axis begin and end, in units and in the texture.
struct Cuts {
    std::array<float, 4> at;
    std::array<float, 4> uv;

    float UvAt(int slice, float position) const
    {
        return Lerp(uv[slice], uv[slice + 1], InverseLerp(at[slice], at[slice + 1], position));
    }
};

// Borders that don't fit shrink together.
Cuts CutsOf(int axis, const Rect& rect, const Rect& uv, Vec2 size, Vec2 lowBorder, Vec2 highBorder)
{
    const float low = lowBorder[axis], high = highBorder[axis];
    // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, and the middle
    // vanishes. Their texture coordinates are not scaled, so the whole border is still shown, only
    // smaller.
    const float scale = low + high > rect.Size()[axis] ? rect.Size()[axis] / (low + high) : 1;
    // Without borders the factor is not needed, and a size of 0 is not divided by.
    const float uvPerUnit = low + high > 0 ? uv.Size()[axis] / size[axis] : 0;
    const float min = rect.Min()[axis], max = rect.Max()[axis], uvMin = uv.Min()[axis], uvMax = uv.Max()[axis];
    return {{min, min + low * scale, max - high * scale, max},
            {uvMin, uvMin + low * uvPerUnit, uvMax - high * uvPerUnit, uvMax}};
}

// Where a clock's hand leaves the unit square, `turns` after twelve.
Vec2 RimPoint(float turns)
{
    const Vec2 hand(std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi));
    // Dividing by the longer side pushes the hand out to the square: an eighth of a turn gives
    // equal sides and so the corner (1, 1), no turn gives (0.5, 1).
    return 0.5f + hand * 0.5f / std::max(std::abs(hand.x), std::abs(hand.y));
}

}  // namespace

DESCRIBE(Graphic)
{
    FIELD(m_Fill);
    FIELD(m_FillAmount);
    FIELD(m_IsFillInverted);
    FIELD(m_Flip);
    FIELD(m_Shader);
    FIELD(m_IsSliced);
    FIELD(m_KeepsAspect);
}

Vec2 Graphic::ContentSize(Vec2 given) const
{
    const std::optional<Source> source = GetSource();
    if (!source || source->size.x <= 0 || source->size.y <= 0)
        return Vec2(0);
    const bool stretches = m_IsSliced && source->lowBorder + source->highBorder != Vec2(0);
    // The open axis is 0 and loses to the given one: 100 by 0 for a picture of 50 by 30 gives a
    // scale of 2 and a size of 100 by 60. With both open the scale is 0 and the picture's own size
    // stands.
    const float scale = std::max(given.x / source->size.x, given.y / source->size.y);
    return scale > 0 && !stretches ? source->size * scale : source->size;
}

void Graphic::Build(WidgetGeometry& geometry)
{
    const std::optional<Source> source = GetSource();
    // Set even without a source, so that the texture of an earlier build doesn't stay.
    geometry.texture = source ? source->texture : nullptr;
    if (!source)
        return;
    geometry.shader = m_Shader;
    geometry.repeatsTexture = source->repeats;
    if (m_Fill == Fill::Radial)
        AddFan(geometry, Flipped(*source), FittedRect(source->size));
    else
        AddSlices(geometry, Flipped(*source), FittedRect(source->size));
}

Graphic::Source Graphic::Flipped(Source source) const
{
    Vec2 min = source.uv.Min(), max = source.uv.Max();
    for (const int axis : {0, 1}) {
        if (m_Flip == Flip::Both || m_Flip == (axis == 0 ? Flip::Horizontal : Flip::Vertical)) {
            std::swap(min[axis], max[axis]);
            // The borders change sides with the picture, or the wrong edge would be kept from
            // stretching.
            std::swap(source.lowBorder[axis], source.highBorder[axis]);
        }
    }
    source.uv = Rect::FromMinMax(min, max);
    return source;
}

Rect Graphic::FittedRect(Vec2 size) const
{
    const Rect rect = DrawnRect();
    if (!m_KeepsAspect || size.x <= 0 || size.y <= 0)
        return rect;
    // The tighter axis decides: a picture of 50 by 50 in 200 by 100 is doubled to 100 by 100. The
    // pivot then shares out the 100 units left over, half to each side when it is the centre.
    const Vec2 fitted = size * std::min(rect.width / size.x, rect.height / size.y);
    return {rect.Min() + (rect.Size() - fitted) * PivotOffset(GetPivot()), fitted};
}

Rect Graphic::FilledPart(const Rect& rect) const
{
    const Vec2 size =
        rect.Size() * Vec2(m_Fill == Fill::Horizontal ? m_FillAmount : 1, m_Fill == Fill::Vertical ? m_FillAmount : 1);
    // An inverted fill grows from the right or the top. On the axis that isn't filled the size is
    // whole, so both starts are the same.
    return {m_IsFillInverted ? rect.Max() - size : rect.Min(), size};
}

void Graphic::AddSlices(WidgetGeometry& geometry, const Source& source, const Rect& rect) const
{
    const Vec2 low = m_IsSliced ? source.lowBorder : Vec2(0), high = m_IsSliced ? source.highBorder : Vec2(0);
    const Cuts across = CutsOf(0, rect, source.uv, source.size, low, high);
    const Cuts up = CutsOf(1, rect, source.uv, source.size, low, high);
    const Rect filled = FilledPart(rect);
    const auto colorAt = [&](float y) { return OpaqueColor() * GradientAt(InverseLerp(rect.y, rect.YMax(), y)); };

    for (int slice = 0; slice < 9; ++slice) {
        const int column = slice % 3, row = slice / 3;
        const Rect whole = Rect::FromMinMax({across.at[column], up.at[row]}, {across.at[column + 1], up.at[row + 1]});
        // The slices are laid out for the full rectangle and only then cut, so a partial fill
        // uncovers the picture and does not squeeze it.
        const Rect part = IntersectionOf(whole, filled);
        if (part.width <= 0 || part.height <= 0)
            continue;
        // A slice that was cut gets the matching part of its texture.
        const auto uvAt = [&](Vec2 point) { return Vec2(across.UvAt(column, point.x), up.UvAt(row, point.y)); };
        geometry.AddQuad(part, Rect::FromMinMax(uvAt(part.Min()), uvAt(part.Max())), colorAt(part.y),
                         colorAt(part.YMax()));
    }
}

// Each eighth of a turn is a triangle: a quad with two corners at the middle.
void Graphic::AddFan(WidgetGeometry& geometry, const Source& source, const Rect& rect) const
{
    const float direction = m_IsFillInverted ? -1 : 1;
    // The count is rounded up and the last triangle cut short: 0.3 of a turn is 2.4 eighths, so
    // three are drawn, the third from 0.25 to 0.3.
    for (int octant = 0; octant < CeilToInt(m_FillAmount * kOctants); ++octant) {
        const float from = static_cast<float>(octant) / kOctants;
        const float to = std::min(from + 1.0f / kOctants, m_FillAmount);
        // Negative turns run the hand backwards from twelve. Each point serves as a fraction of
        // both the rectangle and the texture, so borders play no part here.
        for (const Vec2 at : {Vec2(0.5f), RimPoint(from * direction), RimPoint(to * direction), Vec2(0.5f)})
            geometry.vertices.push_back({Vec3(rect.Min() + rect.Size() * at, 0),
                                         source.uv.Min() + source.uv.Size() * at, OpaqueColor() * GradientAt(at.y)});
    }
}

}  // namespace kits
