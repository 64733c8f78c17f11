/*
 * Checks authored objects and reports faults as exceptions that carry the object at fault. The two
 * Check functions gather their findings into one message and throw once at the end.
 * RunValidationCatchMultiple collects the exceptions of a whole batch before logging, so one bad
 * record does not hide the next.
 */
#include "base/Validation.h"

#include "engine/assets/MissingBehaviour.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

ValidationException::ValidationException(const std::string& message, Ref<Object> sourceObject,
                                         std::exception_ptr innerException)
    : std::runtime_error(message), m_SourceObject(std::move(sourceObject)), m_InnerException(std::move(innerException))
{
}

// make_exception_ptr stores a copy, so the inner exception may end its life after this call.
ValidationException::ValidationException(const std::string& message, Ref<Object> sourceObject,
                                         const ValidationException& innerException)
    : ValidationException(message, std::move(sourceObject), std::make_exception_ptr(innerException))
{
}

const ValidationException* ValidationException::InnerValidationException() const
{
    // An exception_ptr can only be examined by throwing it again; a fault of another kind ends in
    // the catch-all and gives null.
    try {
        if (m_InnerException)
            std::rethrow_exception(m_InnerException);
    } catch (const ValidationException& inner) {
        return &inner;  // m_InnerException keeps it alive
    } catch (...) {
    }
    return nullptr;
}

namespace {

std::string SourceName(const Ref<Object>& source)
{
    if (const Ref<ScenePart> part = source.As<ScenePart>())
        return part->Name();
    return source ? source->DebugName() : std::string();
}

}  // namespace

void ValidationUtility::CheckMissingMeshes(const Ref<ScenePart>& object)
{
    std::vector<Ref<MeshRenderer>> holders = object->GetComponentsInChildren<MeshRenderer>(Inactive::Include);
    // Drops the sound renderers, so that what remains is the list of faults.
    std::erase_if(holders,
                  [](const auto& holder) { return holder->SharedMesh() && holder->SharedMesh()->VertexCount() > 0; });
    if (holders.empty())
        return;
    // Names plain renderers before skinned ones, with the order inside each group kept.
    std::ranges::stable_partition(holders,
                                  [](const Ref<MeshRenderer>& holder) { return !holder.As<SkinnedMeshRenderer>(); });
    std::string names;
    for (const Ref<MeshRenderer>& holder : holders)
        names += holder->Name() + ", ";
    throw ValidationException(
        Format("[Art] Missing meshes: {0} on model: {1}. This can occur when an FBX is re-exported and the layers in "
               "Lightwave have changed or been renamed. Missing Meshes:\n{2}",
               holders.size(), object->Name(), names),
        object->GetObject());
}

void ValidationUtility::CheckMissingBehaviours(const Ref<ScenePart>& object)
{
    int count = 0;
    std::string names;
    // Going through transforms, not the MissingBehaviour components, counts an object once even if
    // it holds several.
    for (const Ref<Transform>& part : object->GetComponentsInChildren<Transform>(Inactive::Include)) {
        // Numbering starts at 0, so with three faults the last is numbered 2 while the message
        // counts 3.
        if (part->GetComponent<MissingBehaviour>())
            FormatTo(names, " {0:d3}.{1}\n", count++, part->Name());
    }
    if (count > 0)
        throw ValidationException(Format("Missing behaviours: {0} on: {1}\n{2}", count, object->Name(), names),
                                  object->GetObject());
}

bool ValidationUtility::IsTransformDescendant(const Ref<Transform>& root, const Ref<Transform>& target)
{
    // The root is dereferenced, so it must not be empty when there is a target.
    return target && target != root && target->IsChildOf(*root);
}

bool ValidationUtility::RunValidationCatchMultiple(std::span<IValidatable* const> records)
{
    std::vector<ValidationException> failures;
    for (IValidatable* record : records) {
        // The try is inside the loop so that the remaining records are still checked after a
        // failure.
        try {
            record->RunValidation();
        } catch (const ValidationException& failure) {
            failures.push_back(failure);
        }
    }
    // Reached only when no other kind of exception has escaped; in that case the failures gathered
    // so far are not logged.
    for (const ValidationException& failure : failures) {
        const Ref<Object>& source = failure.SourceObject();
        Log::Error(Format("Validation Exception: {0}\n Source:{1}", failure.what(), SourceName(source)), source.Get());
    }
    return failures.empty();
}

}  // namespace grumm
