#pragma once

#include "Prelude.h"
#include "engine/assets/AssetType.h"

namespace grumm {

// Work that its owner polls once a frame. Polling may be what moves it on.
class IResourceAsyncOperation {
public:
    virtual ~IResourceAsyncOperation() = default;

    virtual bool IsDone() = 0;
    // 0 to 1.
    virtual float Progress() = 0;

    // Only the load of a scene heeds this.
    virtual bool AllowSceneActivation() const { return m_AllowSceneActivation; }
    virtual void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }
    virtual int Priority() const { return m_Priority; }
    virtual void SetPriority(int priority) { m_Priority = priority; }

private:
    bool m_AllowSceneActivation = false;
    int m_Priority = 0;
};

class IResourceAdapterRequest : public virtual IResourceAsyncOperation {
public:
    // Meaningful once IsDone has been true. Empty when there is no such asset.
    virtual Ref<Object> Asset() = 0;
};

using ResourceRequestPtr = std::shared_ptr<IResourceAdapterRequest>;

// The one place where a resource path, which has no extension, becomes an asset. A missing asset is no error here.
class IResourceAdapter {
public:
    virtual ~IResourceAdapter() = default;

    virtual Ref<Object> Load(std::string_view resourcePath, AssetType type) = 0;
    virtual ResourceRequestPtr LoadAsync(std::string_view resourcePath, AssetType type) = 0;
};

}  // namespace grumm
