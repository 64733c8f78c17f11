#pragma once

#include <map>
#include <string>
#include <vector>

// What a bundle build reports about itself, for tools that read such reports. The game uses QuillManifest.
namespace grumm::BuildManifests {

struct AssetBundleInfoObject {
    std::string Name;
    std::map<std::string, std::string> Dependencies;
};

struct AssetBundleManifestObject {
    std::map<std::string, AssetBundleInfoObject> AssetBundleInfos;
};

struct HashObject {
    int serializedVersion = 0;
    std::string Hash;
};

struct Hashes {
    HashObject AssetFileHash;
    HashObject TypeTreeHash;
};

struct ClassType {
    int Class = 0;
    std::string Script;
};

struct MainManifest {
    int ManifestFileVersion = 0;
    unsigned CRC = 0;
    AssetBundleManifestObject AssetBundleManifest;
};

struct BundleManifest : MainManifest {
    BuildManifests::Hashes Hashes;
    bool HashAppended = false;
    std::vector<ClassType> ClassTypes;
    std::vector<std::string> Assets;
    std::vector<std::string> Dependencies;
};

}  // namespace grumm::BuildManifests
