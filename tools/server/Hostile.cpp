#include "server/Hostile.h"

#include "TessNet/client/BasicTessNetter.h"
#include "bundles/manager/QuillManifest.h"
#include "engine/assets/BundleDownload.h"
#include "engine/assets/ZipArchive.h"

#include <chrono>
#include <httplib.h>
#include <memory>
#include <thread>
#include <zip.h>

namespace grumm::server {

namespace {

constexpr auto kDripInterval = std::chrono::milliseconds(800);

size_t LimitOf(ReplyKind kind)
{
    switch (kind) {
    case ReplyKind::Envelope: return BasicTessNetter::kEnvelopeReplyBytes;
    case ReplyKind::Version: return BasicTessNetter::kVersionReplyBytes;
    case ReplyKind::Manifest: return QuillManifest::kMaxBytes;
    case ReplyKind::Bundle: return engine::BundleDownload::kMaxBytes;
    case ReplyKind::Other: break;
    }
    return engine::HttpRequest::kDefaultReplyBytes;
}

// A JSON object gains a first member of as many small numbers as fit, which is what makes a parser's tree largest; any
// other text or bytes are followed by blanks or zeroes.
std::string PadTo(std::string body, size_t size)
{
    if (body.size() >= size)
        return body;
    if (!body.starts_with('{') || !body.ends_with('}'))
        return body.append(size - body.size(), body.starts_with("PK") ? '\0' : ' ');
    const std::string rest = body == "{}" ? "}" : "," + body.substr(1);
    std::string padded = R"({"$pad": [0)";
    while (padded.size() + rest.size() + 3 <= size)
        padded += ",0";
    padded += "]";
    padded.append(size - padded.size() - rest.size(), ' ');
    return padded + rest;
}

void Drip(httplib::Response& response)
{
    const auto body = std::make_shared<std::string>(std::move(response.body));
    const std::string type = response.get_header_value("Content-Type");
    response.body.clear();
    response.set_chunked_content_provider(type, [body](size_t offset, httplib::DataSink& sink) {
        std::this_thread::sleep_for(kDripInterval);
        if (offset >= body->size()) {
            sink.done();
            return true;
        }
        return sink.write(body->data() + offset, 1);
    });
}

void ReplaceNumbers(Json& value, int64_t number)
{
    if (value.IsNumber())
        value = Json(number);
    else if (value.IsArray())
        for (Json& element : value.AsArray())
            ReplaceNumbers(element, number);
    else if (value.IsObject())
        for (auto& [key, member] : value.AsObject())
            ReplaceNumbers(member, number);
}

void Check(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("cannot make the bundle's bomb");
}

}  // namespace

Hostility ParseHostility(const std::string& name)
{
    constexpr std::pair<const char*, Hostility> kNames[] = {
        {"", Hostility::None}, {"drip", Hostility::Drip}, {"large", Hostility::Large}, {"bomb", Hostility::Bomb}};
    for (const auto& [text, hostility] : kNames)
        if (name == text)
            return hostility;
    throw std::invalid_argument("no such hostility: " + name);
}

void Afflict(Hostility hostility, ReplyKind kind, httplib::Response& response)
{
    if (hostility == Hostility::Drip)
        Drip(response);
    else if (hostility == Hostility::Large)
        response.body = PadTo(std::move(response.body), LimitOf(kind));
}

std::string WithEveryNumberAs(const std::string& reply, int64_t number)
{
    std::optional<Json> parsed = Json::Parse(reply);
    if (!parsed)
        return reply;
    ReplaceNumbers(*parsed, number);
    return parsed->Dump();
}

std::string BombOf(const std::string& bundle)
{
    constexpr size_t kZeroes = 8 * engine::ZipUnpacking::kMaxEntryBytes;
    const std::string zeroes(kZeroes, '\0');
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    Check(buffer != nullptr);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> owned(buffer, &zip_source_free);
    {
        // Writes the given bundle's files into the new archive first.
        zip_source_t* original = zip_source_buffer_create(bundle.data(), bundle.size(), 0, nullptr);
        zip_t* source = original ? zip_open_from_source(original, ZIP_RDONLY, nullptr) : nullptr;
        Check(source != nullptr);
        zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
        Check(archive != nullptr);
        zip_source_keep(buffer);
        for (zip_int64_t index = 0; index < zip_get_num_entries(source, 0); ++index) {
            zip_source_t* file = zip_source_zip(archive, source, zip_uint64_t(index), 0, 0, -1);
            Check(file && zip_file_add(archive, zip_get_name(source, zip_uint64_t(index), 0), file, 0) >= 0);
        }
        zip_source_t* bomb = zip_source_buffer(archive, zeroes.data(), zeroes.size(), 0);
        Check(bomb && zip_file_add(archive, "ResManThemeIndex.txt", bomb, ZIP_FL_OVERWRITE) >= 0);
        Check(zip_close(archive) == 0);
        zip_discard(source);
    }
    zip_stat_t status;
    Check(zip_source_stat(buffer, &status) == 0 && zip_source_open(buffer) == 0);
    std::string bytes(status.size, '\0');
    Check(zip_source_read(buffer, bytes.data(), bytes.size()) == zip_int64_t(bytes.size()));
    zip_source_close(buffer);
    return bytes;
}

}  // namespace grumm::server
