#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Follows the references in one document, as Document.h describes them.
class DocumentLoader final : public Loader {
public:
    DocumentLoader(std::string_view path, AssetStore& store) : m_Path(path), m_Store(store) {}

    // The object whose fields are being loaded, from which names are sought. A data asset has none.
    void SetOrigin(Transform& origin) { m_Origin = &origin; }

    Object& Resolve(const Json& reference, const Wanted& wanted) override;
    Object& ResolveReceiver(const Json* place, std::string_view method) override;

    Object& LoadResource(std::string_view path, const Wanted& wanted);

private:
    Asset& BuildInlineAsset(const Json& fields, const Type& base);
    ScenePart& FindPart(std::string_view reference);
    Transform& FindObject(std::string_view path) const;
    Transform* FindNearest(std::string_view path) const;

    std::string m_Path;
    AssetStore& m_Store;
    Transform* m_Origin = nullptr;
};

// A key such as "Tree#2": the name, and which one of that name is meant, counting from 1.
struct NumberedName {
    explicit NumberedName(std::string_view key);

    std::string_view name;
    int number = 1;
};

// Those of the numbered name; null when there are not so many.
Transform* FindChild(const Transform& parent, const NumberedName& key);
Component* FindComponent(const SceneObject& object, const NumberedName& key);

}  // namespace engine
