#pragma once

#include "engine/core/Json.h"

#include <filesystem>

namespace grumm::server {

// The JSON files that the stand-in answers from. They are read at each call, so they can be edited while it runs. Only
// plain names are looked up, since some come from requests. A file that does not parse throws.
class Shelf {
public:
    // Either folder may be empty.
    Shelf(std::filesystem::path home, const std::filesystem::path& data);

    // <home>/<name>.json, or null.
    engine::Json Read(std::string_view name) const { return ReadFrom(m_Home, name); }
    // As Read, or else what the game ships with under `shippedName`.
    engine::Json ReadOrShipped(std::string_view name, std::string_view shippedName) const;

    struct Sector {
        engine::Json data;
        int64_t timestamp;
    };
    // <home>/static/<name>.json, or else the shipped sector. Its time stamp is its "$timestamp" or the file's date.
    std::optional<Sector> ReadSector(std::string_view name) const;

private:
    static engine::Json ReadFrom(const std::filesystem::path& folder, std::string_view name);

    std::filesystem::path m_Home;
    std::filesystem::path m_Sectors;
    std::filesystem::path m_Shipped;
};

}  // namespace grumm::server
