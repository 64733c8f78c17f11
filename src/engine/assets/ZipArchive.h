#pragma once

#include "engine/assets/AssetStore.h"

namespace engine {

// The files of a zip archive. All are unpacked and checked here, so that none can fail later, and unpacked again from
// the archive, which is kept, when they are read. Null for a damaged archive.
std::unique_ptr<AssetSource> OpenZipArchive(std::string_view bytes);

// The same, a few files at a time, so that a big archive costs no single frame much.
class ZipUnpacking {
public:
    // A file that unpacks to more makes the archive a damaged one.
    static constexpr uint64_t kMaxEntryBytes = 8 << 20;

    explicit ZipUnpacking(std::string bytes);
    ~ZipUnpacking();
    ZipUnpacking(ZipUnpacking&&) noexcept;
    ZipUnpacking& operator=(ZipUnpacking&&) noexcept;

    // Unpacks whole files, at least one, until `bytes` or more have come out. False once all are out or the archive
    // has proved damaged.
    bool Step(uint64_t bytes);
    const std::string& Bytes() const;
    // Once no step is left: 32 hexadecimal digits that change when a name or a byte does, as the packer computes them.
    std::string Hash() const;
    // Once no step is left: the files, or null for a damaged archive.
    std::unique_ptr<AssetSource> Take();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace engine
