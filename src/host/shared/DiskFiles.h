/*
 * Serves the engine's file interface from the disk and holds the folders that the host chose. The
 * file methods take a path as it stands: none of them joins it to a folder held here.
 */
#pragma once

#include "engine/device/Files.h"
#include "host/shared/Folders.h"

namespace engine {

// The machine's real files.
class DiskFiles : public Files {
public:
    explicit DiskFiles(Folders folders) : m_Folders(std::move(folders)) {}

    std::optional<std::string> Read(const std::string& path) const override;
    std::optional<std::string> ReadStart(const std::string& path, size_t count) const override;
    // An empty string means that the offset lies at or past the end; nothing means that the file
    // could not be read.
    std::optional<std::string> ReadPart(const std::string& path, size_t offset, size_t count) const override;
    bool Write(const std::string& path, std::string_view bytes) override;
    bool Append(const std::string& path, std::string_view bytes) override;
    bool Remove(const std::string& path) override;
    bool Exists(const std::string& path) const override;
    // Regular files at every depth, sorted, as paths relative to the folder.
    std::vector<std::string> List(const std::string& folder) const override;

    const std::string& DataFolder() const override { return m_Folders.data; }
    const std::string& SaveFolder() const override { return m_Folders.save; }
    const std::string& CacheFolder() const override { return m_Folders.cache; }
    // DataFolder() gives a reference to this same string, so one taken earlier shows the new path.
    void SetDataFolder(std::string path) { m_Folders.data = std::move(path); }

private:
    Folders m_Folders;
};

// Makes the folders that lead to a file. A failure shows when the file is opened.
void MakeFoldersFor(const std::string& path);

}  // namespace engine
