#pragma once

#include "engine/core/Json.h"

namespace engine {

// Reaches the native plug-ins of a phone. Only such a host has it: ask Host::Find.
class Plugins {
public:
    virtual ~Plugins() = default;

    // Runs a static method, on the thread that the platform wants, and gives its result or null. Throws when it fails.
    virtual Json Call(std::string_view className, std::string_view method, const Json::Elements& arguments) = 0;
};

}  // namespace engine
