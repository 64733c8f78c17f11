/*
 * Reads vectors, rotations, colours, boxes, curves and gradients from Json in Load and writes them
 * back in Inspect. The FieldTraits members are thin: LoadVector, LoadColor, NamedCurve and
 * LoadKeys check the form of the input and throw ContentError when it is wrong. Load accepts
 * shorthands, such as one number for a whole vector or a name for a curve, while Inspect writes
 * one form for each type.
 */
#include "engine/math/MathFields.h"

#include "engine/core/Format.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {

ENUM(CurveShape, linear, smooth, ease, step);

template <class Vector>
Vector LoadVector(const Json& source)
{
    // One number fills every component, so 2 loads as (2, 2, 2) in a Vec3.
    if (source.IsNumber())
        return Vector(static_cast<float>(source.AsNumber()));
    if (!source.IsArray() || source.Size() != size_t{Vector::length()})
        throw ContentError(Format("expected a list of {0} numbers, not {1}", Vector::length(), source.Dump()));
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i)
        vector[i] = static_cast<float>(source[i].AsNumber());
    return vector;
}

template <class Vector>
Json InspectVector(const Vector& vector)
{
    Json numbers = Json::Array();
    for (int i = 0; i < Vector::length(); ++i)
        numbers.Append(vector[i]);
    return numbers;
}

Color LoadColor(const Json& source)
{
    // Three numbers are opaque, with an alpha of 1. Any other count goes to the Vec4 form, which
    // throws unless there are four.
    if (source.IsArray())
        return Color(source.Size() == 3 ? Vec4(LoadVector<Vec3>(source), 1) : LoadVector<Vec4>(source));
    if (const std::optional<Color> color = source.IsString() ? Color::FromHex(source.AsString()) : std::nullopt)
        return *color;
    throw ContentError("expected a colour such as \"#ffcc00\", in quotes, not " + source.Dump());
}

Curve NamedCurve(std::string_view name)
{
    struct Slopes {
        std::string_view name;
        float start;
        float end;
    };
    // Tangents at the two ends of a curve from (0, 0) to (1, 1). Put through Interpolate, easeIn
    // with 0 and 2 comes to t * t, easeOut with 2 and 0 to 2t - t * t, and ease to 3t * t - 2t * t
    // * t.
    constexpr Slopes kNamed[] = {{"linear", 1, 1}, {"ease", 0, 0}, {"easeIn", 0, 2}, {"easeOut", 2, 0}};
    const Slopes* slopes = std::ranges::find(kNamed, name, &Slopes::name);
    if (slopes == std::end(kNamed))
        throw ContentError(Format("\"{0}\" is none of linear, ease, easeIn, easeOut", name));
    return Curve({{0, 0, slopes->start, slopes->start}, {1, 1, slopes->end, slopes->end}});
}

// Gives keys[index] the tangents of the shape, from its neighbours.
void Shape(std::vector<Keyframe>& keys, size_t index, CurveShape shape)
{
    // Needs a key after `i`. LoadKeys has made sure by then that times rise strictly, so the
    // divisor isn't 0.
    const auto slopeAfter = [&](size_t i) {
        return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    };
    // The tangents of a pair are still 0 from LoadKeys, which is what ease wants; a lone key has
    // no line to take a slope from.
    if (keys.size() < 2 || shape == CurveShape::ease)
        return;
    Keyframe& key = keys[index];
    // An end key has one line and uses it on both sides. For the keys (0, 0), (1, 2) and (2, 6),
    // the middle one gets 2 in and 4 out, which linear keeps and smooth averages to 3.
    key.inTangent = slopeAfter(index == 0 ? 0 : index - 1);
    key.outTangent = slopeAfter(std::min(index, keys.size() - 2));
    if (shape == CurveShape::smooth)
        key.inTangent = key.outTangent = (key.inTangent + key.outTangent) / 2;
    else if (shape == CurveShape::step)
        key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
}

Curve LoadKeys(const Json& source, CurveShape shape)
{
    std::vector<Keyframe> keys;
    for (const Json& key : source.AsArray()) {
        // A pair is time and value, with tangents left for the shape to fill; four numbers bring
        // their own tangents, which the shape leaves alone.
        const Vec4 numbers = key.Size() == 2 ? Vec4(LoadVector<Vec2>(key), 0, 0) : LoadVector<Vec4>(key);
        // Equal times are refused as well, since Shape divides by the difference.
        if (!keys.empty() && numbers.x <= keys.back().time)
            throw ContentError("the keys' times must rise");
        keys.push_back({numbers.x, numbers.y, numbers.z, numbers.w});
    }
    // A second pass, because Shape looks at the following key too.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (source[i].Size() == 2)
            Shape(keys, i, shape);
    }
    return Curve(std::move(keys));
}

template <class T>
T LoadOr(const Json& source, std::string_view key, T fallback, Loader& loader)
{
    return source.Contains(key) ? LoadValue<T>(source[key], loader) : fallback;
}

}  // namespace

