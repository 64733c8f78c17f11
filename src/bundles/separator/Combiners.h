#pragma once

#include "bundles/separator/AssetSeparatorDatabase.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// A theme's heavy assets, by resource path. One that its bundle failed to give is empty.
using LoadedAssets = OrderedMap<std::string, Ref<Object>>;

// Puts one kind of heavy asset back into a theme's light templates.
class ICombiner {
public:
    virtual ~ICombiner() = default;
    // Fills every slot that it can, and gives the text of the last failure, or none.
    virtual std::string OnProjectTemplateLoaded(std::string_view path, SceneObject& object,
                                                const LoadedAssets& assets) const = 0;
};

// The database must outlive either combiner.
class MeshCombiner final : public ICombiner {
public:
    explicit MeshCombiner(const MeshDatabase& database) : m_Database(database) {}
    std::string OnProjectTemplateLoaded(std::string_view path, SceneObject& object,
                                        const LoadedAssets& assets) const override;

private:
    const MeshDatabase& m_Database;
};

class AnimCombiner final : public ICombiner {
public:
    explicit AnimCombiner(const AnimationDatabase& database) : m_Database(database) {}
    std::string OnProjectTemplateLoaded(std::string_view path, SceneObject& object,
                                        const LoadedAssets& assets) const override;

private:
    const AnimationDatabase& m_Database;
};

}  // namespace grumm
