/*
 * Puts encoded pictures and models into the resource store and checks what loading makes of them:
 * pixels, sizes, meshes, materials and errors. Sound input must come back equal to what went in,
 * while damaged input must end in an empty result or an expected error. Some files are built in
 * memory and others come from the Render/Arm model, where a path with a '#' names one part inside
 * it.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

using Importing = WorldTest;

TEST_F(Importing, APictureComesBackAsItWasSaved)
{
    Image image(3, 2, Color::Red());
    // The odd pixel has four different channels and sits in the last corner, so swapped channels
    // or flipped rows would show.
    image.At(2, 1) = Color32(1, 2, 3, 4);
    AddFile("Picture.png", image.EncodePng());
    const Ref<Texture> texture = Resources::Load<Texture>("Picture");
    EXPECT_EQ(texture->Size(), Vec2(3, 2));
    // The copy is asked for its pixels before the original has been, so copying must work on a
    // texture nobody has read yet.
    EXPECT_EQ(Instantiate(texture)->Pixels().pixels, image.pixels);
    EXPECT_EQ(texture->Pixels().pixels, image.pixels);

    EXPECT_FALSE(Texture::Decode("<html>"));
    // 45 bytes hold the 8-byte signature and the 25-byte header chunk, so the size is readable but
    // the pixel data is cut off.
    EXPECT_FALSE(Texture::Decode(image.EncodePng().substr(0, 45)));
    EXPECT_FALSE(Texture::Decode(Image(Image::kMaxSide + 1, 1).EncodePng()));
}

// One file, which tells how much of it has been read whole.
class CountedFile final : public AssetSource {
public:
    CountedFile(std::string name, std::string bytes) : m_Name(std::move(name)), m_Bytes(std::move(bytes)) {}
    std::vector<std::string> List() const override { return {m_Name}; }
    std::optional<std::string> Read(const std::string&) const override
    {
        ++wholeReads;
        return m_Bytes;
    }
    std::optional<std::string> ReadStart(const std::string&, size_t count) const override
    {
        return m_Bytes.substr(0, count);
    }

    // Mutable because Read is const. ReadStart leaves it alone, so looking at a picture's head
    // does not count.
    mutable int wholeReads = 0;

private:
    std::string m_Name;
    std::string m_Bytes;
};

TEST_F(Importing, APictureOfTheGamesOwnIsReadWholeOnlyWhenItsPixelsAreNeeded)
{
    Image image(40, 30);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Color32(uint8_t(i), uint8_t(i * 7), uint8_t(i * 13), 255);
    auto file = std::make_unique<CountedFile>("Big.png", image.EncodePng());
    // Taken before the pointer moves into the store; moving the pointer leaves the object where it
    // is, so the count stays readable.
    const CountedFile& counted = *file;
    Resources::Store().Mount(std::move(file));

    const Ref<Texture> texture = Resources::Load<Texture>("Big");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), Vec2(40, 30));
    EXPECT_EQ(counted.wholeReads, 0);
    EXPECT_EQ(texture->Pixels().pixels, image.pixels);
    EXPECT_EQ(counted.wholeReads, 1);
    // A copy decodes from the same file.
    EXPECT_EQ(Instantiate(texture)->Pixels().pixels, image.pixels);

    // A file that is no picture, though its head looks like one, is a damaged picture of its size, not a fault.
    Resources::Store().Mount(std::make_unique<CountedFile>("Cut.png", image.EncodePng().substr(0, 200)));
    const Ref<Texture> cut = Resources::Load<Texture>("Cut");
    ASSERT_TRUE(cut);
    // The 200 bytes still hold the header, so the size is known to be 40x30 and there are 1200
    // pixels although the data ends early.
    EXPECT_EQ(cut->Pixels().pixels.size(), image.pixels.size());
    ExpectErrors({"The picture is damaged"});
}

TEST_F(Importing, AModelsMeshesAndMaterialsCanBeLoadedOnTheirOwn)
{
    const Ref<Mesh> mesh = Resources::Load<Mesh>("Render/Arm#Lamp");
    const Ref<Transform> lamp = Resources::Load<SceneObject>("Render/Arm")->GetTransform().Find("Lamp");
    EXPECT_EQ(lamp->LocalPosition(), Vec3(-1, 1, 0));
    EXPECT_EQ(lamp->GetComponent<MeshRenderer>()->SharedMesh(), mesh);
    EXPECT_EQ(Resources::Load<Material>("Render/Arm#Lamp.material")->GetFloat("_Outline"), 2);
}

TEST_F(Importing, APictureInsideAModelBecomesItsTexture)
{
    // A little-endian 32-bit number with just its low two bytes filled in, so values must stay
    // below 65536: 300 becomes 44, 1, 0, 0.
    const auto word = [](size_t value) { return std::string{char(value), char(value >> 8), 0, 0}; };
    const auto chunk = [&](std::string content, std::string kind) {
        // The padding to a multiple of 4 comes before the length is taken, so the length counts
        // it: 10 bytes become 12.
        content.resize((content.size() + 3) / 4 * 4, ' ');
        return word(content.size()) + kind + content;
    };
    const Image image(3, 2, Color::Red());
    // Three corners of three 4-byte floats make the 36 bytes ahead of the picture, hence the
    // byteOffset of 36 below.
    const std::string corners(36, 0), png = image.EncodePng();
    const std::string description = R"({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Sign", "mesh": 0}],
        "meshes": [{"name": "Sign", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0}], "images": [{"bufferView": 1, "mimeType": "image/png"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": )" +
                                    std::to_string(png.size()) + R"(}], "buffers": [{"byteLength": )" +
                                    std::to_string(36 + png.size()) + "}]}";
    const std::string chunks = chunk(description, "JSON") + chunk(corners + png, {'B', 'I', 'N', 0});
    // The total length counts the 12 bytes of the file's own header too: the magic, the version
    // and this length.
    AddFile("Sign.glb", "glTF" + word(2) + word(12 + chunks.size()) + chunks);

    EXPECT_EQ(Resources::Load<Material>("Sign#Paint.material")->MainTexture()->Pixels().pixels, image.pixels);
}

TEST_F(Importing, EveryShapeFacesOutwards)
{
    const MeshData imported = Resources::Load<Mesh>("Render/Arm#Lamp")->Data();
    for (const MeshData& shape : {imported, MeshData::Cube(), MeshData::Sphere()}) {
        MeshData wound = shape;
        wound.RecalculateNormals();
        for (size_t i = 0; i < shape.positions.size(); ++i) {
            // These shapes surround the origin, so a vertex's position itself points outwards and
            // can stand in for the true direction.
            EXPECT_GT(Dot(shape.normals[i], shape.positions[i]), 0);
            if (std::abs(shape.normals[i].y) < 0.99f) {
                EXPECT_GT(Dot(shape.normals[i], wound.normals[i]), 0.9f);
            }
        }
    }
}

TEST_F(Importing, ADamagedModelIsAnErrorAndLeavesNoObjects)
{
    const std::string sound = *Resources::Store().Read("Render/Arm.glb");
    const auto with = [&](std::string_view part, std::string_view damaged) {
        // The part must occur in the file, since replace throws when find returns npos. The
        // replacements used below are as long as what they replace, so lengths stored in the file
        // still hold.
        return std::string(sound).replace(sound.find(part), part.size(), damaged);
    };
    const int objects = World::LiveObjectCount();
    int number = 0;
    for (const std::string& bytes : {sound.substr(0, 200), with("\"count\":2,", "\"count\":9,"),
                                     with("\"children\":[1", "\"children\":[0"), with("Unlit", "Unfit")}) {
        const std::string path = "Damaged" + std::to_string(++number);
        AddFile(path + ".glb", bytes);
        EXPECT_FALSE(Resources::Load<SceneObject>(path));
        ExpectErrors({path});
    }
    // Objects are counted again after a frame has run, so what counts as left behind is whatever
    // is still alive by then.
    RunFrames();
    EXPECT_EQ(World::LiveObjectCount(), objects);
}

}  // namespace
}  // namespace engine
