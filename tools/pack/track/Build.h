#pragma once

#include "pack/source/Node.h"

#include <fmt/format.h>

// Writes documents in code:
//     Map({{"position", List({0, 1, 0})}, {"tag", "Wall"}})
namespace pack::build {

struct Value {
    Value(Node node) : m_Node(std::move(node)) {}
    Value(std::string text) : m_Node(Node::Scalar(std::move(text), true, {})) {}
    Value(const char* text) : Value(std::string(text)) {}
    template <class T>
    requires std::is_arithmetic_v<T> Value(T number) : m_Node(Node::Scalar(fmt::to_string(number), false, {})) {}

    Node m_Node;
};

inline Node List(std::initializer_list<Value> items = {})
{
    Node list(Node::Kind::List, {});
    for (const Value& item : items)
        list.Append(item.m_Node);
    return list;
}

inline void Put(Node& map, std::string key, Value value)
{
    map.Set(std::move(key), std::move(value.m_Node));
}

inline void Add(Node& list, Value item)
{
    list.Append(std::move(item.m_Node));
}

// Null values are left out.
inline Node Map(std::initializer_list<std::pair<std::string, Value>> entries = {})
{
    Node map(Node::Kind::Map, {});
    for (const auto& [key, value] : entries) {
        if (value.m_Node)
            Put(map, key, value);
    }
    return map;
}

// An object of a template that has one component.
inline Node Object(std::string component, Node fields = Map())
{
    return Map({{"components", Map({{std::move(component), std::move(fields)}})}});
}

// An object that only holds others.
inline Node Group(Node children)
{
    return Map({{"children", std::move(children)}});
}

}  // namespace pack::build
