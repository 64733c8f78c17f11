/*
 * Gathers the notes of all probes in one string, in the order they happen, and describes the
 * fields and methods that scene texts and messages reach by name.
 */
#include "engine/scene/Probe.h"

namespace engine {

namespace {
Static<std::string> s_Story;
}

DESCRIBE(Probe)
{
    FIELD(m_Target);
    FIELD(m_Friend);
    FIELD(m_Calls);
    FIELD(m_Count);
    METHOD(Note);
    METHOD(Ping);
}

DESCRIBE(EarlyProbe)
{
    ORDER(-1);
}

std::string Probe::TakeStory()
{
    return std::exchange(*s_Story, {});
}

void Probe::Note(const std::string& what)
{
    *s_Story += (s_Story->empty() ? "" : " ") + Name() + "." + what;
    // Taken out of the map before it runs, so it runs once and may even destroy its own probe.
    if (const auto action = on.extract(what))
        action.mapped()();
}

Ref<Probe> ProbeAt(std::string_view name)
{
    for (const Ref<Probe>& probe : World::FindComponents<Probe>(Inactive::Include)) {
        if (probe->Name() == name)
            return probe;
    }
    return nullptr;
}

}  // namespace engine
