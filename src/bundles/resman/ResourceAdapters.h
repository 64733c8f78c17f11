#pragma once

#include "bundles/resman/IResourceAdapter.h"

namespace grumm {

// A request that is done from the start.
class InstantResourceRequest final : public IResourceAdapterRequest {
public:
    explicit InstantResourceRequest(Ref<Object> asset = {}) : m_Asset(std::move(asset)) {}

    bool IsDone() override { return true; }
    float Progress() override { return 1; }
    Ref<Object> Asset() override { return m_Asset; }
    void SetAsset(Ref<Object> asset) { m_Asset = std::move(asset); }

private:
    Ref<Object> m_Asset;
};

// A load from the built-in resources, done from the next frame on.
class DefaultResourcesRequest final : public IResourceAdapterRequest {
public:
    DefaultResourcesRequest(std::string path, AssetType type) : m_Path(std::move(path)), m_Type(type) {}

    bool IsDone() override { return Time::FrameCount() > m_Frame; }
    float Progress() override { return IsDone() ? 1 : 0; }
    Ref<Object> Asset() override;

private:
    std::string m_Path;
    AssetType m_Type;
    int m_Frame = Time::FrameCount();
    std::optional<Ref<Object>> m_Asset;
};

// Serves the built-in resources.
class DefaultResourcesAdapter : public IResourceAdapter {
public:
    Ref<Object> Load(std::string_view resourcePath, AssetType type) override;
    ResourceRequestPtr LoadAsync(std::string_view resourcePath, AssetType type) override;
};

// Serves one folder of the built-in resources.
class ResourceAdapterCustomRoot final : public DefaultResourcesAdapter {
public:
    // Throws for a root that begins with "/" or holds a backslash.
    explicit ResourceAdapterCustomRoot(std::string_view root);

    // With its closing "/", or empty.
    const std::string& CustomRoot() const { return m_CustomRoot; }

    Ref<Object> Load(std::string_view resourcePath, AssetType type) override;
    ResourceRequestPtr LoadAsync(std::string_view resourcePath, AssetType type) override;

private:
    std::string m_CustomRoot;
};

// Serves a bundled theme to ResMan, from a tracked adapter that knows the theme's files without the theme's name.
class ResManBundleAdapter final : public IResourceAdapter {
public:
    ResManBundleAdapter(std::string themeName, Ref<IResourceAdapter> target);

    Ref<Object> Load(std::string_view resourcePath, AssetType type) override;
    ResourceRequestPtr LoadAsync(std::string_view resourcePath, AssetType type) override;

    // A template's component where one is asked for. Empty when the asset is not of the type.
    static Ref<Object> SmartComponentCast(const Ref<Object>& asset, AssetType type);

private:
    std::string m_ThemeName;
    Ref<IResourceAdapter> m_Target;
};

// Another request, with its asset put through SmartComponentCast.
class ResManResourceRequest final : public IResourceAdapterRequest {
public:
    ResManResourceRequest(ResourceRequestPtr wrapped, AssetType type);

    bool IsDone() override;
    float Progress() override { return m_WrappedRequest->Progress(); }
    Ref<Object> Asset() override { return m_Asset; }

    bool AllowSceneActivation() const override { return m_WrappedRequest->AllowSceneActivation(); }
    void SetAllowSceneActivation(bool allow) override { m_WrappedRequest->SetAllowSceneActivation(allow); }
    int Priority() const override { return m_WrappedRequest->Priority(); }
    void SetPriority(int priority) override { m_WrappedRequest->SetPriority(priority); }

private:
    ResourceRequestPtr m_WrappedRequest;
    AssetType m_TargetType;
    Ref<Object> m_Asset;
};

}  // namespace grumm
