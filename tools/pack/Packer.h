#pragma once

#include "pack/source/Files.h"

#include <vector>

namespace pack {

struct PackOptions {
    Path m_Content;
    Path m_Data;                       // beside it: <data>.ledger, <data>.parts for bundles, <data>.staging
    std::vector<Path> m_IncludeRoots;  // where includes are looked for after the content
    Path m_Program;                    // everything is redone when this file changes
    Path m_Classes;                    // the game's class descriptions, to check documents against; none when empty
};

struct PackReport {
    int m_Packed = 0;
    int m_Removed = 0;
    std::vector<std::string> m_Errors;
};

// Brings the data up to date with the content, on all cores: redoes the sources whose inputs changed, and removes what
// it made earlier that no source makes now. A pack with any mistake changes nothing in the data or the ledger, so the
// next pack redoes the same sources and tells the mistakes again until they are mended; the report then counts nothing
// as packed or removed. Every source is tried, so that all the mistakes are told at once.
PackReport Pack(const PackOptions& options);

}  // namespace pack
