#pragma once

#include "bundles/manager/AssetBundleManager.h"
#include "support/WorldTest.h"

#include <filesystem>

namespace grumm {

// A world whose data is a little content of the test's own, packed by grumm-pack.
class PackedGame : public WorldTest, public Tracked {
protected:
    PackedGame();
    ~PackedGame() override;

    void Write(const std::string& source, std::string_view text);
    void Pack();
    std::string Packed(const std::string& file) const { return host.files.Read(m_Folder / "data" / file).value(); }
    // Begins a new world with the main scene's bundle manager; and waits for the manifest.
    void Launch();
    void Start();

    Ref<AssetBundleManager> manager;

private:
    std::filesystem::path m_Folder;
};

}  // namespace grumm
