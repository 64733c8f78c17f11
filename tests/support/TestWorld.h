#pragma once

#include "Prelude.h"
#include "engine/assets/Resources.h"
#include "host/headless/HeadlessHost.h"

namespace engine {

// A world on a headless host. Its resources are the game's packed content, with tests/content laid over it.
class TestWorld : private LogSink {
public:
    TestWorld();
    ~TestWorld() override;

    void RunFrames(int count = 1, float delta = HeadlessHost::kFrameSeconds);
    void RunSeconds(float seconds);
    // Runs frames until `condition` holds; false when it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10);
    // Quits, and begins a new world on the same host: saves and mounted files stay.
    void Restart();

    // A template from YAML text; and a live object, called `name`, from the same. The text has no includes.
    Ref<SceneObject> MakeTemplate(std::string_view yaml, std::string_view name = "Template");
    Ref<SceneObject> Spawn(std::string_view yaml, std::string_view name = "Object");
    // A new object with one component, whose fields are the YAML map `fields`.
    template <class T>
    Ref<T> SpawnWith(std::string_view fields = "{}")
    {
        return SpawnWith(T::StaticType(), fields)->template GetComponent<T>();
    }

    // Adds a file to the resources: any bytes, or YAML as it would be packed ("Props/Rock" becomes "Props/Rock.json").
    void AddFile(std::string file, std::string bytes);
    void AddDocument(std::string_view path, std::string_view yaml);

    // The error and exception lines since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(m_Errors, {}); }
    // Whether a line of any type has held this text.
    bool Logged(std::string_view text) const;

    HeadlessHost host;
    std::optional<World> world;

private:
    Ref<SceneObject> SpawnWith(const Type& type, std::string_view fields);
    void Begin();
    void Write(const LogLine& line) override;

    std::vector<std::pair<std::string, std::string>> m_Files;
    std::vector<std::string> m_Lines;
    std::vector<std::string> m_Errors;
    Host::Provision<LogSink> m_Sink{*this};
};

Json ParseYaml(std::string_view text);

}  // namespace engine
