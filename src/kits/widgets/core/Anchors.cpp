/*
 * Loads, copies, visits and shows anchors, with one table of side names and members behind all
 * four, so that a side is handled alike everywhere. Loading turns the authored forms into a
 * fraction and an offset for each side. Copying and visiting take the shared target and each
 * side's own target through the mapper.
 */
#include "kits/widgets/core/Anchors.h"

namespace kits {
namespace {

struct Side {
    std::string_view name;
    std::optional<Anchor> Anchors::*anchor;
    // The fraction used when only an offset is authored: the target's same side, or its middle for
    // x and y.
    float fraction;
};

constexpr Side kSides[] = {
    {"left", &Anchors::left, 0}, {"bottom", &Anchors::bottom, 0}, {"right", &Anchors::right, 1},
    {"top", &Anchors::top, 1},   {"x", &Anchors::x, 0.5f},        {"y", &Anchors::y, 0.5f},
};

void LoadSide(Anchors& anchors, std::string_view name, const Json& source, Loader& loader)
{
    const Side* side = std::ranges::find(kSides, name, &Side::name);
    if (side == std::end(kSides))
        throw ContentError("expected to, fill, left, bottom, right, top, x or y");

    // Emplacing replaces what `fill` may have put here, including any target of the side's own.
    Anchor& anchor = (anchors.*side->anchor).emplace();
    // `top: -20` becomes fraction 1 and offset -20, while `x: [1, -40]` gives both itself.
    anchor.fraction = source.IsArray() ? LoadValue<float>(source.AsArray().at(0), loader) : side->fraction;
    anchor.offset = LoadValue<float>(source.IsArray() ? source.AsArray().at(1) : source, loader);
    if (source.Size() > 2)
        LoadField(anchor.target, source.AsArray()[2], loader);
}

}  // namespace

Anchors Anchors::ToSides(const Ref<Transform>& target, float left, float bottom, float right, float top)
{
    Anchors anchors;
    anchors.target = target;
    anchors.left = Anchor{0, left, {}};
    anchors.bottom = Anchor{0, bottom, {}};
    anchors.right = Anchor{1, right, {}};
    anchors.top = Anchor{1, top, {}};
    return anchors;
}

}  // namespace kits

namespace engine {

using kits::Anchors;

void FieldTraits<Anchors>::Load(Anchors& anchors, const Json& source, Loader& loader)
{
    anchors = {};
    if (const Json* fill = source.Find("fill")) {
        const auto inset = LoadValue<Vec2>(*fill, loader);
        // Offsets count to the right and up, so an inset is negative on the right and top: `fill:
        // 8` gives 8, 8, -8, -8.
        anchors = Anchors::ToSides({}, inset.x, inset.y, -inset.x, -inset.y);
    }
    // Since `fill` is applied before this loop, named sides win wherever they stand in the object:
    // `{left: 20, fill: 8}` has 20 on the left and 8 on the others.
    for (const Json::Member& entry : source.AsObject()) {
        Within(entry.first, [&] {
            if (entry.first == "to" && entry.second == Json("screen"))
                anchors.isToScreen = true;
            else if (entry.first == "to")
                LoadField(anchors.target, entry.second, loader);
            else if (entry.first != "fill")
                kits::LoadSide(anchors, entry.first, entry.second, loader);
        });
    }
}

void FieldTraits<Anchors>::Copy(Anchors& anchors, const Anchors& source, RefMapper& mapper)
{
    // The assignment brings over the numbers but also the source's references, so each target is
    // then copied again through the mapper.
    anchors = source;
    CopyField(anchors.target, source.target, mapper);
    for (const kits::Side& side : kits::kSides) {
        if (const auto& anchor = source.*side.anchor)
            CopyField((anchors.*side.anchor)->target, anchor->target, mapper);
    }
}

void FieldTraits<Anchors>::Visit(const Anchors& anchors, RefMapper& mapper)
{
    VisitField(anchors.target, mapper);
    for (const kits::Side& side : kits::kSides) {
        if (const auto& anchor = anchors.*side.anchor)
            VisitField(anchor->target, mapper);
    }
}

Json FieldTraits<Anchors>::Inspect(const Anchors& anchors)
{
    Json shown = Json::Object({{"to", anchors.isToScreen ? Json("screen") : InspectField(anchors.target)}});
    for (const kits::Side& side : kits::kSides) {
        if (const auto& anchor = anchors.*side.anchor)
            shown.Set(side.name, Json::Array({anchor->fraction, anchor->offset}));
    }
    return shown;
}

}  // namespace engine
