#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class Tracked;

// An empty Ref was followed.
struct EmptyRefError : std::logic_error {
    using std::logic_error::logic_error;
};

// Authored data does not say what its reader expects. The message leads to the place: "Door: Spinner: m_Speed: ...".
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Logs the exception being handled, with the path of `culprit` when that is an object. For use in a catch block.
void ReportFault(const Tracked* culprit) noexcept;

// Runs `action`. What it throws costs an error line and goes no further.
template <class Action>
void Guarded(const Tracked* culprit, Action&& action) noexcept
{
    try {
        action();
    } catch (...) {
        ReportFault(culprit);
    }
}

// Runs `action`. What it throws comes out as a ContentError that begins with `place`.
template <class Action>
void Within(std::string_view place, Action&& action)
{
    try {
        action();
    } catch (const std::exception& fault) {
        throw ContentError(std::string(place) + ": " + fault.what());
    }
}

// A C++ type's name as the source spells it, namespace included.
std::string NameOf(const std::type_info& type);

}  // namespace engine
