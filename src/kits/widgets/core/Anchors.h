#pragma once

#include "Prelude.h"

namespace kits {

// Ties one side of an element to a line across its target.
struct Anchor {
    float fraction = 0;     // from the target's left or bottom (0) to its right or top (1)
    float offset = 0;       // units to the right or up from there
    Ref<Transform> target;  // empty for the target of all sides
};

// What an element's place and size follow. With both sides of an axis tied it stretches; with one, or with its origin
// tied, it moves and keeps its size. Authored as
//     {fill: 8}                          all four sides, 8 inside those of the widget or panel above
//     {to: screen, top: -20, left: 20}   a number is an offset from the target's same side
//     {to: Title, left: [1, 10]}         [fraction, offset], or [fraction, offset, Target] for this side alone
//     {x: [1, -40], y: 0}                the origin; a number is an offset from the target's middle
struct Anchors {
    // Empty for the nearest element above. An object without an element counts as a point.
    Ref<Transform> target;
    bool isToScreen = false;
    std::optional<Anchor> left, bottom, right, top, x, y;

    // Each side to the same side of `target`, with these offsets.
    static Anchors ToSides(const Ref<Transform>& target, float left = 0, float bottom = 0, float right = 0,
                           float top = 0);

    bool IsEmpty() const { return !(left || bottom || right || top || x || y); }
};

}  // namespace kits

template <>
struct engine::FieldTraits<kits::Anchors> {
    static void Load(kits::Anchors& anchors, const Json& source, Loader& loader);
    static void Copy(kits::Anchors& anchors, const kits::Anchors& source, RefMapper& mapper);
    static void Visit(const kits::Anchors& anchors, RefMapper& mapper);
    static Json Inspect(const kits::Anchors& anchors);
};
