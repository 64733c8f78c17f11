#pragma once

#include "engine/assets/AssetStore.h"

namespace engine {

// One file on its way to becoming an object.
class Import {
public:
    // `bytes` may be only the start of the file, as its importer asked.
    Import(AssetStore& store, std::string file, std::string bytes, bool isWhole = true);

    AssetStore& Store() const { return m_Store; }
    // The path without the extension, and the last name in it.
    std::string_view Path() const { return WithoutExtension(m_File); }
    std::string Name() const;
    // The whole file, read now if only its start was.
    std::string& Bytes();
    // What was read first: as much as the importer asked for, or all of a shorter file.
    std::string_view Start() const { return m_Bytes; }
    // Whether Start() is the whole file already.
    bool IsWhole() const { return m_IsWhole; }

    // Lets `asset` be loaded as "<path>#<name>". Use what it returns: an earlier import's asset, when that still lives.
    template <std::derived_from<Asset> T>
    Ref<T> Keep(std::string_view name, const Ref<T>& asset)
    {
        asset->SetName(std::string(name));
        return Cast<T>(&Publish(name, *asset));
    }

    // Makes `object` what the file's path (with an empty `part`) gives, even before the import has ended.
    Object& Publish(std::string_view part, Object& object);

private:
    AssetStore& m_Store;
    std::string m_File;
    std::string m_Bytes;
    bool m_IsWhole;
};

// Teaches every store a file format. Declare one at namespace scope, beside the class that it makes:
//     const Importer kPng(".png", &ImportPng);
// The function gives an asset or a template, and throws when the file is bad. An asset without a name gets the file's.
// One that needs only the start of its files to begin with says how many bytes.
class Importer {
public:
    using Function = Ref<Object> (*)(Import&);
    struct Found {
        Function import = nullptr;
        size_t start = SIZE_MAX;
    };

    Importer(std::string_view extension, Function import, size_t start = SIZE_MAX);
    static Found Find(std::string_view extension);
};

}  // namespace engine
