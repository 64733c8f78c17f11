/*
 * Puts destruction off in two steps: Destroy queues an object with its due time for
 * DestroyThoseDue to end, and Bury keeps expired objects until FreeTheBuried deletes them.
 */
#include "engine/core/Object.h"

#include "engine/core/Describe.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Doomed {
    Ref<Object> object;
    double due;
};

Static<std::vector<Doomed>> s_Doomed;
Static<std::vector<std::unique_ptr<Object>>> s_Buried;

}  // namespace

DESCRIBE(Object) {}

void Object::Bury(std::unique_ptr<Object> object)
{
    s_Buried->push_back(std::move(object));
}

void Destroy(const Ref<Object>& object, float delay)
{
    if (object)
        s_Doomed->push_back({object, Time::PreciseNow() + delay});
}

void DestroyNow(const Ref<Object>& object)
{
    if (object)
        object->EndLife();
}

void DestroyThoseDue()
{
    // By index, since the hooks of one may doom more.
    for (size_t i = 0; i < s_Doomed->size(); ++i) {
        // Copied, because a hook that calls Destroy can make the vector reallocate.
        if (const Doomed doomed = (*s_Doomed)[i]; doomed.due <= Time::PreciseNow())
            Guarded(doomed.object.Get(), [&] { DestroyNow(doomed.object); });
    }
    // Entries whose object has already ended, as through DestroyNow, go too.
    std::erase_if(*s_Doomed, [](const Doomed& doomed) { return !doomed.object || doomed.due <= Time::PreciseNow(); });
}

void FreeTheBuried()
{
    // One at a time, since a destructor may bury more.
    while (!s_Buried->empty()) {
        // Destroyed only after pop_back, so a destructor that buries more finds the list settled.
        const std::unique_ptr<Object> last = std::move(s_Buried->back());
        s_Buried->pop_back();
    }
}

}  // namespace engine
