#include "engine/assets/Document.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/assets/Importer.h"
#include "engine/assets/MissingBehaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/math/MathFields.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layer.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 9> kObjectKeys{"from",     "tag",   "layer",      "active",  "position",
                                                      "rotation", "scale", "components", "children"};

const Json::Members& MembersOf(const Json& map)
{
    static const Json::Members kNone;
    return map.IsNull() ? kNone : map.AsObject();
}

// A mistake in one object, component or field of a document costs only that one: it is logged with the document and
// the place, and the rest is read. The packer refuses such mistakes, so this is for what reaches the game anyway.
template <class Action>
void Tolerating(std::string_view document, std::string_view place, Action&& action)
{
    try {
        Within(place, action);
    } catch (const std::exception& fault) {
        Log::Error(Format("{0}: {1}; it is left out", document, fault.what()));
    }
}

// Reads each field on its own. One that fails keeps what it had, or what was read of it before the mistake.
void LoadEachField(Record& record, const Json& fields, Loader& loader, std::string_view document,
                   std::string_view place)
{
    if (fields.IsNull())
        return;
    if (!fields.IsObject()) {
        Tolerating(document, place, [] { throw ContentError("expected the fields as a map"); });
        return;
    }
    for (const auto& [key, value] : fields.AsObject()) {
        const Json one = Json::Object({{key, value}});
        Tolerating(document, place, [&] { record.GetType().LoadFields(&record, one, loader); });
    }
}

void SetLayerBelow(SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (Transform& child : object.GetTransform().Children())
        SetLayerBelow(child.GetObject(), layer);
}

// Makes every object and component of a document first, and only then reads their fields, which may refer to any of
// them.
class TemplateBuilder {
public:
    TemplateBuilder(std::string_view path, AssetStore& store) : m_Path(path), m_Loader(path, store) {}

    void Build(SceneObject& top, const Json& document)
    {
        Shape(top, document);
        for (const Authored& authored : m_Authored) {
            m_Loader.SetOrigin(authored.component->GetTransform());
            LoadEachField(*authored.component, *authored.fields, m_Loader, m_Path, authored.component->DebugName());
        }
        for (const Authored& authored : m_Authored)
            Tolerating(m_Path, authored.component->DebugName(), [&] { authored.component->OnLoaded(); });
    }

private:
    struct Authored {
        Component* component;
        const Json* fields;
    };

    // A child that is no map is left out; one that starts from a missing original is built without it.
    void Shape(SceneObject& object, const Json& source)
    {
        if (!source.IsNull() && !source.IsObject()) {
            Tolerating(m_Path, object.Path(), [] { throw ContentError("expected an object, as a map"); });
            return;
        }
        CheckKeys(object, source);
        Tolerating(m_Path, object.Path(), [&] { StartFromOriginal(object, source["from"]); });
        SetProperties(object, source);
        AddComponents(object, source["components"]);
        for (const auto& [key, child] : MembersOf(source["children"]))
            Shape(ChildFor(object, NumberedName(key)), child);
    }

    void CheckKeys(const SceneObject& object, const Json& source)
    {
        for (const auto& [key, value] : MembersOf(source)) {
            if (std::ranges::find(kObjectKeys, key) == kObjectKeys.end())
                Tolerating(m_Path, object.Path(), [&] { throw ContentError(Format("an object has no \"{0}\"", key)); });
        }
    }

    void StartFromOriginal(SceneObject& object, const Json& path)
    {
        if (path.IsNull())
            return;
        const int inheritedLayer = object.Layer();
        Object& original = m_Loader.LoadResource(path.AsString(), {&Is<SceneObject>, typeid(SceneObject), nullptr});
        if (object.GetTransform().IsChildOf(Cast<SceneObject>(&original)->GetTransform()))
            throw ContentError("a template cannot begin from itself");
        Copier::CopyInto(object, *Cast<SceneObject>(&original));
        if (object.Layer() == 0 && inheritedLayer != 0)
            SetLayerBelow(object, inheritedLayer);
    }

