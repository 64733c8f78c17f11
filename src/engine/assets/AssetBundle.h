#pragma once

#include "engine/assets/AssetType.h"
#include "engine/core/Time.h"

#include <functional>

namespace engine {

// An archive of packed files, in memory. What its files refer to and it does not hold is sought in the resources. The
// assets loaded from it outlive it.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    using Assets = std::vector<Ref<Object>>;

    // A load that is polled, and carried out in a later frame than it was asked for. It keeps its bundle open till
    // then.
    class Request {
    public:
        explicit Request(std::function<Assets()> load) : m_Load(std::move(load)) {}

        bool IsDone();
        // Empty until it is done.
        const Assets& Results() const { return m_Results; }

    private:
        std::function<Assets()> m_Load;
        int m_Frame = Time::FrameCount();
        Assets m_Results;
    };

    // Null unless the bytes are a sound zip archive.
    static std::shared_ptr<AssetBundle> Open(std::string_view bytes);
    explicit AssetBundle(std::unique_ptr<AssetSource> files);

    // By a path, with or without its extension. A bare name also finds a file of that name in any folder, and an asset
    // of that name inside such a file; so a template and a material can share a name.
    Ref<Object> Load(std::string_view name, AssetType type);
    Assets LoadAll(AssetType type);

    Request LoadLater(std::string name, AssetType type);
    Request LoadAllLater(AssetType type);
    Request LoadSceneLater(std::string path, bool additive);

    // Empties the bundle, and with `destroyAssets` destroys what it handed out.
    void Unload(bool destroyAssets);

private:
    Ref<Object> LoadPath(std::string_view path, AssetType type);

    std::optional<AssetStore> m_Store;
    std::vector<std::string> m_Files;
    std::map<Object*, Handle> m_HandedOut;  // no Refs, which would keep them from being released
};

}  // namespace engine
