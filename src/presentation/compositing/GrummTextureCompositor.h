#pragma once

#include "base/SingletonComponent.h"
#include "base/Validation.h"
#include "bundles/resman/Context.h"
#include "presentation/compositing/TextureCompositor.h"

#include <deque>

namespace grumm {

// A character's texture as layers that lie in the themed resources, and the texture that they are to become.
class GrummTextureCompositeData : public Component, public IValidatable {
    TYPE(GrummTextureCompositeData, Component);

public:
    struct Layer {
        RECORD(Layer);

        TextureCompositeData::Layer CreateAndLoad(const Context& themeContext) const;
        TextureCompositeData::Layer CreateLoadLater() const { return {UVOffset, UVScale, nullptr, material}; }

        std::string texturePath;
        Vec2 UVOffset{0};
        Vec2 UVScale{1};
        Ref<Material> material;
    };

    TextureCompositeData CreateAndLoad(const Context& themeContext) const;
    // One layer a step.
    Routine CreateAndLoadJob(Context themeContext, std::function<void(TextureCompositeData)> onDataReady) const;
    // The first layer's path that the context lacks.
    std::optional<std::string> FindFirstMissingTexture(const Context& themeContext) const;
    void RunValidation() override;

    std::vector<Layer> layers;
    Ref<Texture> targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;
};

// Runs compositing jobs one after another, a small step a frame. A job ends by releasing its layers' textures, so that
// only the target stays in memory.
class GrummTextureCompositor : public SingletonComponent<GrummTextureCompositor> {
    TYPE(GrummTextureCompositor, SingletonComponent<GrummTextureCompositor>);

public:
    void AddTextureCompositeToQueue(const Context& context, const Ref<GrummTextureCompositeData>& data);
    Routine CompositeTexture(Context context, Ref<GrummTextureCompositeData> data, int frameDelay);
    // Steps the running job, and answers whether any remain.
    bool UpdateJobQueue();
    void FinishAllJobsNow();
    bool HasJobs() const { return !jobQueue.empty(); }

private:
    void OnFirstFrame() override;
    void OnFrame() override { UpdateJobQueue(); }

    bool test2048Sample = false;
    bool test1024DestinationTexture = false;
    bool testContinuousApply = false;
    bool testYeilds = false;
    Ref<Camera> orthoCam;
    Ref<Mesh> quad;
    std::deque<Routine> jobQueue;
};

}  // namespace grumm
