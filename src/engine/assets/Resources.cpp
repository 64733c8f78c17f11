/*
 * Builds the one store of the game's own assets over the host's data folder, and serves any host
 * folder as an asset source. A source holds just the folder's path: each call asks the host's
 * Files afresh.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Host.h"
#include "engine/core/Static.h"
#include "engine/device/Files.h"

namespace engine {

namespace {

class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::string folder) : m_Folder(std::move(folder)) {}

    std::vector<std::string> List() const override { return Host::Get<Files>().List(m_Folder); }
    std::optional<std::string> Read(const std::string& file) const override
    {
        // With the folder "data", the file "a.png" is asked for as "data/a.png".
        return Host::Get<Files>().Read(m_Folder + "/" + file);
    }
    std::optional<std::string> ReadStart(const std::string& file, size_t count) const override
    {
        return Host::Get<Files>().ReadStart(m_Folder + "/" + file, count);
    }
    std::optional<std::string> ReadPart(const std::string& file, size_t offset, size_t count) const override
    {
        return Host::Get<Files>().ReadPart(m_Folder + "/" + file, offset, count);
    }

private:
    std::string m_Folder;
};

// The data folder is asked for while the store is constructed, so the host must provide Files by
// then.
struct BuiltInStore : AssetStore {
    BuiltInStore() : AssetStore(OpenFolder(Host::Get<engine::Files>().DataFolder())) {}
};

Static<BuiltInStore> s_Store;

}  // namespace

AssetStore& Resources::Store()
{
    return *s_Store;
}

std::unique_ptr<AssetSource> OpenFolder(std::string folder)
{
    return std::make_unique<FolderSource>(std::move(folder));
}

}  // namespace engine
