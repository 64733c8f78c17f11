/*
 * Gives the scene tests a component that notes each of its hooks in a story shared by all probes.
 * An action put in `on` under the noted word runs once, right after that note. TakeStory returns
 * the story and empties it.
 */
#pragma once

#include "support/WorldTest.h"

namespace engine {

// Writes down its hooks as "Name.hook", and runs whatever a test hangs on them.
class Probe : public Component {
    TYPE(Probe, Component);

public:
    static std::string TakeStory();
    void Note(const std::string& what);

    std::map<std::string, std::function<void()>> on;
    Ref<Transform> m_Target;
    Ref<Probe> m_Friend;
    std::vector<BoundCall> m_Calls;
    int m_Count = 0;

private:
    void OnCreated() override { Note("created"); }
    void OnActivated() override { Note("on"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDeactivated() override { Note("off"); }
    void OnDestroyed() override { Note("destroyed"); }
    void Ping() { Note("ping"); }
};

class EarlyProbe : public Probe {
    TYPE(EarlyProbe, Probe);
};

Ref<Probe> ProbeAt(std::string_view name);

}  // namespace engine
