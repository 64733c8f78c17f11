/*
 * Keeps a list of calls and runs them in the order they were added. A call is either a bound call,
 * which can be loaded, shown and remapped, or a callback from code. Entries are shared and
 * constant, so a run can work from its own list while handlers change the original. Calls that are
 * no longer alive are not counted, and go at the next insertion.
 */
#include "kits/widgets/core/Handlers.h"

#include "engine/core/Scratch.h"

namespace kits {
namespace {

bool IsAlive(const Handlers::Call& call)
{
    return std::visit([](const auto& bound) { return bool(bound); }, call);
}

const Tracked* TargetOf(const Handlers::Call& call)
{
    const auto* bound = std::get_if<BoundCall>(&call);
    return bound ? bound->target.Get() : std::get<Callback<>>(call).Culprit();
}

bool IsOwnerCopied(const Handlers::Call& call, RefMapper& mapper)
{
    auto* owner = dynamic_cast<Object*>(const_cast<Tracked*>(TargetOf(call)));
    // The mapper gives back the same object when it is not part of what is being copied.
    return owner && &mapper.Map(*owner) != owner;
}

}  // namespace

void Handlers::Set(Call call)
{
    Clear();
    Add(std::move(call));
}

void Handlers::Remove(const Call& call)
{
    std::erase_if(m_Entries, [&](const auto& entry) { return entry->call == call; });
}

int Handlers::Count() const
{
    return static_cast<int>(std::ranges::count_if(m_Entries, IsAlive, &Entry::call));
}

std::vector<BoundCall> Handlers::BoundCalls() const
{
    std::vector<BoundCall> calls;
    for (const auto& entry : m_Entries) {
        if (const auto* bound = std::get_if<BoundCall>(&entry->call); bound && *bound)
            calls.push_back(*bound);
    }
    return calls;
}

void Handlers::Run()
{
    Scratch<std::shared_ptr<const Entry>> due;
    // Handlers may add, remove or clear while the list runs. An entry removed meanwhile is still
    // called in this run, and an added one waits for the next.
    due.assign(m_Entries.begin(), m_Entries.end());
    // One-time entries go before the calls, so that a nested run does not repeat them and a
    // handler can add itself again.
    std::erase_if(m_Entries, [](const auto& entry) { return entry->isOnce; });
    for (const auto& entry : due)
        Guarded(TargetOf(entry->call), [&] { std::visit([](const auto& call) { call(); }, entry->call); });
}

void Handlers::Insert(Call call, bool isOnce)
{
    std::erase_if(m_Entries, [](const auto& entry) { return !IsAlive(entry->call); });
    // A call already in the list is not added twice, and the existing entry keeps its own one-time
    // setting.
    if (IsAlive(call) && std::ranges::none_of(m_Entries, [&](const auto& entry) { return entry->call == call; }))
        m_Entries.push_back(std::make_shared<const Entry>(Entry{std::move(call), isOnce}));
}

}  // namespace kits

namespace engine {

using kits::Handlers;

void FieldTraits<Handlers>::Load(Handlers& handlers, const Json& source, Loader& loader)
{
    handlers.Clear();
    // A single call may be authored without a list around it.
    for (const Json& call : source.IsArray() ? source.AsArray() : Json::Elements{source})
        handlers.Add(LoadValue<BoundCall>(call, loader));
}

void FieldTraits<Handlers>::Copy(Handlers& handlers, const Handlers& source, RefMapper& mapper)
{
    handlers.Clear();
    for (const auto& entry : source.m_Entries) {
        if (const auto* bound = std::get_if<BoundCall>(&entry->call)) {
            BoundCall copy;
            CopyField(copy, *bound, mapper);
            handlers.Insert(std::move(copy), entry->isOnce);
        } else if (!kits::IsOwnerCopied(entry->call, mapper)) {
            // A callback cannot be pointed at a new owner. It is shared with the copy only if its
            // owner stays outside the copying; otherwise the copy would call the source's owner.
            handlers.m_Entries.push_back(entry);
        }
    }
}

void FieldTraits<Handlers>::Visit(const Handlers& handlers, RefMapper& mapper)
{
    for (const auto& entry : handlers.m_Entries) {
        if (const auto* bound = std::get_if<BoundCall>(&entry->call))
            VisitField(*bound, mapper);
    }
}

Json FieldTraits<Handlers>::Inspect(const Handlers& handlers)
{
    return InspectField(handlers.BoundCalls());
}

}  // namespace engine
