/*
 * Packs shape texts into glb files, reads them back with tinygltf and measures what is in them:
 * volumes, extents, node places, weights and colours. Build fills m_File, from which the other
 * helpers read, so a test calls it before them. Numbers in the shape texts are the author's, and
 * the expected ones have x the other way round.
 */
#include "PackFixture.h"

#include "pack/model/Solid.h"

#include <tiny_gltf.h>

namespace pack {
namespace {

MATCHER_P3(IsAt, x, y, z, "")
{
    return distance(Vec3(arg[0], arg[1], arg[2]), Vec3(x, y, z)) < 1e-3f;
}

// Reads back what was packed, so x is the file's: the opposite of the author's.
class ModelTest : public PackFixture {
protected:
    void Build(const std::string& text)
    {
        const std::string bytes = Packed("M.shape.yaml", text, "M.glb");
        std::string error, warning;
        m_File = {};
        ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(
            &m_File, &error, &warning, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << error;
    }

    const tinygltf::Node& NodeNamed(const std::string& name) const
    {
        // A name that is not found gives the index past the end, at which at() throws.
        return m_File.nodes.at(std::ranges::find(m_File.nodes, name, &tinygltf::Node::name) - m_File.nodes.begin());
    }

    template <typename T>
    std::vector<T> Read(int index) const
    {
        // Copies the values as they lie from the start of the buffer view, so T must match the
        // stored type exactly and the values must stand without gaps.
        const tinygltf::Accessor& accessor = m_File.accessors.at(index);
        std::vector<T> values(accessor.count);
        std::memcpy(values.data(), &m_File.buffers[0].data[m_File.bufferViews[accessor.bufferView].byteOffset],
                    values.size() * sizeof(T));
        return values;
    }

    // One value for each corner of each triangle.
    template <typename T>
    std::vector<T> Corners(const char* attribute, const std::string& node = "M") const
    {
        const tinygltf::Primitive& primitive = m_File.meshes.at(NodeNamed(node).mesh).primitives[0];
        const std::vector<T> values = Read<T>(primitive.attributes.at(attribute));
        std::vector<T> corners;
        for (const uint16_t index : Read<uint16_t>(primitive.indices))
            corners.push_back(values.at(index));
        return corners;
    }

    Bounds Extent(const std::string& node = "M") const
    {
        Bounds bounds;
        for (const Vec3 point : Corners<Vec3>("POSITION", node))
            bounds.Add(point);
        return bounds;
    }

    tinygltf::Model m_File;
};

// The shapes stand away from the origin, where a hole or a face turned inwards would show in the volume.
TEST_F(ModelTest, SolidsAreClosedAndFaceOutwards)
{
    // The volumes come from plain geometry: the capsule of radius 1 and height 3 is a sphere of
    // 4.19 and a cylinder of 3.14, the torus is 2 * pi^2 * 2 * 0.5^2 = 9.87, and the mirrored box
    // counts twice.
    const std::pair<const char*, float> kVolumes[] = {
        {"box: [1, 2, 3]", 6},
        {"box: 2, round: 1, steps: 8", 4.19f},
        {"box: 1, mirror: x, scale: [1, -1, 1]", 2},
        {"box: 1, stripes: {colors: [ff0000, 00ff00], count: 5, along: [1, 1, 0]}", 1},
        {"box: 1, taper: 0", 0.333f},
        {"box: [.2, 5, 1], slices: 30, bend: 90", 1},
        {"sphere: 1", 4.19f},
        {"dome: 1", 2.09f},
        {"blob: 1, detail: 3", 4.19f},
        {"capsule: [1, 3]", 7.33f},
        {"cylinder: [1, 2]", 6.28f},
        {"cone: [1, 3]", 3.14f},
        {"lathe: [[1, 2], [1, 0]]", 6.28f},
        {"torus: [2, .5], steps: 32", 9.87f},
        {"tube: [[0, 0, 0], [0, 1, 0], [0, 2, 0]], radius: 1", 6.28f},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 1", 3},
        {"star: [4, 2, 1], depth: 1", 5.66f},
        {"roof: [2, 1, 3]", 3},
        {"ramp: [2, 1, 3]", 3},
    };
    for (const auto& [shape, expected] : kVolumes) {
        SCOPED_TRACE(shape);
        Build(fmt::format("{{{}, sides: 48, at: [5, 6, 7]}}", shape));
        const std::vector<Vec3> points = Corners<Vec3>("POSITION"), normals = Corners<Vec3>("NORMAL");
        double volume = 0;
        for (size_t i = 0; i < points.size(); i += 3) {
            const Vec3 outwards = cross(points[i + 1] - points[i], points[i + 2] - points[i]);
            // Each triangle makes a tetrahedron with the origin, whose signed volume is a sixth of
            // this product. Over a closed surface the parts outside the solid cancel out.
            volume += dot(points[i], outwards) / 6;
            ASSERT_GT(dot(normalize(outwards), normals[i]), 0.7f);
        }
        EXPECT_NEAR(volume, expected, expected * 0.02f);
    }
}

TEST_F(ModelTest, PartsArePlacedCopiedAndMirroredIntoTheFilesHand)
{
    Write("In/_Post.yaml", "{box: [1, 2, 1], on: [0, 0, 0]}");
    Build("{use: In/_Post, turn: [90, 0, 0], at: [3, 0, 0], repeat: 3, step: [1, 0, 0]}");
    // The post is 2 high from its foot at 0, and the turn lays that along z from 0 to 2. Copies at
    // x 3, 4 and 5 reach from 2.5 to 5.5, which the file holds as -5.5 to -2.5.
    EXPECT_THAT(Extent().m_Min, IsAt(-5.5f, -0.5f, 0));
    EXPECT_THAT(Extent().m_Max, IsAt(-2.5f, 0.5f, 2));
    EXPECT_EQ(Corners<Vec3>("POSITION").size(), 3u * 12 * 3);
}

TEST_F(ModelTest, NodesKeepTheirMeshesAboutTheirPivots)
{
    Build("parts: [{node: DoorL, box: [2, 1, 1], pivot: [-1, 0, 0], at: [-3, 0, 0], turn: 90, mirror: x},"
          "        {node: Peg*, at: [0, 0, 1], ring: 4}]");
    // The turn by 90 takes the pivot from (-1, 0, 0) to (0, 0, 1). Added to the place that is (-3,
    // 0, 1), and 3 in the file's x.
    EXPECT_THAT(NodeNamed("DoorL").translation, IsAt(3, 0, 1));
    EXPECT_THAT(NodeNamed("DoorR").translation, IsAt(-3, 0, 1));
    // The mesh runs 2 from its pivot along x and not along z, so the turn is kept in the node and
    // not in the points.
    EXPECT_THAT(Extent("DoorL").m_Min, IsAt(-2, -0.5f, -0.5f));
    EXPECT_THAT(Extent("DoorR").m_Max, IsAt(2, 0.5f, 0.5f));
    EXPECT_THAT(NodeNamed("Peg2").translation, IsAt(-1, 0, 0));
}

TEST_F(ModelTest, AChainOfBonesBlendsAtItsJoint)
{
    Build(R"(
bones: {Root: {at: [0, 0, 0], LeftArm: {at: [-1, 1, 0], mirror: x, LeftHand: [-2, 1, 0]}}}
parts:
  - {tube: [[-1, 1, 0], [-2, 1, 0], [-3, 1, 0]], bone: [LeftArm, LeftHand], mirror: x}
  - {node: Ring, parent: RightHand, at: [2.5, 1, 0]})");
    // RightHand is LeftHand mirrored to x 2, so the ring lies 0.5 beyond it.
    EXPECT_THAT(NodeNamed("Ring").translation, IsAt(-0.5f, 0, 0));
    const auto points = Corners<Vec3>("POSITION");
    const auto joints = Corners<glm::u8vec4>("JOINTS_0");
    const auto weights = Corners<glm::vec4>("WEIGHTS_0");
    for (size_t i = 0; i < points.size(); ++i) {
        // The hand's share grows along the arm: 0 at x 1, a half at the joint at 2, and 1 at the
        // tip at 3.
        EXPECT_NEAR(weights[i].y, (std::abs(points[i].x) - 1) / 2, 1e-3);
        EXPECT_NEAR(weights[i].x + weights[i].y, 1, 1e-6);
        if (weights[i].y > 0) {
            EXPECT_EQ(m_File.nodes[m_File.skins[0].joints[joints[i].y]].name,
                      points[i].x > 0 ? "LeftHand" : "RightHand");
        }
    }
}

TEST_F(ModelTest, ColoursAndMaterialsReachTheFile)
{
    Build(R"(
palette: {leaf: 00ff00, amber: c86400}
materials: {Glow: {shader: Unlit}}
define: {Bush: {box: 1, on: [0, 0, 0], color: leaf*0.5, material: Glow, occlusion: {height: 1, strength: .5}}}
parts: [{use: Bush, recolor: {leaf: amber}}])");
    const auto points = Corners<Vec3>("POSITION");
    const auto colors = Corners<glm::u8vec4>("COLOR_0");
    // The red of amber is c8, or 200, and half of it is 100. The occlusion of .5 takes that to 50
    // at the foot.
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(colors[i].r, points[i].y > 0.5f ? 100 : 50);
    EXPECT_EQ(m_File.materials.at(0).extras.Get("shader").Get<std::string>(), "Unlit");
}

TEST_F(ModelTest, LuckDependsOnTheSeedAlone)
{
    const auto rocks = [&](const std::string& more) {
        return Packed("M.shape.yaml", "blob: 1\nrough: .1\nscatter: {count: 3, radius: 5}\n" + more, "M.glb");
    };
    // The added comment changes the source, so it is packed afresh and still gives the same bytes.
    EXPECT_EQ(rocks(""), rocks("# again"));
    EXPECT_NE(rocks(""), rocks("seed: 2"));
}

TEST_F(ModelTest, MistakesNameFileAndLine)
{
    ExpectMistakes("M.shape.yaml", {{"box: 1\ncolour: ff0000", 2, "unknown key 'colour'"},
                                    {"box: 1\ncolor: moss", 2, "a colour of the palette"},
                                    {"parts:\n- box: [1, 2]", 2, "a list of 3"},
                                    {"box: 1\nbone: Tail", 2, "under 'bones'"},
                                    {"box: 1\nmaterial: Gold", 2, "under 'materials'"},
                                    {"define: {A: {use: A}}\nuse: A", 1, "inside itself"}});
}

}  // namespace
}  // namespace pack
