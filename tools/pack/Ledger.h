#pragma once

#include "pack/source/Job.h"

#include <map>
#include <vector>

namespace pack {

// What each source read and wrote when it was last packed.
struct Ledger {
    struct Entry {
        std::map<std::string, uint64_t> m_Inputs;  // their stamps, by path
        std::vector<std::string> m_Outputs;
        std::vector<Mention> m_Mentions;

        // Whether no input has changed, and every output is still there.
        bool IsCurrent(const Path& data) const;
    };

    // A missing or damaged file gives an empty ledger, and so a full pack.
    static Ledger Load(const Path& file);
    void Save(const Path& file) const;

    std::map<std::string, Entry> m_Entries;  // by source
};

}  // namespace pack
