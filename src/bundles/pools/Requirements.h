#pragma once

#include "Prelude.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// Track objects say through these two how many pooled instances they need at once.
class IAssetRequirementBuilder {
public:
    virtual ~IAssetRequirementBuilder() = default;
    // An empty path is ignored.
    virtual void Add(std::string_view path, int count = 1) = 0;
};

class IObjectRequirementBuilder {
public:
    virtual ~IObjectRequirementBuilder() = default;
    virtual void Add(const Type* type, int count = 1) = 0;
};

// Counts by key, in the order in which the keys came.
template <class T, class Key = T>
class RequirementDictionary {
public:
    explicit RequirementDictionary(size_t capacity = 0) { m_AssetCounts.reserve(capacity); }
    virtual ~RequirementDictionary() = default;

    virtual void Add(Key key, int count = 1) { m_AssetCounts[key] += count; }
    virtual void Clear() { m_AssetCounts.clear(); }

    // Each count becomes the larger of the two tables'.
    void MergeMaximumValues(const RequirementDictionary& other)
    {
        for (const auto& [key, count] : other.m_AssetCounts) {
            if (int* own = m_AssetCounts.Find(key))
                *own = std::max(*own, count);
            else
                Add(key, count);
        }
    }

    const OrderedMap<T, int>& AssetCounts() const { return m_AssetCounts; }

private:
    OrderedMap<T, int> m_AssetCounts;
};

// By themed path. All variations of a model count towards its base path.
class AssetRequirementDictionary final : public RequirementDictionary<std::string, std::string_view>,
                                         public IAssetRequirementBuilder {
public:
    using RequirementDictionary::RequirementDictionary;

    void Add(std::string_view path, int count = 1) override;
    void Clear() override;

private:
    OrderedMap<std::string, std::string> m_AssetVariationMap;  // base paths that were worked out before
};

// By class of component.
class ObjectRequirementDictionary final : public RequirementDictionary<const Type*>, public IObjectRequirementBuilder {
public:
    using RequirementDictionary::RequirementDictionary;

    void Add(const Type* type, int count = 1) override;
};

// The most instances that are needed at once. The counts by layer path are kept only for debugging.
struct AssetRequirement {
    std::string assetPath;
    int maxInstances = 0;
    OrderedMap<std::string, int> layerInstanceMap;
};

struct TypeRequirement {
    const Type* type = nullptr;
    int maxInstances = 0;
    OrderedMap<std::string, int> layerInstanceMap;
};

}  // namespace grumm
