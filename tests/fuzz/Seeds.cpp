// Writes the fuzzers' seeds from real files: fuzz-seeds DATA OUT, where DATA is the game's packed content. The replies
// are the stand-in server's to the requests that the game sends most, one envelope a file, and those that ship; the
// manifest and the small archives are the packed bundles'.

#include "TessNet/client/Envelope.h"
#include "TessNet/wire/Bulletin/Core.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/GenericConfiguration/Core.h"
#include "TessNet/wire/Leaderboards/Standard.h"
#include "TessNet/wire/Session/Simple.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "TessNet/wire/Store/Cache.h"
#include "TessNet/wire/Store/Core.h"
#include "TessNet/wire/Vellum/LoadBalancing.h"
#include "server/Backend.h"

#include <filesystem>
#include <fstream>

using namespace TessNetClient;

namespace {

// Returns the request as its base type, so that one batch can hold requests of different kinds.
template <class Request>
Shared<TessNetRequest> Make(auto fill)
{
    auto request = std::make_shared<Request>();
    // The callable is run here and not kept, so it may capture the caller's locals by reference,
    // as the one for SetDocument does.
    fill(*request);
    return request;
}

template <class Request>
Shared<TessNetRequest> Make()
{
    return std::make_shared<Request>();
}

using Batch = std::vector<Shared<TessNetRequest>>;

// Each pair becomes one file: the name is the file's, and the requests travel together in one
// envelope. Where one request reads what another writes, the writer is listed first: the score
// before the leaderboard, the document before its reading and its timestamp.
std::vector<std::pair<std::string, Batch>> Batches()
{
    using namespace StaticDataAPI::Core;
    using namespace CloudDocument::Core;
    using namespace Leaderboards::Standard;
    // Holds an integer and a string, so that the document has values of both kinds.
    auto document = std::make_shared<CloudDocument::Core::CloudDocument>();
    document->Name = "Profile";
    document->Content = std::make_shared<WireMap>();
    document->Content->emplace("Coins", int64_t{1200});
    document->Content->emplace("Name", std::string("Grumm"));
    return {
        {"configuration", {Make<GenericConfiguration::Core::GetGenericConfiguration>()}},
        {"static-data", {Make<GetStaticDataRequest>([](auto& r) { r.DocumentName = "GenericConfiguration"; })}},
        {"static-data-if-newer",
         {Make<GetStaticDataRequestIfNewer>([](auto& r) { r.DocumentName = "GenericConfiguration"; }),
          Make<GetStaticDataTimeStampRequest>([](auto& r) { r.DocumentName = "GenericConfiguration"; })}},
        {"static-document", {Make<GetStaticDocumentRequest>([](auto& r) { r.DocumentName = "StaticConfiguration"; })}},
        {"store", {Make<Store::Cache::GetStoreDataVersion>(), Make<Store::Core::GetStoreFronts>()}},
        {"bulletins", {Make<Bulletin::Core::GetActiveBulletins>(), Make<Vellum::LoadBalancing::GetServerList>()}},
        {"leaderboard",
         {Make<SubmitScore>([](auto& r) { r.Score = 4200, r.LeaderboardKey = "HighScore"; }),
          Make<GetLeaderboard>([](auto& r) { r.LeaderboardKey = "HighScore", r.UserBuffer = 5; })}},
        {"document",
         {Make<SetDocument>([&](auto& r) { r.Name = "Profile", r.Content = document; }),
          Make<GetDocument>([](auto& r) { r.Name = "Profile"; }),
          Make<GetTimestamp>([](auto& r) { r.Name = "Profile"; })}},
        {"no-document", {Make<GetDocument>([](auto& r) { r.Name = "Missing"; })}},
    };
}

}  // namespace

// The larger themes would only slow the fuzzer down.
void CopyBundles(const std::filesystem::path& bundles, const std::filesystem::path& out)
{
    // 65536 bytes; a bundle of exactly that size is still copied.
    constexpr uintmax_t kMaxSeedBytes = 64 << 10;
    std::filesystem::create_directories(out / "manifest");
    std::filesystem::create_directories(out / "archives");
    // Overwriting lets the program run again into the same folder. A missing manifest throws, and
    // as nothing here catches it, the program ends.
    std::filesystem::copy_file(bundles / "QuillManifest.manifest", out / "manifest/QuillManifest.manifest",
                               std::filesystem::copy_options::overwrite_existing);
    for (const auto& entry : std::filesystem::directory_iterator(bundles)) {
        // Bundles are told by having no extension, which also passes over the manifest in the same
        // folder. Subfolders are not entered.
        if (entry.is_regular_file() && entry.path().extension().empty() && entry.file_size() <= kMaxSeedBytes)
            std::filesystem::copy_file(entry.path(), out / "archives" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// Copies the bundles, signs in to a backend within this process, then saves its answers to every
// batch and the shipped replies. Returns 2 for wrong arguments and 1 when the sign-in gave no
// session.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: fuzz-seeds DATA OUT\n");
        return 2;
    }
    grumm::server::Backend backend({}, argv[1]);
    const std::filesystem::path data = argv[1];
    CopyBundles(data / "AssetBundles", argv[2]);
    const std::filesystem::path out = std::filesystem::path(argv[2]) / "replies";
    std::filesystem::create_directories(out);

    auto signIn = std::make_shared<Session::Simple::SimpleSignIn>("fuzz-seeds");
    signIn->IsFirstUseOfIdentifier = true;
    const Batch signInBatch{signIn};
    // Sent with an empty session id, as there is none before signing in. The answer serves twice:
    // it is saved as a seed and read back for its session.
    const std::string signedIn = backend.Answer(grumm::Envelope::Write(signInBatch), "");
    std::ofstream(out / "sign-in.json") << signedIn;
    // The batch shares its request with signIn, so reading the answer into the batch is what gives
    // signIn its response.
    grumm::Envelope::Read(signedIn, signInBatch);
    const auto session = signIn->ResponseAs<TessNetSession>();
    // Without a session the id stays empty; the seeds are still written, and only the exit code
    // tells of it.
    const std::string sessionId = session ? std::string(session->SessionId) : "";

    // All batches go to the one backend under the session just opened.
    for (const auto& [name, batch] : Batches())
        std::ofstream(out / (name + ".json")) << backend.Answer(grumm::Envelope::Write(batch), sessionId);

    // The replies that ship, for use before the server answers.
    for (const auto& entry : std::filesystem::directory_iterator(data / "PreCache/Default")) {
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        // Only files that begin with exactly this text, without any space before or inside it, are
        // taken as replies. Each holds a bare reply, so it is wrapped as the sole element of an
        // envelope's list: X becomes {"r": [X]}. The prefix keeps a shipped file from overwriting
        // a batch's file of the same name.
        if (text.starts_with(R"({"$classname")"))
            std::ofstream(out / ("shipped-" + entry.path().filename().string())) << "{\"r\": [" << text << "]}";
    }
    // An empty id means that the batches were answered without a session, so the seeds are not
    // what they should be and the run counts as failed.
    return sessionId.empty() ? 1 : 0;
}
