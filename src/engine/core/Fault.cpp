/*
 * Turns the exception in flight into a log entry, and C++ type information into readable names for
 * the messages of the errors thrown here.
 */
#include "engine/core/Fault.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <cxxabi.h>
#include <fmt/format.h>
#include <memory>

namespace engine {

namespace {

void LogCurrentException(const Object* context)
{
    try {
        // Rethrowing is how the type of the current exception is found. With none being handled,
        // this would end the program.
        throw;
    } catch (const std::exception& fault) {
        Log::Exception(fault, context);
    } catch (...) {
        Log::Exception(std::runtime_error("Something was thrown that is no exception"), context);
    }
}

}  // namespace

void ReportFault(const Tracked* culprit) noexcept
{
    try {
        // A culprit that is null or no Object gives a null context.
        LogCurrentException(dynamic_cast<const Object*>(culprit));
    } catch (...) {
        // A listener of the log threw in turn, and there is nobody left to tell.
    }
}

std::string NameOf(const std::type_info& type)
{
    // The demangler allocates its result with malloc, hence std::free. On failure it returns null
    // and the mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

void detail::ThrowEmptyRef(const std::type_info& pointerType)
{
    std::string name = NameOf(pointerType);
    // Drops the "*" that ends a pointer type's name.
    name.pop_back();
    throw EmptyRefError(fmt::format("Followed an empty Ref<{}>", name));
}

void detail::ThrowUntracked(const std::type_info& type)
{
    throw std::logic_error(fmt::format("A {} cannot be referred to: it does not derive from Tracked", NameOf(type)));
}

}  // namespace engine
