#include "server/Shelf.h"

#include <chrono>
#include <fstream>

namespace grumm::server {

using engine::Json;
namespace fs = std::filesystem;

namespace {

bool IsPlainName(std::string_view name)
{
    return std::ranges::all_of(name,
                               [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

fs::path FileOf(const fs::path& folder, std::string_view name)
{
    return folder / fmt::format("{}.json", name);
}

fs::path Below(const fs::path& folder, std::string_view part)
{
    return folder.empty() ? folder : folder / part;
}

int64_t DateOf(const fs::path& file)
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(file_clock::to_sys(fs::last_write_time(file)).time_since_epoch()).count();
}

}  // namespace

Shelf::Shelf(fs::path home, const fs::path& data)
    : m_Home(std::move(home)), m_Sectors(Below(m_Home, "static")), m_Shipped(Below(data, "PreCache/Default"))
{
}

Json Shelf::ReadOrShipped(std::string_view name, std::string_view shippedName) const
{
    const Json own = Read(name);
    return own.IsNull() ? ReadFrom(m_Shipped, shippedName) : own;
}

std::optional<Shelf::Sector> Shelf::ReadSector(std::string_view name) const
{
    if (Json own = ReadFrom(m_Sectors, name); !own.IsNull()) {
        const Json* stated = own.Find("$timestamp");
        const int64_t timestamp = stated ? stated->AsInteger() : DateOf(FileOf(m_Sectors, name));
        own.Erase("$timestamp");
        const Json* merge = own.Find("$merge");
        if (!merge || !merge->IsBool() || !merge->AsBool())
            return Sector{own, timestamp};
        own.Erase("$merge");
        Json merged = ReadFrom(m_Shipped, name);
        if (!merged.IsObject())
            merged = Json::Object();
        for (const auto& [key, value] : own.AsObject())
            merged.Set(key, value);
        return Sector{merged, timestamp};
    }
    const Json metaData = ReadFrom(m_Shipped, fmt::format("{}.metadata", name));
    if (metaData.IsNull())
        return std::nullopt;
    return Sector{ReadFrom(m_Shipped, name), metaData["Timestamp"].AsInteger()};
}

Json Shelf::ReadFrom(const fs::path& folder, std::string_view name)
{
    if (folder.empty() || !IsPlainName(name))
        return {};
    std::ifstream file(FileOf(folder, name), std::ios::binary);
    if (!file)
        return {};
    const std::optional<Json> json = Json::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
    if (!json)
        throw std::runtime_error(fmt::format("The server's {}.json is not JSON.", name));
    return *json;
}

}  // namespace grumm::server
