// 60,000 triangles in 150 calls at 540 x 960, with bloom. A frame of the engine should cost at most 1.3 times what the
// same calls cost when they are made directly, and allocate nothing.

#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/gl/Attributes.h"
#include "engine/render/gl/BloomPass.h"
#include "engine/render/gl/MeshBuffers.h"
#include "engine/render/gl/SceneProgram.h"
#include "host/headless/Allocations.h"
#include "host/headless/EglSurface.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

// Times the 400 triangles of a ball, this gives the 60,000 of a frame.
constexpr int kBalls = 150;
constexpr int kRings = 10;  // 400 triangles

// Five lanes of balls that fill much of a bent and fogged view.
struct Scene {
    // The members below are built before this body runs, so the surface, the world and the camera
    // already exist here.
    Scene(int quality, bool sharesMesh)
    {
        Quality::SetLevel(quality);
        Atmosphere::SetBend({1, 0.5f});
        Atmosphere::SetFarFog({Color::White(), 1, 30, 120});
        camera->GetTransform().SetPositionAndRotation({0, 7, -14}, FromEuler(20, 0, 0));
        camera->GetObject().AddComponent<Bloom>();
        for (int i = 0; i < kBalls; ++i) {
            const Ref<MeshRenderer> ball = SceneObject::Create("Ball")->AddComponent<MeshRenderer>();
            // Five balls make a row: ball 7 gets x = (2 - 2) * 2 = 0 and z = 1 * 2 = 2. The rows
            // run from z = 0 to 58.
            ball->GetTransform().SetLocalPose(Vec3((i % 5 - 2) * 2, 0, i / 5 * 2), kNoRotation, Vec3(2.5f));
            // Ball 0 always makes a mesh, since there is no balls[0] to borrow from yet. With
            // sharing, the other 149 use that one; without it each ball has its own.
            ball->SetSharedMesh(sharesMesh && i > 0 ? balls[0]->SharedMesh()
                                                    : CreateAsset<Mesh>(MeshData::Sphere(kRings)));
            balls.push_back(ball);
        }
        // Work that only the first frames do is over before a benchmark starts its clock.
        world.RunFrames(3);
    }

    // Declared first and so destroyed last: the graphics surface outlives the world and the meshes
    // drawn on it.
    EglSurface surface;
    TestWorld world;
    Ref<Camera> camera = world.SpawnWith<Camera>();
    std::vector<Ref<MeshRenderer>> balls;
};

void EngineFrame(benchmark::State& state, int quality, bool sharesMesh)
{
    Scene scene(quality, sharesMesh);
    uint64_t allocations = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const uint64_t before = AllocationCount();
        scene.world.RunFrames();
        // Summed around RunFrames alone and reported as a total, not an average, so a single
        // allocation in a long run still shows.
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = double(allocations);
    state.counters["calls"] = Graphics::Stats().drawCalls;
    state.counters["triangles"] = Graphics::Stats().triangles;
}
// Real time is measured because a frame may wait for the device, which processor time would leave
// out.
BENCHMARK_CAPTURE(EngineFrame, Plain, 0, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, Instanced, 0, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, Multisampled, 3, false)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same program and buffers, all set up beforehand: no scene, culling, sorting or uploads.
void DirectCalls(benchmark::State& state)
{
    // Has the quality level and separate meshes of EngineFrame's Plain case, so the two timings
    // can be compared. It must outlive the loop, as `meshes` points at buffers its meshes own.
    const Scene scene(0, false);
    const Material& material = *Material::Plain(Shader::Diffuse);
    DrawList list;
    list.Begin(*scene.camera);
    for (const Ref<MeshRenderer>& ball : scene.balls)
        ball->Submit(list);
    std::vector<DrawList::Instance> instances;
    std::vector<gl::MeshBuffers*> meshes;
    // Both lists are filled in one pass over the sorted turns, so entry i of each belongs to the
    // same ball. The draw loop relies on that.
    for (const DrawList::Turn& turn : list.Sort()) {
        instances.push_back(list.ItemAt(turn).instance);
        meshes.push_back(&list.ItemAt(turn).mesh->OnDevice());
    }
    gl::Name<gl::Kind::Buffer> instanceBuffer;
    gl::Fill<DrawList::Instance>(GL_ARRAY_BUFFER, instanceBuffer.Get(), instances);
    gl::Context context;
    gl::BloomPass bloom(context);
    gl::Framebuffer frame;
    // The size is that of the frame described at the top, and depth is needed because the pipeline
    // below tests and writes it.
    frame.Reserve({.size = {540, 960}, .hasDepth = true});

    for ([[maybe_unused]] auto iteration : state) {
        frame.BindAsTarget();
        context.Use(gl::kSceneProgram, gl::FeaturesOf(material)).SetValues(gl::ValuesOf(material, false));
        context.SetPipeline({}, gl::Context::DepthUse::TestAndWrite, gl::Context::Faces::Clockwise);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (size_t i = 0; i < meshes.size(); ++i) {
            // The index picks this ball's entry in the shared instance buffer, which was filled
            // once before the loop.
            meshes[i]->Bind(instanceBuffer.Get(), i);
            // With an index buffer bound, the last argument is an offset into it, so null means
            // the first index.
            glDrawElements(GL_TRIANGLES, GLsizei(meshes[i]->IndicesOf(0).count), GL_UNSIGNED_INT, nullptr);
        }
        bloom.Run(frame, frame, 0.8f, 0.75f);
        // Waits until the device has drawn everything; without it the loop would time little more
        // than handing over the calls.
        glFinish();
    }
}
BENCHMARK(DirectCalls)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
