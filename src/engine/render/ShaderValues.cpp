/*
 * Stores shader values by name, in one table for each type, and reads them with a fallback for
 * names never set. The setters also note whether anything really changed, in a flag that is raised
 * here but not lowered. The globals are one shared set of such values, with a separate table of
 * keywords.
 */
#include "engine/render/ShaderValues.h"

#include "engine/core/Static.h"

namespace engine {
namespace {

// The transparent comparison lets a string_view be looked up without first building a std::string.
template <class T>
using Table = std::map<std::string, T, std::less<>>;

Static<ShaderValues> s_Globals;
Static<Table<bool>> s_Keywords;

template <class T>
T Lookup(const Table<T>& table, std::string_view name, T unset)
{
    const auto found = table.find(name);
    return found == table.end() ? unset : found->second;
}

// Answers whether that changed anything.
template <class T>
bool Store(Table<T>& table, std::string_view name, const T& value)
{
    const auto found = table.find(name);
    // A new name counts as a change, even when its value equals the fallback that readers got
    // before.
    if (found == table.end())
        return table.emplace(name, value).second;
    // Writes the new value and compares the old one with it: storing 2 over 2 answers false, 3
    // over 2 true.
    return std::exchange(found->second, value) != value;
}

}  // namespace

// A name with only a texture offset or scale does not count. The tables are separate, so one name
// can hold a float and a colour at once.
bool ShaderValues::HasProperty(std::string_view name) const
{
    return m_Floats.contains(name) || m_Vectors.contains(name) || m_Colors.contains(name) || m_Textures.contains(name);
}

float ShaderValues::GetFloat(std::string_view name, float unset) const
{
    return Lookup(m_Floats, name, unset);
}

Vec4 ShaderValues::GetVector(std::string_view name, Vec4 unset) const
{
    return Lookup(m_Vectors, name, unset);
}

Color ShaderValues::GetColor(std::string_view name, Color unset) const
{
    return Lookup(m_Colors, name, unset);
}

Ref<Texture> ShaderValues::GetTexture(std::string_view name) const
{
    return Lookup(m_Textures, name, {});
}

Vec2 ShaderValues::GetTextureOffset(std::string_view name) const
{
    return Lookup(m_TextureOffsets, name, Vec2(0));
}

Vec2 ShaderValues::GetTextureScale(std::string_view name) const
{
    // Unset, the scale is 1 and the offset 0, which leaves the UVs as they are.
    return Lookup(m_TextureScales, name, Vec2(1));
}

void ShaderValues::SetFloat(std::string_view name, float value)
{
    // `|=` evaluates both sides, so the value is stored even when the flag is already up, and an
    // equal value does not clear an earlier change.
    m_HasChanged |= Store(m_Floats, name, value);
}

void ShaderValues::SetVector(std::string_view name, Vec4 value)
{
    m_HasChanged |= Store(m_Vectors, name, value);
}

void ShaderValues::SetColor(std::string_view name, Color value)
{
    m_HasChanged |= Store(m_Colors, name, value);
}

void ShaderValues::SetTexture(std::string_view name, const Ref<Texture>& texture)
{
    m_HasChanged |= Store(m_Textures, name, texture);
}

void ShaderValues::SetTextureOffset(std::string_view name, Vec2 offset)
{
    m_HasChanged |= Store(m_TextureOffsets, name, offset);
}

void ShaderValues::SetTextureScale(std::string_view name, Vec2 scale)
{
    m_HasChanged |= Store(m_TextureScales, name, scale);
}

ShaderValues& ShaderGlobals::Values()
{
    return *s_Globals;
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword)
{
    // A keyword that was never set is off.
    return Lookup(*s_Keywords, keyword, false);
}

void ShaderGlobals::SetKeyword(std::string_view keyword, bool enabled)
{
    // The answer is dropped, so switching a keyword does not mark the global values as changed.
    Store(*s_Keywords, keyword, enabled);
}

}  // namespace engine