void FieldTraits<Vec2>::Load(Vec2& value, const Json& source, Loader&)
{
    value = LoadVector<Vec2>(source);
}

Json FieldTraits<Vec2>::Inspect(const Vec2& value)
{
    return InspectVector(value);
}

void FieldTraits<Vec3>::Load(Vec3& value, const Json& source, Loader&)
{
    value = LoadVector<Vec3>(source);
}

Json FieldTraits<Vec3>::Inspect(const Vec3& value)
{
    return InspectVector(value);
}

void FieldTraits<Vec4>::Load(Vec4& value, const Json& source, Loader&)
{
    value = LoadVector<Vec4>(source);
}

Json FieldTraits<Vec4>::Inspect(const Vec4& value)
{
    return InspectVector(value);
}

void FieldTraits<Quat>::Load(Quat& value, const Json& source, Loader&)
{
    value = FromEuler(LoadVector<Vec3>(source));
}

Json FieldTraits<Quat>::Inspect(const Quat& value)
{
    // These may differ from the angles that were loaded, since a quaternion keeps only the turn
    // and several sets of angles can give the same one.
    return InspectVector(ToEuler(value));
}

void FieldTraits<Color>::Load(Color& value, const Json& source, Loader&)
{
    value = LoadColor(source);
}

Json FieldTraits<Color>::Inspect(const Color& value)
{
    return "#" + value.ToHex();
}

void FieldTraits<Color32>::Load(Color32& value, const Json& source, Loader&)
{
    value = LoadColor(source);
}

Json FieldTraits<Color32>::Inspect(const Color32& value)
{
    return InspectField<Color>(value);
}

void FieldTraits<Rect>::Load(Rect& value, const Json& source, Loader&)
{
    const Vec4 numbers = LoadVector<Vec4>(source);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

Json FieldTraits<Rect>::Inspect(const Rect& value)
{
    // The corner, then the size: the order in which Load reads them.
    return InspectVector(Vec4(value.Min(), value.Size()));
}

void FieldTraits<Bounds>::Load(Bounds& value, const Json& source, Loader& loader)
{
    // The size is the full one, which the constructor halves. It is required, while the center
    // falls back to the origin.
    value = {LoadOr(source, "center", kZero, loader), LoadVector<Vec3>(source["size"])};
}

Json FieldTraits<Bounds>::Inspect(const Bounds& value)
{
    return Json::Object({{"center", InspectVector(value.center)}, {"size", InspectVector(value.Size())}});
}

void FieldTraits<Curve>::Load(Curve& value, const Json& source, Loader& loader)
{
    if (source.IsNumber()) {
        // The new curve holds beyond its ends, so the number applies at every time, not just from
        // 0 to 1.
        value = Curve::Constant(0, 1, static_cast<float>(source.AsNumber()));
    } else if (source.IsString()) {
        value = NamedCurve(source.AsString());
    } else {
        value =
            LoadKeys(source.IsObject() ? source["keys"] : source, LoadOr(source, "shape", CurveShape::linear, loader));
        // Must follow the assignment above, which replaces the whole curve, wrap modes included.
        // One setting serves both ends.
        value.SetPreWrapMode(LoadOr(source, "wrap", WrapMode::ClampForever, loader));
        value.SetPostWrapMode(value.PreWrapMode());
    }
}

Json FieldTraits<Curve>::Inspect(const Curve& value)
{
    Json keys = Json::Array();
    for (const Keyframe& key : value.Keys())
        keys.Append(InspectVector(Vec4(key.time, key.value, key.inTangent, key.outTangent)));
    return keys;
}

void FieldTraits<Gradient>::Load(Gradient& value, const Json& source, Loader&)
{
    if (source.IsString()) {
        // A single key holds its colour at every time.
        value = Gradient({{0, LoadColor(source)}});
        return;
    }
    std::vector<Gradient::Key> keys;
    // Spreads entries without a time evenly over 0..1: three land on 0, 0.5 and 1. The lower limit
    // keeps a single entry from dividing by 0.
    const float spacing = 1 / std::max(static_cast<float>(source.Size()) - 1, 1.0f);
    for (const Json& key : source.AsArray()) {
        // A pair is a time and a colour; a colour given as a list has three or four numbers, so
        // the two can't be confused. Times may come in any order, since the Gradient sorts them.
        if (key.Size() == 2)
            keys.push_back({static_cast<float>(key[0].AsNumber()), LoadColor(key[1])});
        else
            keys.push_back({static_cast<float>(keys.size()) * spacing, LoadColor(key)});
    }
    value = Gradient(std::move(keys));
}

Json FieldTraits<Gradient>::Inspect(const Gradient& value)
{
    Json keys = Json::Array();
    // Writes the time even of evenly spaced keys, in the pair form that Load reads.
    for (const Gradient::Key& key : value.Keys())
        keys.Append(Json::Array({key.time, InspectField(key.color)}));
    return keys;
}

}  // namespace engine
