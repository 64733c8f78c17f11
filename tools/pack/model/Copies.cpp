/*
 * Turns the keys of a part into a list of placements with tints. The stages feed each other in a
 * fixed order: places, repeat, scatter, ring, and jitter last. Each of the first four passes on
 * its input or multiplies it, so two places with "repeat: 3" and "ring: 4" make 24 copies. Random
 * draws are taken in a fixed sequence, so reordering them changes the result.
 */
#include "pack/model/Copies.h"

#include <algorithm>

namespace pack {
namespace {

using Placements = std::vector<Placement>;

// Limits each key by itself, not the product of the stages. A grid of "repeat" has a limit of 256
// for each axis instead.
constexpr int kMostCopies = 4096;

Vec3 SignedVector(Dice& dice)
{
    // Braces fix the order of the draws as x, y, z; arguments in parentheses could be evaluated in
    // any order.
    return {dice.Signed(), dice.Signed(), dice.Signed()};
}

Placements Places(const Part& part)
{
    if (part["at"] && part["on"])
        part["on"].Fail("expected 'at' or 'on', not both");
    const Node& at = part["on"] ? part["on"] : part["at"];
    const Placement base{Vec3(0), FromAngles(ReadAngles(part["turn"])), ReadVec3(part["scale"], Vec3(1))};
    // A scale of 0 on one axis is enough to fail, since moving a solid divides its normals by the
    // scale.
    if (any(equal(base.m_Scale, Vec3(0))))
        part["scale"].Expected("a scale other than 0");
    if (!at)
        return {base};
    Placements places;
    // The first item tells the two forms apart: [[0, 0, 0], [2, 0, 0]] is two places, while [2, 0,
    // 0] is one point, wrapped in a span of one.
    for (const Node& place : at.Items(1, kMostCopies).front().IsList() ? at.Items() : std::span(&at, 1))
        places.push_back({ReadPoint(place), base.m_Rotation, base.m_Scale});
    return places;
}

// The offsets of a row of "repeat: n", or of a grid of "repeat: [x, y, z]".
std::vector<Vec3> RepeatOffsets(const Part& part)
{
    const Vec3 step = part["step"] ? ReadPoint(part["step"]) : Vec3(0);
    std::vector<Vec3> offsets;
    if (!part["repeat"].IsList()) {
        // Without "repeat" this gives one zero offset, which keeps the original; "repeat: 0" gives
        // no copies at all.
        for (int i = 0; i < part["repeat"].IntegerOr(1, 0, kMostCopies); ++i)
            offsets.push_back(step * static_cast<float>(i));
        return offsets;
    }
    const auto counts = part["repeat"].Items(3, 3);
    const int across = counts[0].Integer(1, 256), up = counts[1].Integer(1, 256), along = counts[2].Integer(1, 256);
    // x runs fastest, then y, then z: in a grid of [3, 2, 2], i = 7 is the cell (1, 0, 1).
    for (int i = 0; i < across * up * along; ++i)
        offsets.push_back(step * Vec3(i % across, i / across % up, i / across / up));
    return offsets;
}

Placements Repeat(const Placements& originals, const Part& part)
{
    const std::vector<Vec3> offsets = RepeatOffsets(part);
    const Quat spin = FromAngles(ReadAngles(part["spin"]));
    const Vec3 growth = ReadVec3(part["grow"], Vec3(1));
    Placements copies;
    // Taken by value, since spin and growth build up in it and must start afresh for each
    // original. The first copy is stored before either applies: "grow" of 0.5 gives scales of 1,
    // 0.5 and 0.25.
    for (Placement copy : originals) {
        for (const Vec3 offset : offsets) {
            copies.push_back({copy.m_Position + offset, copy.m_Rotation, copy.m_Scale});
            copy.m_Rotation = spin * copy.m_Rotation;
            copy.m_Scale *= growth;
        }
    }
    return copies;
}

Vec3 RandomSpot(const Node& scatter, Dice& dice)
{
    if (const Node& area = scatter["area"]) {
        const bool box = area.Items().size() == 3;
        return SignedVector(dice) * (box ? ReadPoint(area) : Vec3(ReadVec2(area).x, 0, ReadVec2(area).y)) / 2.f;
    }
    const auto radii = scatter.Required("radius").Items(1, 2);
    const float inner = radii.size() > 1 ? radii.front().Float() : 0, outer = radii.back().Float();
    // Mixing the squares spreads spots evenly over the area instead of crowding the middle. For
    // radii of 1 and 3, a draw of 0.5 gives the root of 5, about 2.24, with half the ring's area
    // on either side.
    const float reach = std::sqrt(glm::mix(inner * inner, outer * outer, dice.Unit()));
    return FromAngles({0, 360 * dice.Unit(), 0}) * Vec3(0, 0, reach);
}

// Each spot is the roomiest of a few tries, which spreads the copies without a pattern and without clumps.
std::vector<Vec3> ScatterSpots(const Node& scatter, Dice& dice)
{
    scatter.AllowOnly("count area radius even");
    const int count = scatter.Required("count").Integer(0, kMostCopies);
    const int tries = scatter["even"].BoolOr(true) ? 6 : 1;
    std::vector<Vec3> spots;
    const auto room = [&](Vec3 spot) {
        float nearest = std::numeric_limits<float>::max();
        for (const Vec3 other : spots)
            nearest = std::min(nearest, distance(spot, other));
        return nearest;
    };
    for (int i = 0; i < count; ++i) {
        std::vector<Vec3> candidates(tries);
        std::ranges::generate(candidates, [&] { return RandomSpot(scatter, dice); });
        // For the first spot all candidates have equal room, and the first of them is taken. Room
        // is measured only to spots of the same original.
        spots.push_back(std::ranges::max(candidates, {}, room));
    }
    return spots;
}

Placements Scatter(const Placements& originals, const Part& part)
{
    if (!part["scatter"])
        return originals;
    // One dice serves all originals and runs on between them, so each gets its own pattern.
    Dice dice = part.DiceFor("scatter");
    Placements copies;
    for (const Placement& original : originals) {
        for (const Vec3 spot : ScatterSpots(part["scatter"], dice))
            copies.push_back({original.m_Position + spot, original.m_Rotation, original.m_Scale});
    }
    return copies;
}

// "ring: count", "[count, axis]", or "[count, axis, degrees]" for a fan centred on the original.
Placements Ring(const Placements& originals, const Part& part)
{
    if (!part["ring"])
        return originals;
    const auto items = part["ring"].Items(1, 3);
    const int count = items[0].Integer(1, kMostCopies);
    const bool fan = items.size() > 2;
    // A full ring divides by the count, so the last copy does not land on the first: 4 copies
    // stand at 0, 90, 180 and 270. A fan reaches both ends: 3 copies over 90 degrees stand at -45,
    // 0 and 45. A fan of one gets angle 0, and max avoids dividing by 0.
    const float step = fan ? items[2].Float() / std::max(count - 1, 1) : 360.f / count;
    Placements copies;
    for (int i = 0; i < count; ++i) {
        Vec3 angles{0};
        angles[items.size() > 1 ? ReadAxis(items[1], 1) : 1] = step * (i - (fan ? (count - 1) / 2.f : 0));
        const Quat turn = FromAngles(angles);
        // Turns the position about the origin, so an original at the origin only spins in place.
        for (const Placement& original : originals)
            copies.push_back({turn * original.m_Position, turn * original.m_Rotation, original.m_Scale});
    }
    return copies;
}

Copy Jittered(Placement placement, const Node& jitter, Dice& dice)
{
    jitter.AllowOnly("at turn scale tint");
    // All draws are made whether or not their key is present, 13 for each copy, so adding one key
    // leaves the draws of the others as they were.
    placement.m_Position += ReadVec3(jitter["at"]) * SignedVector(dice);
    placement.m_Rotation = FromAngles(ReadAngles(jitter["turn"]) * SignedVector(dice)) * placement.m_Rotation;
    const Vec3 stretch = SignedVector(dice);
    // A single number scales all axes by the same draw and keeps the proportions; a list gives
    // each axis its own.
    placement.m_Scale *= 1.f + ReadVec3(jitter["scale"]) * (jitter["scale"].IsList() ? stretch : Vec3(stretch.x));
    // Each channel strays by its own draw at 0.4 strength, on top of one draw that all three
    // share.
    const Vec3 hue = SignedVector(dice) * 0.4f;
    return {placement, Color(1.f + jitter["tint"].FloatOr(0) * (hue + dice.Signed()), 1)};
}

}  // namespace

std::vector<Copy> PlanCopies(const Part& part)
{
    Dice dice = part.DiceFor("jitter");
    std::vector<Copy> copies;
    // Ring returns by value, which keeps the list alive for the loop; a reference into the inner
    // results could dangle.
    for (const Placement& placement : Ring(Scatter(Repeat(Places(part), part), part), part))
        copies.push_back(Jittered(placement, part["jitter"], dice));
    return copies;
}

}  // namespace pack
