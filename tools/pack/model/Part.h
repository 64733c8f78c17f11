#pragma once

#include "pack/model/Solid.h"
#include "pack/source/Dice.h"
#include "pack/source/Node.h"

namespace pack {

// One copy of a part of a model while it is built: its keys, its luck, and the parts around it, from which it inherits.
class Part {
public:
    Part(const Node& keys, const Part* outer, Dice dice) : m_Keys(keys), m_Outer(outer), m_Dice(dice) {}

    const Node& Keys() const { return m_Keys; }
    const Node& operator[](std::string_view key) const { return m_Keys[key]; }
    // The value on this part, or else on the nearest one around it.
    const Node& Inherited(std::string_view key) const;
    // The nearest entry of that name in a section such as "palette", or null.
    const Node& LookUp(std::string_view section, std::string_view name) const;
    int Depth() const { return m_Outer ? m_Outer->Depth() + 1 : 0; }

    // Each purpose has luck of its own, so that adding one key does not reshuffle the others.
    Dice DiceFor(std::string_view purpose) const { return m_Dice.Fork(Dice(purpose).Below(SIZE_MAX)); }

    // Reads a palette name or hex digits, with an optional "*brightness".
    Color ReadColor(const Node& node) const;
    // The inherited "color". From a list, the part that gave it picks one.
    Color BaseColor() const;

private:
    Color NamedColor(std::string_view text, const Node& blame, std::vector<const Node*> followed) const;

    const Node& m_Keys;
    const Part* m_Outer;
    Dice m_Dice;
};

// One number stands for all the components.
Vec2 ReadVec2(const Node& node);
Vec3 ReadVec3(const Node& node, Vec3 fallback = Vec3(0));
// Three numbers, where one would be a slip.
Vec3 ReadPoint(const Node& node);
// Degrees about z, then x, then y, as in the game. One number turns about y.
Vec3 ReadAngles(const Node& node);
Quat FromAngles(Vec3 degrees);
// x, y or z, as 0, 1 or 2.
int ReadAxis(const Node& node, int fallback);

}  // namespace pack
