#pragma once

#include "engine/core/Asset.h"
#include "engine/device/Files.h"

#include <map>
#include <optional>

namespace engine {

// Packed files: the data folder, or the inside of a bundle.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // Every file's path, extension included.
    virtual std::vector<std::string> List() const = 0;
    virtual std::optional<std::string> Read(const std::string& file) const = 0;
    // The first `count` bytes, or all of a shorter file.
    virtual std::optional<std::string> ReadStart(const std::string& file, size_t count) const
    {
        return PartOf(Read(file), 0, count);
    }
    // Up to `count` bytes from `offset` on.
    virtual std::optional<std::string> ReadPart(const std::string& file, size_t offset, size_t count) const
    {
        return PartOf(Read(file), offset, count);
    }
};

// The bytes of a file. Any file can be loaded as one.
class TextAsset : public Asset {
    TYPE(TextAsset, Asset);

public:
    explicit TextAsset(std::string text = {}) : m_Text(std::move(text)) {}
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

// Loads assets and templates from packed files, by a path without its extension: "Core/Props/Rock", or
// "Core/Props/Rock#Pebble" for an asset inside a file. While an object lives, its path gives that very object. What was
// loaded belongs to the world and outlives the store.
class AssetStore {
public:
    // What this store's files refer to and do not hold is sought in `fallback`, which must outlive it.
    explicit AssetStore(std::unique_ptr<AssetSource> source, AssetStore* fallback = nullptr);

    // Adds more files. They hide earlier ones of the same name.
    void Mount(std::unique_ptr<AssetSource> source);

    // T is an asset class, SceneObject for a template, or a class of component on a template's top object. Empty when
    // there is no such thing; a file that cannot be understood also logs an error.
    template <class T>
    Ref<T> Load(std::string_view path)
    {
        return Cast<T>(std::is_same_v<T, TextAsset> ? LoadText(path) : Load(path, &Is<T>));
    }
    Object* Load(std::string_view path, ObjectFilter wanted);

    bool Contains(std::string_view path) const { return m_FilesByPath.contains(path); }
    // The files in and below a folder, with their extensions, sorted.
    std::vector<std::string> Files(std::string_view folder = {}) const;
    std::optional<std::string> Read(const std::string& file) const;
    std::optional<std::string> ReadStart(const std::string& file, size_t count) const;
    std::optional<std::string> ReadPart(const std::string& file, size_t offset, size_t count) const;

    // As Load, but looks in the fallback too.
    Object* LoadReferenced(std::string_view path, ObjectFilter wanted);
    Object* LoadText(std::string_view path);

private:
    friend class Import;

    // Does not count as a holder, so that the store keeps nothing from being released.
    struct Loaded {
        Object* object;
        Handle handle;
    };

    Object* FindLoaded(std::string_view key) const;
    Object* LoadFile(const std::string& file, std::string_view part);

    std::vector<std::unique_ptr<AssetSource>> m_Sources;
    AssetStore* m_Fallback;
    std::map<std::string, const AssetSource*, std::less<>> m_SourceByFile;
    std::multimap<std::string, std::string, std::less<>> m_FilesByPath;
    std::map<std::string, Loaded, std::less<>> m_Loaded;
};

// "Core/Rock.model.json" gives "Core/Rock.model".
std::string_view WithoutExtension(std::string_view file);

}  // namespace engine
