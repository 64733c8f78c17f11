#pragma once

#include "host/headless/WriteFaults.h"
#include "host/shared/DiskFiles.h"

#include <map>

namespace engine {

// The disk, but for one made-up folder whose files are kept in memory. A home in there is a fresh install that leaves
// nothing behind.
class MemoryFiles final : public DiskFiles {
public:
    static constexpr std::string_view kRoot = "/(memory)";

    using DiskFiles::DiskFiles;

    std::optional<std::string> Read(const std::string& path) const override;
    std::optional<std::string> ReadStart(const std::string& path, size_t count) const override;
    std::optional<std::string> ReadPart(const std::string& path, size_t offset, size_t count) const override;
    bool Write(const std::string& path, std::string_view bytes) override;
    bool Append(const std::string& path, std::string_view bytes) override;
    bool Remove(const std::string& path) override;
    bool Exists(const std::string& path) const override;
    std::vector<std::string> List(const std::string& folder) const override;

    // While the disk is full every Write and Append fails.
    void SetFull(bool full) { m_IsFull = full; }
    // From now on each Write and Append is counted there, and may fail by it.
    void CountWritesIn(WriteFaults& faults) { m_Faults = &faults; }

private:
    bool MayWrite() { return !m_IsFull && (!m_Faults || m_Faults->Next()); }

    std::map<std::string, std::string> m_Files;
    bool m_IsFull = false;
    WriteFaults* m_Faults = nullptr;
};

}  // namespace engine
