/*
 * Builds a world on a headless host and steps it frame by frame. Begin makes the world and mounts
 * the test data and the added files, so Restart can throw the world away and get the same
 * resources back. Objects go from YAML through Json to a template, and Spawn enters that into the
 * world inside a scene. Log lines gather in m_Lines, and errors in m_Errors too.
 */
#include "support/TestWorld.h"

#include "engine/assets/Document.h"

#include <yaml-cpp/yaml.h>

namespace engine {

namespace {

class OneFile final : public AssetSource {
public:
    OneFile(std::string name, std::string bytes) : m_Name(std::move(name)), m_Bytes(std::move(bytes)) {}
    std::vector<std::string> List() const override { return {m_Name}; }
    std::optional<std::string> Read(const std::string&) const override { return m_Bytes; }

private:
    std::string m_Name;
    std::string m_Bytes;
};

Json ToJson(const YAML::Node& node)
{
    Json json = node.IsMap() ? Json::Object() : node.IsSequence() ? Json::Array() : Json();
    for (const auto& item : node) {
        if (node.IsMap())
            json.Set(item.first.Scalar(), ToJson(item.second));
        else
            json.Append(ToJson(item));
    }
    if (!node.IsScalar())
        return json;
    // yaml-cpp tags a quoted scalar with "!". So a 1 in quotes stays text, a plain 1 becomes a
    // number, and a plain Rock, which is no JSON, falls back to text.
    const bool isQuoted = node.Tag() == "!";
    return (isQuoted ? std::nullopt : Json::Parse(node.Scalar())).value_or(node.Scalar());
}

}  // namespace

Json ParseYaml(std::string_view text)
{
    return ToJson(YAML::Load(std::string(text)));
}

TestWorld::TestWorld()
{
    Begin();
}

TestWorld::~TestWorld()
{
    // Members die in reverse order, so without this the sink and its lists would be gone before
    // the world, which may still log as it ends.
    world.reset();
}

void TestWorld::Begin()
{
    world.emplace();
    Resources::Store().Mount(OpenFolder(host.files.DataFolder() + "/../test-data"));
    for (const auto& [name, bytes] : m_Files)
        Resources::Store().Mount(std::make_unique<OneFile>(name, bytes));
}

void TestWorld::Restart()
{
    world->NotifyQuit();
    world.reset();
    Begin();
}

void TestWorld::RunFrames(int count, float delta)
{
    for (int i = 0; i < count; ++i)
        host.RunFrame(*world, delta);
}

void TestWorld::RunSeconds(float seconds)
{
    RunFrames(RoundToInt(seconds / HeadlessHost::kFrameSeconds));
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, float seconds)
{
    // The condition is tested before each frame and once more after the last, so a limit of 0
    // still tests it once.
    for (float waited = 0; !condition(); waited += HeadlessHost::kFrameSeconds) {
        if (waited >= seconds)
            return false;
        RunFrames();
    }
    return true;
}

Ref<SceneObject> TestWorld::MakeTemplate(std::string_view yaml, std::string_view name)
{
    return BuildTemplate(ParseYaml(yaml), name, Resources::Store());
}

Ref<SceneObject> TestWorld::Spawn(std::string_view yaml, std::string_view name)
{
    const Ref<SceneObject> scene = SceneObject::CreateTemplate("Scene");
    const Ref<SceneObject> object = MakeTemplate(yaml, name);
    object->GetTransform().SetParent(scene->GetTransform(), Keep::LocalPose);
    World::EnterScene(*scene, true);
    return object;
}

Ref<SceneObject> TestWorld::SpawnWith(const Type& type, std::string_view fields)
{
    return Spawn(fmt::format("components:\n  \"{}\": {}", type.QualifiedName(), fields), type.Name());
}

void TestWorld::AddFile(std::string file, std::string bytes)
{
    // The mount copies both strings and so must come before they are moved away.
    Resources::Store().Mount(std::make_unique<OneFile>(file, bytes));
    m_Files.emplace_back(std::move(file), std::move(bytes));
}

void TestWorld::AddDocument(std::string_view path, std::string_view yaml)
{
    AddFile(std::string(path) + ".json", ParseYaml(yaml).Dump());
}

bool TestWorld::Logged(std::string_view text) const
{
    return std::ranges::any_of(m_Lines, [&](const std::string& line) { return line.find(text) != line.npos; });
}

void TestWorld::Write(const LogLine& line)
{
    m_Lines.push_back(line.where.empty() ? std::string(line.text) : fmt::format("{} [{}]", line.text, line.where));
    if (line.type != LogType::Log && line.type != LogType::Warning)
        m_Errors.push_back(m_Lines.back());
}

}  // namespace engine