    void SetProperties(SceneObject& object, const Json& source)
    {
        m_Shaping = object.Path();
        Transform& pose = object.GetTransform();
        pose.SetLocalPose(Read(source, "position", pose.LocalPosition()),
                          Read(source, "rotation", pose.LocalRotation()), Read(source, "scale", pose.LocalScale()));
        object.SetTag(Read(source, "tag", object.Tag()));
        object.SetActive(Read(source, "active", object.IsActiveSelf()));
        if (source.Contains("layer"))
            SetLayerBelow(object, Read(source, "layer", Layer()));
    }

    template <class T>
    T Read(const Json& source, std::string_view key, T value)
    {
        if (const Json* authored = source.Find(key))
            Tolerating(m_Path, Format("{0}: {1}", m_Shaping, key), [&] { LoadField(value, *authored, m_Loader); });
        return value;
    }

    void AddComponents(SceneObject& object, const Json& components)
    {
        for (const auto& [key, fields] : MembersOf(components)) {
            Tolerating(m_Path, object.Path(), [&] {
                const NumberedName name(key);
                const Type* type = Type::Find(name.name);
                Component* present = FindComponent(object, name);
                if (!type) {
                    if (!present)
                        HoldSlot(object, name.name);
                    throw ContentError(Format("there is no class \"{0}\"", name.name));
                }
                m_Authored.push_back({present ? present : object.AddComponent(*type).Get(), &fields});
            });
        }
    }

    // A class that the game lacks keeps its slot, empty, so that the checks of damaged content can count it.
    static void HoldSlot(SceneObject& object, std::string_view className)
    {
        object.AddComponent<MissingBehaviour>()->SetClassName(std::string(className));
    }

    static SceneObject& ChildFor(SceneObject& parent, const NumberedName& key)
    {
        if (Transform* present = FindChild(parent.GetTransform(), key))
            return present->GetObject();
        SceneObject& child = *SceneObject::Create(std::string(key.name), parent.GetTransform());
        child.SetLayer(parent.Layer());
        return child;
    }

    std::string m_Path;
    std::string m_Shaping;  // the path of the object whose properties are being read
    DocumentLoader m_Loader;
    std::vector<Authored> m_Authored;
};

Ref<SceneObject> NewTemplate(std::string_view path)
{
    return SceneObject::CreateTemplate(std::string(path.substr(path.rfind('/') + 1)));
}

Ref<Asset> NewAsset(const Json& document)
{
    Record* record = detail::AuthoredType(document, Asset::StaticType()).Create().release();
    return Asset::Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(record)));
}

// Reads a document into its new template or asset, and destroys that when there is a mistake.
void Fill(Object& object, const Json& document, std::string_view path, AssetStore& store)
{
    try {
        if (SceneObject* top = Cast<SceneObject>(&object)) {
            TemplateBuilder(path, store).Build(*top, document);
        } else {
            DocumentLoader loader(path, store);
            LoadEachField(object, document, loader, path, object.GetType().Name());
            object.OnLoaded();
        }
    } catch (...) {
        DestroyNow(object);
        throw;
    }
}

// The object is published before it is filled, so that documents can refer to each other.
Ref<Object> ImportDocument(Import& import)
{
    const std::optional<Json> document = Json::Parse(import.Bytes());
    if (!document)
        throw ContentError("it is not JSON");
    if (!IsAssetDocument(*document) && !IsTemplateDocument(*document))
        return nullptr;
    const Ref<Object> object =
        IsAssetDocument(*document) ? Ref<Object>(NewAsset(*document)) : NewTemplate(import.Path());
    import.Publish({}, *object);
    Fill(*object, *document, import.Path(), import.Store());
    return object;
}

const Importer kDocuments(".json", &ImportDocument);

}  // namespace

bool IsAssetDocument(const Json& document)
{
    return document.Contains("type");
}

bool IsTemplateDocument(const Json& document)
{
    return document.IsObject() && !IsAssetDocument(document) &&
           (document.Size() == 0 ||
            std::ranges::any_of(kObjectKeys, [&](std::string_view key) { return document.Contains(key); }));
}

Ref<SceneObject> BuildTemplate(const Json& document, std::string_view path, AssetStore& store)
{
    const Ref<SceneObject> top = NewTemplate(path);
    Fill(*top, document, path, store);
    return top;
}

Ref<Asset> BuildAsset(const Json& document, std::string_view path, AssetStore& store)
{
    const Ref<Asset> asset = NewAsset(document);
    Fill(*asset, document, path, store);
    return asset;
}

}  // namespace engine
