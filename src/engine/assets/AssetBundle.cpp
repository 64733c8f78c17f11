/*
 * Loads assets by name from an archive's own store, at once or through a polled Request. Every
 * asset goes through LoadPath, which notes it in m_HandedOut, and Unload uses those notes to
 * destroy what is still alive. After Unload the store is gone, and asset loads find nothing.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/assets/ZipArchive.h"
#include "engine/core/Format.h"

namespace engine {

bool AssetBundle::Request::IsDone()
{
    // Polling does the work, so a request that nobody asks stays undone. m_Load is emptied before
    // it runs, so a load that throws is not repeated, and leaves the results empty.
    if (m_Load && Time::FrameCount() > m_Frame)
        Guarded(nullptr, [&] { m_Results = std::exchange(m_Load, nullptr)(); });
    return !m_Load;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::string_view bytes)
{
    std::unique_ptr<AssetSource> files = OpenZipArchive(bytes);
    return files ? std::make_shared<AssetBundle>(std::move(files)) : nullptr;
}

AssetBundle::AssetBundle(std::unique_ptr<AssetSource> files)
    : m_Store(std::in_place, std::move(files), &Resources::Store()), m_Files(m_Store->Files())
{
}

Ref<Object> AssetBundle::Load(std::string_view name, AssetType type)
{
    const std::string_view file = name.substr(0, name.find('#'));
    // The store looks up paths without extensions: "props/crate.glb#Lid" becomes
    // "props/crate#Lid". The search relies on m_Files being sorted, as Files() gives it.
    if (std::ranges::binary_search(m_Files, file))
        return LoadPath(Format("{0}{1}", WithoutExtension(file), name.substr(file.size())), type);

    Ref<Object> asset = LoadPath(name, type);
    // The first round tries the files themselves, as in "props/crate", and the second an asset
    // inside them, "props/crate#crate". A match of the first kind anywhere wins.
    for (const std::string& part : {std::string(), Format("#{0}", name)}) {
        for (size_t i = 0; i < m_Files.size() && !asset; ++i) {
            const std::string path(WithoutExtension(m_Files[i]));
            if (path.substr(path.rfind('/') + 1) == name)
                asset = LoadPath(path + part, type);
        }
    }
    return asset;
}

AssetBundle::Assets AssetBundle::LoadAll(AssetType type)
{
    Assets assets;
    for (const std::string& file : m_Files) {
        const Ref<Object> asset = LoadPath(WithoutExtension(file), type);
        // Files that differ only in extension have one path, and so can give the same asset twice.
        if (asset && std::ranges::count(assets, asset) == 0)
            assets.push_back(asset);
    }
    return assets;
}

AssetBundle::Request AssetBundle::LoadLater(std::string name, AssetType type)
{
    // shared_from_this() needs a bundle owned by a shared_ptr, as Open makes it. The results have
    // one entry even when nothing was found, and that one is null.
    return Request([self = shared_from_this(), name, type] { return Assets{self->Load(name, type)}; });
}

AssetBundle::Request AssetBundle::LoadAllLater(AssetType type)
{
    return Request([self = shared_from_this(), type] { return self->LoadAll(type); });
}

AssetBundle::Request AssetBundle::LoadSceneLater(std::string path, bool additive)
{
    return Request([self = shared_from_this(), path, additive] {
        Scenes::LoadNow(self->m_Store.value(), path, additive);
        return Assets();
    });
}

void AssetBundle::Unload(bool destroyAssets)
{
    m_Store.reset();
    m_Files.clear();
    for (const auto& [asset, handle] : std::exchange(m_HandedOut, {})) {
        if (destroyAssets && handle.IsAlive())
            Destroy(asset);
    }
}

Ref<Object> AssetBundle::LoadPath(std::string_view path, AssetType type)
{
    Object* asset = m_Store ? type.LoadFrom(*m_Store, path) : nullptr;
    // Storing the handle anew matters when a later asset gets the address of a destroyed one.
    if (asset)
        m_HandedOut[asset] = asset->GetHandle();
    return asset;
}

}  // namespace engine
