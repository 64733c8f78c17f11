/*
 * Makes a throwaway folder for one test, packs its content with the real packer and starts a world
 * on the result. A test writes its sources, then packs, then launches, because the packer reads
 * the content folder and the host serves the data folder beside it.
 */
#include "bundles/PackedGame.h"

namespace grumm {

namespace fs = std::filesystem;

PackedGame::PackedGame()
{
    std::string pattern = fs::temp_directory_path() / "grumm-bundles-XXXXXX";
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    m_Folder = mkdtemp(pattern.data());
    host.SetDataFolder(m_Folder / "data");
}

PackedGame::~PackedGame()
{
    fs::remove_all(m_Folder);
}

void PackedGame::Write(const std::string& source, std::string_view text)
{
    host.files.Write(m_Folder / "content" / source, text);
}

void PackedGame::Pack()
{
    const fs::path packer = fs::canonical("/proc/self/exe").parent_path() / "../bin/grumm-pack";
    const std::string command =
        Format("cd '{0}' && '{1}' content data --no-classes >/dev/null", m_Folder.string(), packer.string());
    ASSERT_EQ(std::system(command.c_str()), 0);
}

void PackedGame::Launch()
{
    Restart();
    manager = Spawn(R"(
        from: AssetBundles/ThemeAssetBundleData
        components:
          AssetBundleManager: {AssetDatabase: AssetBundles/AssetBundleDatabase}
          AssetBundleController: {})")
                  ->GetComponent<AssetBundleManager>();
}

void PackedGame::Start()
{
    Launch();
    ASSERT_TRUE(RunUntil([&] { return manager->AssetBundleManifestObject() != nullptr; }, 60));
}

}  // namespace grumm
