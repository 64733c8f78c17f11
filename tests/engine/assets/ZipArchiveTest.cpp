/*
 * Packs a small map of names and contents into an uncompressed zip, unpacks it, and compares what
 * comes out with what went in. ZipUnpacking is stepped until Step returns false and only then
 * asked for its files, while OpenZipArchive does the same work in one call.
 */
#include "engine/assets/ZipArchive.h"

#include "support/ZipBytes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Files = std::map<std::string, std::string>;

std::string Zipped(const Files& files)
{
    return ZipBytes(files, Zipping::Stored);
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
    // A step finishes the file it is in: the 3000 and 5000 byte files each use up a step of 1000,
    // and the one-byte file takes the last. That last Step returns false, so the count starts at
    // 1.
    EXPECT_EQ(steps, 3);
    const std::unique_ptr<AssetSource> files = unpacking.Take();
    ASSERT_TRUE(files);
    EXPECT_EQ(ReadAll(*files), kFiles);
    EXPECT_EQ(ReadAll(*OpenZipArchive(Zipped(kFiles))), kFiles);
    EXPECT_EQ(files->ReadStart("b/c.glb", 10), std::string(10, 'c'));
    EXPECT_EQ(files->ReadStart("d.png", 10), "d");
    EXPECT_EQ(files->ReadStart("e.png", 10), std::nullopt);
}

TEST(ZipUnpacking, AnArchiveDamagedAnywhereGivesNoFiles)
{
    std::string damaged = Zipped({{"a.txt", std::string(2000, 'x')}, {"b.txt", std::string(2000, 'y')}});
    ASSERT_NE(damaged.find("yyyy"), std::string::npos);
    // Stored text can be found in the archive as it is. Changing one byte leaves the layout whole,
    // so only the check of the contents can notice it.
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
