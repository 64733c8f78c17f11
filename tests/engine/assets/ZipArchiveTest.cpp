#include "engine/assets/ZipArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace engine {
namespace {

using Files = std::map<std::string, std::string>;

std::string Zipped(const Files& files)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    // Stored, so that a test can damage a file's bytes.
    for (const auto& [name, bytes] : files) {
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    std::string zipped(size_t(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, zipped.data(), zipped.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return zipped;
}

Files ReadAll(const AssetSource& source)
{
    Files files;
    for (const std::string& name : source.List())
        files[name] = source.Read(name).value_or("(unreadable)");
    return files;
}

const Files kFiles{{"a.json", std::string(3000, 'a')}, {"b/c.glb", std::string(5000, 'c')}, {"d.png", "d"}};

TEST(ZipUnpacking, TakesAStepForAboutSoManyBytesAndEndsWithAllFiles)
{
    ZipUnpacking unpacking(Zipped(kFiles));
    int steps = 1;
    while (unpacking.Step(1000))
        ++steps;
    EXPECT_EQ(steps, 3);
    const std::unique_ptr<AssetSource> files = unpacking.Take();
    ASSERT_TRUE(files);
    EXPECT_EQ(ReadAll(*files), kFiles);
    EXPECT_EQ(ReadAll(*OpenZipArchive(Zipped(kFiles))), kFiles);
}

TEST(ZipUnpacking, AnArchiveDamagedAnywhereGivesNoFiles)
{
    std::string damaged = Zipped({{"a.txt", std::string(2000, 'x')}, {"b.txt", std::string(2000, 'y')}});
    ASSERT_NE(damaged.find("yyyy"), std::string::npos);
    damaged[damaged.find("yyyy")] = 'z';
    for (const std::string& bytes : {damaged, damaged.substr(0, damaged.size() / 2), std::string()}) {
        ZipUnpacking unpacking(bytes);
        while (unpacking.Step(1)) {
        }
        EXPECT_FALSE(unpacking.Take());
        EXPECT_FALSE(OpenZipArchive(bytes));
    }
}

}  // namespace
}  // namespace engine
