#pragma once

#include "Prelude.h"

#include <exception>
#include <span>
#include <stdexcept>
#include <string>

namespace grumm {

// Says what is wrong with authored data, and which object is at fault.
class ValidationException : public std::runtime_error {
public:
    explicit ValidationException(const std::string& message, Ref<Object> sourceObject = {},
                                 std::exception_ptr innerException = {});
    ValidationException(const std::string& message, Ref<Object> sourceObject,
                        const ValidationException& innerException);

    // May be empty.
    const Ref<Object>& SourceObject() const { return m_SourceObject; }
    // Null unless the inner fault is one of this kind.
    const ValidationException* InnerValidationException() const;

private:
    Ref<Object> m_SourceObject;
    std::exception_ptr m_InnerException;
};

// The checks that authored records have in common. They look at inactive objects too.
namespace ValidationUtility {

// An authored record that can check itself.
class IValidatable {
public:
    virtual ~IValidatable() = default;
    // Throws a ValidationException at the first thing that is wrong.
    virtual void RunValidation() = 0;
};

// Throws when a renderer in or below the object has no mesh, or one without vertices.
void CheckMissingMeshes(const Ref<ScenePart>& object);
// Throws when an object in or below the object holds the slot of a component whose class the game lacks (the loader
// leaves a MissingBehaviour there), naming each such object once.
void CheckMissingBehaviours(const Ref<ScenePart>& object);
// The root is no descendant of itself.
bool IsTransformDescendant(const Ref<Transform>& root, const Ref<Transform>& target);

// Validates them all, then logs each failure. True when there was none. Any other kind of fault passes through.
bool RunValidationCatchMultiple(std::span<IValidatable* const> records);

}  // namespace ValidationUtility

using ValidationUtility::IValidatable;

}  // namespace grumm
