#pragma once

#include "engine/device/DeviceStore.h"
#include "host/shared/Descriptor.h"

#include <memory>

namespace engine {

// The device store in a folder on the disk, readable by its owner only. Of a damaged file, each key that still reads
// is kept in a new file (StorePages.h), and the damaged one is set aside under another name; so is a file that reads
// whole but that SQLite will not write. One that cannot be read is never written to. The player is told of each.
class SqliteStore final : public DeviceStore {
public:
    static constexpr const char* kFileName = "device.sqlite";
    // Beside it, what was kept of a damaged one until it takes its place.
    static constexpr const char* kSalvagedSuffix = ".salvaged";

    // Throws std::runtime_error when another copy of the game is using the folder.
    explicit SqliteStore(const std::string& folder);
    ~SqliteStore() override;

private:
    class Database;

    void LockFolder(const std::string& folder);
    void Load();
    enum class Kept { All, WhatStillReads };
    // Moves the file aside for a new one that holds these values. The player is told of what was lost, if anything.
    void SetAside(Values kept, Kept what);
    // A name beside the file, that no file holds yet, for one set aside and its journal.
    std::string AsideName() const;
    std::unique_ptr<Database> OpenForWriting() const;

    std::optional<std::string> Commit(std::span<const std::string_view> changedKeys) override;
    void ReportError(const std::string& message) const override;

    std::string m_Path;
    Descriptor m_Lock;
    std::unique_ptr<Database> m_Database;  // opened by the first save
    bool m_MayWrite = false;               // only over values that were read
};

}  // namespace engine
