#include "Fuzzer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ZipArchive.h"

// A downloaded bundle's archive, unpacked as the download does, a few files a frame, and indexed as a bundle's store.
// Both ways of unpacking agree, and each file that an archive yields can be read back, whole or its start, and found by
// its path.

using grumm::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = grumm::fuzz::AsText(data, size);

    engine::ZipUnpacking unpacking{std::string(bytes)};
    int steps = 0;
    while (unpacking.Step(64 << 10))
        Require(++steps < 1 << 20, "unpacking does not end");
    std::unique_ptr<engine::AssetSource> files = unpacking.Take();
    const std::unique_ptr<engine::AssetSource> whole = engine::OpenZipArchive(bytes);
    Require((files == nullptr) == (whole == nullptr), "the two ways of unpacking disagree");
    if (!files)
        return 0;

    const std::vector<std::string> names = files->List();
    Require(names == whole->List(), "the two ways of unpacking list different files");
    for (const std::string& name : names) {
        const std::optional<std::string> file = files->Read(name);
        Require(file.has_value(), "a listed file cannot be read");
        Require(file == whole->Read(name), "the two ways of unpacking give different bytes");
        for (const size_t count : {size_t(0), size_t(9), file->size()})
            Require(files->ReadStart(name, count) == file->substr(0, count), "the start of a file is not its start");
    }

    const engine::AssetStore store(std::move(files));
    Require(store.Files() == names, "the store lists other files than the archive");
    for (const std::string& name : names) {
        Require(store.Contains(engine::WithoutExtension(name)), "a file cannot be found by its path");
        Require(store.Read(name) == whole->Read(name), "the store gives other bytes than the archive");
    }
    return 0;
}
