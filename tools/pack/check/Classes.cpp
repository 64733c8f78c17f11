/*
 * Reads the descriptions of classes and wire records from one YAML file into lookup tables, then
 * answers questions about them by name. Load fills the tables in passes and hands out a shared
 * const object, which the finders only read. Some tables hold pointers to classes stored in the
 * same object, so what Find returns is valid only while that object lives. Nearest and Suggest use
 * none of the tables: they turn a misspelt name and a list of candidates into a hint for an error
 * message.
 */
#include "pack/check/Classes.h"

#include "pack/source/Yaml.h"

#include <algorithm>
#include <set>

namespace pack {

// Climbs the chain of bases and compares addresses, not names, so both classes must come from the
// same Classes object. A class counts as its own kind: the first step compares it with itself.
bool Classes::Class::IsA(const Class& other) const
{
    for (const Class* type = this; type; type = type->m_Base) {
        if (type == &other)
            return true;
    }
    return false;
}

std::shared_ptr<const Classes> Classes::Load(const Path& file)
{
    const std::optional<std::string> text = ReadFile(file);
    if (!text)
        throw std::runtime_error("cannot read the class descriptions in " + file.string());
    const Node root = ParseYaml(*text, file.string());
    auto classes = std::make_shared<Classes>();
    classes->m_File = file;
    classes->m_LayerShape = root.Required("layer");
    std::map<std::string, std::string> bases;
    for (const Node& about : root.Required("classes").Items()) {
        const std::string& name = about.Required("name").Text();
        // Keyed by qualified name, so two classes with one short name get an entry each, while
        // m_Uses counts 2 for that short name.
        Class& type = classes->m_ByName[about.Required("qualified").Text()];
        type.m_Name = name;
        type.m_IsComponent = about["component"].BoolOr(false);
        type.m_IsAsset = about["asset"].BoolOr(false);
        for (const Node& field : about["fields"].Entries())
            type.m_Fields[field.Key()] = {field.Required("shape"), field["names"].TextOr(""), field["range"]};
        for (const Node& method : about["methods"].Items())
            type.m_Methods.push_back(method.Text());
        // Kept as text for now: the base may be described further down the file, and Find needs
        // finished tables.
        if (about["base"])
            bases[about.Required("qualified").Text()] = about["base"].Text();
        ++classes->m_Uses[name];
    }
    for (const Node& record : root["wire"].Entries()) {
        WireRecord& wire = classes->m_Wire[record.Key()];
        for (const Node& field : record["fields"].Items())
            wire.m_Fields.push_back(field.Text());
        for (const Node& type : record["types"].Entries())
            wire.m_Types[type.Key()] = type.Text();
        wire.m_Kind = record["kind"].TextOr("");
        for (const Node& held : record["records"].Entries())
            wire.m_Records[held.Key()] = held.Text();
        classes->m_WireTags.push_back(record.Key());
    }
    for (const Node& icon : root["storeIcons"].Entries())
        classes->m_StoreIcons[icon.Key()] = icon.Text();
    for (const Node& text : root["storeTexts"].Entries())
        classes->m_StoreTexts[text.Key()] = text.Text();
    // The set drops the repeats, such as a method that a class and its heirs all list, and leaves
    // m_Methods sorted.
    std::set<std::string> methods;
    for (auto& [qualified, type] : classes->m_ByName) {
        // A std::map never moves its elements, so these addresses hold. They point into this very
        // object: a copy of it would still point into the original.
        classes->m_ByQualifiedName[qualified] = &type;
        methods.insert(type.m_Methods.begin(), type.m_Methods.end());
    }
    classes->m_Methods.assign(methods.begin(), methods.end());
    // A pass of its own, because Find reads m_ByQualifiedName, which the loop above must have
    // completed. A base that Find cannot settle leaves m_Base null, and IsA ends its climb there.
    for (auto& [qualified, type] : classes->m_ByName) {
        if (const auto base = bases.find(qualified); base != bases.end())
            type.m_Base = classes->Find(base->second);
    }
    return classes;
}

const Classes::Class* Classes::Find(std::string_view name) const
{
    if (const auto found = m_ByQualifiedName.find(name); found != m_ByQualifiedName.end())
        return found->second;
    // A short name counts only when exactly one class bears it, so the scan below can take its
    // first match.
    if (const auto uses = m_Uses.find(name); uses == m_Uses.end() || uses->second != 1)
        return nullptr;
    for (const auto& [qualified, type] : m_ByName) {
        if (type.m_Name == name)
            return &type;
    }
    return nullptr;
}

const Classes::WireRecord* Classes::FindWire(std::string_view tag) const
{
    const auto found = m_Wire.find(tag);
    return found == m_Wire.end() ? nullptr : &found->second;
}

std::string Classes::StoreText(const std::string& generated) const
{
    const auto found = m_StoreTexts.find(generated);
    return found == m_StoreTexts.end() ? generated : found->second;
}

std::string Classes::StoreIcon(const std::string& generated) const
{
    const auto found = m_StoreIcons.find(generated);
    return found == m_StoreIcons.end() ? generated : found->second;
}

std::vector<std::string> Classes::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, uses] : m_Uses)
        names.push_back(name);
    return names;
}

namespace {

// The Levenshtein distance, ignoring case, kept in one row instead of a table. "Teir" to "Tier" is
// 2: two letters are replaced.
size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal of the next column, so it is saved before being
            // overwritten.
            const size_t above = row[j];
            const bool same = std::tolower(a[i - 1]) == std::tolower(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string Nearest(std::string_view name, const std::vector<std::string>& candidates)
{
    // The limit grows with the name: 2 for up to 8 letters, 4 for 12.
    const size_t near = std::max<size_t>(2, name.size() / 3);
    std::string best;
    // One above the limit, so a distance equal to the limit still passes the strict comparison
    // below; among equals the first candidate stays.
    size_t bestDistance = near + 1;
    for (const std::string& candidate : candidates) {
        // Those far apart in length cannot be near.
        if (candidate.size() + near < name.size() || name.size() + near < candidate.size())
            continue;
        if (const size_t distance = Distance(name, candidate); distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::string Suggest(std::string_view name, const std::vector<std::string>& candidates)
{
    const std::string nearest = Nearest(name, candidates);
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

}  // namespace pack
