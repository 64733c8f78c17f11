/*
 * Turns the text and numbers of a part's keys into colours, vectors, rotations and axes. A key
 * missing on a part is sought on the parts around it, and colour names go through the same search
 * before they are read as hex digits. The free readers below need just the node they are given.
 */
#include "pack/model/Part.h"

#include <algorithm>
#include <charconv>

namespace pack {
namespace {

// Eight digits fill the 32 bits exactly, so the length test also rules out overflow. Six digits
// get a full alpha: "#ff8000" becomes ff8000ff, about (1, 0.5, 0, 1).
std::optional<Color> ParseHex(std::string_view text)
{
    text.remove_prefix(text.starts_with('#') ? 1 : 0);
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 6 && text.size() != 8) || std::from_chars(text.data(), end, bits, 16).ptr != end)
        return std::nullopt;
    if (text.size() == 6)
        bits = bits << 8 | 0xff;
    return Color(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.f;
}

}  // namespace

const Node& Part::Inherited(std::string_view key) const
{
    return m_Keys[key] || !m_Outer ? m_Keys[key] : m_Outer->Inherited(key);
}

const Node& Part::LookUp(std::string_view section, std::string_view name) const
{
    const Node& entry = m_Keys[section][name];
    return entry || !m_Outer ? entry : m_Outer->LookUp(section, name);
}

Color Part::ReadColor(const Node& node) const
{
    return NamedColor(node.Text(), node, {});
}

Color Part::NamedColor(std::string_view text, const Node& blame, std::vector<const Node*> followed) const
{
    // Splitting at the last star lets factors chain: "red*0.5*2" takes off the 2, then the 0.5.
    // Alpha keeps its value.
    if (const size_t star = text.rfind('*'); star != text.npos) {
        const std::optional<double> brightness = ParseNumber(text.substr(star + 1));
        if (!brightness)
            blame.Expected("a number after the *");
        return NamedColor(text.substr(0, star), blame, followed) * Color(Vec3(static_cast<float>(*brightness)), 1);
    }
    for (const char* section : {"recolor", "palette"}) {
        const Node& entry = LookUp(section, text);
        // An entry already followed is passed over, which ends cycles and lets a recolor build on
        // the palette: red as "red*0.5" finds itself used, then falls to the palette's red.
        if (entry && std::ranges::find(followed, &entry) == followed.end()) {
            followed.push_back(&entry);
            return NamedColor(entry.Text(), entry, followed);
        }
    }
    const std::optional<Color> color = ParseHex(text);
    if (!color)
        blame.Expected("a colour of the palette, or 6 or 8 hex digits");
    return *color;
}

Color Part::BaseColor() const
{
    const Part* giver = this;
    while (giver && !giver->m_Keys["color"])
        giver = giver->m_Outer;
    if (!giver)
        return Color(1);
    const auto choices = giver->m_Keys["color"].Items(1, SIZE_MAX);
    // The giver's dice make the choice, but the name is looked up from this part, so its own
    // palette and recolor still apply.
    return ReadColor(choices[giver->DiceFor("color").Below(choices.size())]);
}

Vec2 ReadVec2(const Node& node)
{
    if (node.IsScalar())
        return Vec2(node.Float());
    const auto items = node.Items(2, 2);
    return {items[0].Float(), items[1].Float()};
}

Vec3 ReadVec3(const Node& node, Vec3 fallback)
{
    return !node ? fallback : node.IsScalar() ? Vec3(node.Float()) : ReadPoint(node);
}

Vec3 ReadPoint(const Node& node)
{
    const auto items = node.Items(3, 3);
    return {items[0].Float(), items[1].Float(), items[2].Float()};
}

Vec3 ReadAngles(const Node& node)
{
    return node.IsScalar() ? Vec3(0, node.Float(), 0) : ReadVec3(node);
}

Quat FromAngles(Vec3 degrees)
{
    const Vec3 angles = radians(degrees);
    // The rightmost factor acts first. A turn of 90 about y takes +z to +x.
    return angleAxis(angles.y, Vec3(0, 1, 0)) * angleAxis(angles.x, Vec3(1, 0, 0)) * angleAxis(angles.z, Vec3(0, 0, 1));
}

int ReadAxis(const Node& node, int fallback)
{
    if (!node)
        return fallback;
    if (node.Text() != "x" && node.Text() != "y" && node.Text() != "z")
        node.Expected("x, y or z");
    return node.Text()[0] - 'x';
}

}  // namespace pack
