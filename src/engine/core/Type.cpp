#include "engine/core/Type.h"

#include "engine/core/Describe.h"
#include "engine/core/Find.h"

#include <fmt/format.h>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    std::vector<const Type*> all;
    std::unordered_multimap<std::string_view, const Type*> byName;
};

Registry& Types()
{
    static Registry registry;
    return registry;
}

template <class Member>
const Member* FindLastNamed(const std::vector<Member>& members, std::string_view name)
{
    return FindOrNull(std::views::reverse(members), name, &Member::name);
}

// A field's address is found in the same way for reading as for writing.
const void* AddressOf(const Type::Field& field, const void* instance)
{
    return field.address(const_cast<void*>(instance));
}

std::string Join(std::string_view what, std::string_view name)
{
    return what.empty() ? std::string(name) : fmt::format("{}.{}", what, name);
}

// Authored data holds a field's numbers as they stand, or in lists and maps.
void CheckNumbers(const Json& value, const Type::Range& range, const std::string& what)
{
    if (value.IsNumber() && !range.Holds(value.AsNumber()))
        throw ContentError(range.Problem(what, value.AsNumber()));
    if (value.IsArray()) {
        for (size_t i = 0; i < value.AsArray().size(); ++i)
            CheckNumbers(value.AsArray()[i], range, fmt::format("{}[{}]", what, i));
    }
    if (value.IsObject()) {
        for (const Json::Member& member : value.AsObject())
            CheckNumbers(member.second, range, Join(what, member.first));
    }
}

}  // namespace

DESCRIBE(Record) {}

std::string Type::Range::Problem(std::string_view what, double value) const
{
    return fmt::format("{} is {}, but must lie in {} to {}", what, value, min, max);
}

std::string Type::Range::Problem(std::string_view what, float value) const
{
    return fmt::format("{} is {}, but must lie in {} to {}", what, value, min, max);
}

Type::Field& Type::Field::Within(double low, double high)
{
    if (!holdsNumbers || !(low <= high))
        throw std::logic_error(fmt::format("{} cannot hold only the numbers from {} to {}", name, low, high));
    range = Range{low, high};
    return *this;
}

Type::Type(std::string_view name, const std::type_info& info, const Type* base)
    : m_Name(name), m_QualifiedName(NameOf(info)), m_Base(base)
{
    if (base) {
        m_Fields = base->m_Fields;
        m_Methods = base->m_Methods;
        m_Order = base->m_Order;
    }
}

bool Type::Register(const Type& type)
{
    Types().all.push_back(&type);
    Types().byName.emplace(type.m_Name, &type);
    if (type.m_QualifiedName != type.m_Name)
        Types().byName.emplace(type.m_QualifiedName, &type);
    return true;
}

const Type* Type::Find(std::string_view name)
{
    const auto [first, end] = Types().byName.equal_range(name);
    if (first == end)
        return nullptr;
    if (const auto second = std::next(first); second != end)
        throw ContentError(fmt::format("\"{}\" may be {} or {}", name, first->second->m_QualifiedName,
                                       second->second->m_QualifiedName));
    return first->second;
}

std::span<const Type* const> Type::All()
{
    return Types().all;
}

const Type::Field* Type::FindField(std::string_view name) const
{
    return FindLastNamed(m_Fields, name);
}

const Type::Method* Type::FindMethod(std::string_view name) const
{
    return FindLastNamed(m_Methods, name);
}

std::unique_ptr<Record> Type::Create() const
{
    if (!m_Create)
        throw ContentError(fmt::format("a {} cannot be made: it is abstract or has no default constructor", m_Name));
    return std::unique_ptr<Record>(m_Create());
}

void Type::LoadFields(void* instance, const Json& source, Loader& loader) const
{
    if (source.IsNull())
        return;
    for (const Json::Member& member : source.AsObject()) {
        const Field* field = FindField(member.first);
        if (field && field->range)
            CheckNumbers(member.second, *field->range, member.first);
        if (field)
            Within(member.first, [&] { field->codec->load(field->address(instance), member.second, loader); });
        else if (member.first != "type")
            throw ContentError(fmt::format("{} has no field \"{}\"", m_Name, member.first));
    }
}

void Type::CopyFields(void* instance, const void* source, RefMapper& mapper) const
{
    for (const Field& field : m_Fields)
        field.codec->copy(field.address(instance), AddressOf(field, source), mapper);
}

void Type::VisitFields(const void* instance, RefMapper& mapper) const
{
    for (const Field& field : m_Fields)
        field.codec->visit(AddressOf(field, instance), mapper);
}

Json Type::InspectFields(const void* instance) const
{
    Json values = Json::Object();
    for (const Field& field : m_Fields)
        values.Set(field.name, field.codec->inspect(AddressOf(field, instance)));
    return values;
}

std::string Type::RangeProblem(const void* instance, std::string_view what) const
{
    for (const Field& field : m_Fields) {
        const Range* range = field.range ? &*field.range : nullptr;
        if (std::string problem = field.codec->rangeProblem(AddressOf(field, instance), range, Join(what, field.name));
            !problem.empty())
            return problem;
    }
    return {};
}

std::string RangeProblem(const Record& record)
{
    return record.GetType().RangeProblem(&record, record.GetType().Name());
}

void detail::CheckArgumentCount(size_t given, size_t expected)
{
    if (given != expected)
        throw std::invalid_argument(fmt::format("A method of {} parameters was given {} arguments", expected, given));
}

}  // namespace engine
