/*
 * Turns the values of the device store into texts that name their type, and writes them to a file
 * as one JSON object. WriteLastWords describes the saved values every time, and the whole store
 * only during a save.
 */
#include "sim/SavedValues.h"

#include <fmt/format.h>
#include <fstream>

namespace grumm::sim {

namespace {

std::string Describe(const DeviceStore::Value& value)
{
    if (const int* number = std::get_if<int>(&value))
        return fmt::format("int {}", *number);
    // Hexadecimal spells the float out without rounding, so two that differ in the last bit stay
    // different.
    if (const float* number = std::get_if<float>(&value))
        return fmt::format("float {:a}", *number);
    return "text " + std::get<std::string>(value);
}

}  // namespace

Json DescribeValues(const DeviceStore::Values& values)
{
    Json described = Json::Object();
    for (const auto& [key, value] : values)
        described.Set(key, Describe(value));
    return described;
}

void WriteLastWords(const std::string& path, const DeviceStore& store, bool inStore)
{
    const Json words = Json::Object({{"in_store", inStore},
                                     {"saved", DescribeValues(store.SavedValues())},
                                     {"saving", inStore ? DescribeValues(store.All()) : Json()}});
    // The temporary stream is flushed and closed within this statement, before the function
    // returns.
    std::ofstream(path) << words.Dump() << std::endl;
}

}  // namespace grumm::sim
